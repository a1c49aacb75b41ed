#pragma once
// A cross-promotion banner: each banner made in a run shows the next picture of its rotation, and
// a press opens the store page of that picture's app. The apps' package identifiers are a
// setting of the build (MARROWFEN_BANNER_PACKAGES, comma-separated, in picture order).
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/ui/Ui.h"

namespace mf {

class SuccessBanner : public Component {
public:
    // The rotation counter, shared by every banner for the whole run; not stored.
    static inline int BannerNo = 0;

    Ref<Image> BannerImage;
    std::vector<Picture> BannerSprites;
    std::vector<std::string> Bannerurl = BuildPackages();  // the app of each picture, same order

    static void Describe(Schema<SuccessBanner>& s);

    void Start() override;

    void BannerLink();

    // The package identifiers the build was given.
    static std::vector<std::string> BuildPackages();
    // Letters, digits, dots and underscores only: nothing that could change the store address.
    static bool PackageIdLooksRight(const std::string& id);
    // The picture this banner shows (-1 before its first frame).
    int Shown() const { return shown_; }

private:
    int shown_ = -1;
};

}  // namespace mf
