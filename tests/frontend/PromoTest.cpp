// The promotion banner opens the promoted app's store page, and only for a package name.
#include <gtest/gtest.h>

#include "MenuWorld.h"
#include "frontend/promo.h"

namespace mf {
namespace {

TEST(PromoTest, TheMenusBannerOpensTheBuildsPromotedPackage) {
    test::MenuWorld w;
    // Keeps the reward calendar away, so that the menu itself takes the taps.
    Store::SetInt("NextDay", w.today + 1);
    w.Open("MainMenu");
    // The banner is hidden in the plain main menu and comes up with a panel, so the settings must
    // be open before it can be tapped.
    w.Tap("SettingsButton");
    w.Tap("PromoBanner");
    // With an empty package the expected address would end at "id=" and could match a banner that
    // promotes nothing.
    ASSERT_FALSE(promo::BuildPackage().empty());
    EXPECT_EQ(w.runtime.device().OpenedAddresses(),
              std::vector<std::string>{"market://details?id=" + promo::BuildPackage()});
}

// The name is put into the address as it stands, so "&referrer=x" would add a second parameter.
// Empty parts, as in "com..example" or a leading dot, and a trailing space are refused too.
TEST(PromoTest, OnlyAStorePackageNameBecomesAnAddress) {
    struct Case {
        const char* bundleId;
        bool opens;
    } cases[] = {
        {"com.pellwyn.grovehart", true},
        {"org.example.app_2", true},
        {"", false},
        {"com.example&referrer=x", false},
        {"com.example/../../other", false},
        {"com..example", false},
        {".com.example", false},
        {"com.example ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bundleId);
        test::MenuWorld w;
        w.LoadText(test::SceneText(
            Json::array({test::Obj("banner", {test::Comp("promo", {{"bundleId", c.bundleId}})})})));
        // The fixture has only the component and no button, so the link is called directly.
        w.Get<promo>("banner").PromoLink();
        if (c.opens) {
            EXPECT_EQ(w.runtime.device().OpenedAddresses(),
                      std::vector<std::string>{std::string("market://details?id=") + c.bundleId});
        } else {
            EXPECT_TRUE(w.runtime.device().OpenedAddresses().empty());
            EXPECT_FALSE(w.log.empty()) << "a refused package is reported";
        }
    }
}

}  // namespace
}  // namespace mf
