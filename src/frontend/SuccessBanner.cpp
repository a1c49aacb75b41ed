/*
 * Gives each banner one picture at start, chosen by a counter that all banners share, and turns a
 * press into a store link for the app at the same index. Each banner keeps its own copy of the
 * index, because the counter moves on at once. Pictures and identifiers are separate lists, so a
 * picture without an app logs an error on a press and opens nothing.
 */
#include "frontend/SuccessBanner.h"

#include "platform/Log.h"
#include "platform/device/DeviceServices.h"

#ifndef MARROWFEN_BANNER_PACKAGES
#error "the promoted apps' package identifiers come from the build (CMakeLists.txt)"
#endif

namespace mf {

void SuccessBanner::Describe(Schema<SuccessBanner>& s) {
    s.Field("BannerImage", &SuccessBanner::BannerImage)
        .Required(&SuccessBanner::BannerImage)
        .Field("BannerSprites", &SuccessBanner::BannerSprites)
        .Field("Bannerurl", &SuccessBanner::Bannerurl)
        .Operation("BannerLink", &SuccessBanner::BannerLink);
}

std::vector<std::string> SuccessBanner::BuildPackages() {
    std::vector<std::string> ids;
    const std::string list = MARROWFEN_BANNER_PACKAGES;
    std::size_t begin = 0;
    // Empty pieces are dropped, so "a,,b" gives two identifiers and b belongs to the second
    // picture. After the last piece begin is one past the size, which ends the loop.
    while (begin <= list.size()) {
        std::size_t end = list.find(',', begin);
        if (end == std::string::npos) end = list.size();
        if (end > begin) ids.push_back(list.substr(begin, end - begin));
        begin = end + 1;
    }
    return ids;
}

bool SuccessBanner::PackageIdLooksRight(const std::string& id) {
    if (id.empty()) return false;
    for (char c : id) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '.' || c == '_';
        if (!ok) return false;
    }
    return true;
}

void SuccessBanner::Start() {
    if (BannerSprites.empty()) {
        LogError("SuccessBanner on \"" + gameObject().name + "\": no pictures to show");
        return;
    }
    const int count = static_cast<int>(BannerSprites.size());
    // With three pictures the counter reaches 3 after the third banner and returns to 0 here.
    // Testing before use also covers a banner with fewer pictures than the one before it.
    if (BannerNo < 0 || BannerNo >= count) BannerNo = 0;
    shown_ = BannerNo;
    if (Image* image = BannerImage.Get()) image->picture = BannerSprites[static_cast<std::size_t>(shown_)];
    ++BannerNo;
}

void SuccessBanner::BannerLink() {
    // The picture this banner shows: with two banners up, the counter names the later one's.
    if (shown_ < 0 || shown_ >= static_cast<int>(Bannerurl.size())) {
        LogError("SuccessBanner on \"" + gameObject().name + "\": no app for picture " +
                 std::to_string(shown_));
        return;
    }
    const std::string& id = Bannerurl[static_cast<std::size_t>(shown_)];
    if (!PackageIdLooksRight(id)) {
        LogError("SuccessBanner on \"" + gameObject().name + "\": \"" + id + "\" is no package identifier");
        return;
    }
    Device::OpenURL("market://details?id=" + id);
}

}  // namespace mf
