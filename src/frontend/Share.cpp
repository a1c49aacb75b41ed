#include "frontend/Share.h"

#include "platform/Log.h"
#include "platform/device/DeviceServices.h"

#ifndef MARROWFEN_STORE_WEB_HOST
#error "the store's web host comes from the build (CMakeLists.txt)"
#endif

namespace mf {

void Share::Describe(Schema<Share>& s) {
    s.Field("subject", &Share::subject).Field("body", &Share::body).Operation("ShareGame", &Share::ShareGame);
}

std::string Share::StorePageAddress(const std::string& packageId) {
    return std::string("https://") + MARROWFEN_STORE_WEB_HOST + "/store/apps/details?id=" + packageId;
}

ShareRequest Share::Request() const {
    ShareRequest request;
    request.extras[ShareRequest::kExtraSubject] = subject;
    request.extras[ShareRequest::kExtraTitle] = "TITLE";
    request.extras[ShareRequest::kExtraText] = body;
    return request;
}

void Share::ShareGame() {
    if (!isActiveAndEnabled()) {
        LogWarning("Share: the share button's object is switched off; nothing is shared");
        return;
    }
    StartSequence(ShareSequence());
}

Sequence Share::ShareSequence() {
    // The press that started this is still being handled; the share sheet comes after the
    // frame has been drawn, twice over, so the button is seen released behind it.
    co_await EndOfFrame();
    co_await EndOfFrame();
    Device::Share(Request());
}

}  // namespace mf
