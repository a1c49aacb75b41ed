#pragma once
// The menu's promotion banner: a press opens another app's store page. The promoted package is a
// setting of the build (CMake cache variable MARROWFEN_PROMO_PACKAGE); a scene may name another.
#include <string>

#include "platform/Component.h"

namespace mf {

class promo : public Component {
public:
    static constexpr const char* kStorePage = "market://details?id=";

    std::string bundleId = BuildPackage();

    static void Describe(Schema<promo>& s);

    void PromoLink();

    // The package the build promotes.
    static std::string BuildPackage();
    // A store package name: dot-separated letters, digits and underscores, nothing that could
    // carry another query or path into the address.
    static bool ValidPackage(const std::string& id);
};

}  // namespace mf
