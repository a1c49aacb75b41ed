/*
 * Opens the store page for bundleId when the banner is pressed, but only if the id passes
 * ValidPackage; otherwise it logs an error and opens nothing.
 */
#include "frontend/promo.h"

#include <cctype>

#include "platform/Log.h"
#include "platform/device/DeviceServices.h"

#ifndef MARROWFEN_PROMO_PACKAGE
#error "the promoted package comes from the build (CMakeLists.txt)"
#endif

namespace mf {

void promo::Describe(Schema<promo>& s) {
    s.Field("bundleId", &promo::bundleId).Operation("PromoLink", &promo::PromoLink);
}

std::string promo::BuildPackage() { return MARROWFEN_PROMO_PACKAGE; }

bool promo::ValidPackage(const std::string& id) {
    constexpr std::size_t kMaxLength = 255;
    if (id.empty() || id.size() > kMaxLength || id.front() == '.' || id.back() == '.') return false;
    char previous = 0;
    for (const char c : id) {
        // The cast is needed because isalnum is undefined for negative char values, which bytes
        // above 127 can be.
        const bool word = std::isalnum(static_cast<unsigned char>(c)) || c == '_';
        if (!word && c != '.') return false;
        // Refuses an empty segment: in "com..app" the second dot finds a dot in previous.
        if (c == '.' && previous == '.') return false;
        previous = c;
    }
    return true;
}

void promo::PromoLink() {
    if (!ValidPackage(bundleId)) {
        LogError("promo on \"" + gameObject().name + "\": \"" + bundleId +
                 "\" is not a store package name; no page opened");
        return;
    }
    Device::OpenURL(kStorePage + bundleId);
}

}  // namespace mf
