// A strip banner at the top or the bottom of the screen never covers the play screen's controls
// and counters, the level selector's title or the main menu: each screen is laid out with a
// banner up, from a portrait window to an ultra-wide screen, and every picture and text of its
// top- and bottom-anchored parts is checked against the banner and the screen.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FrontendWorld.h"
#include "PlaySceneParts.h"
#include "ScreenSizes.h"
#include "platform/ads/AdPanels.h"
#include "platform/ads/AdSdk.h"
#include "platform/render/RenderComponents.h"

namespace mf {
namespace {

struct Placing {
    AdPosition position;
    const char* name;
};
constexpr Placing kPlacings[] = {
    {AdPosition::Top, "top"}, {AdPosition::TopRight, "top right"}, {AdPosition::Bottom, "bottom"}};

// The play screen's parts that sit at its edges, the pictures and texts below each checked.
const std::vector<std::string> kPlayHud = {"CoinsBar",  "MiniMap",         "PauseButton",   "Joystick",
                                           "Sprint",    "BasketballScore", "ThrowButton",   "CheatStatus",
                                           "CheatHint", "CheatButton",     "DialoguePanel", "SkipButton"};
const std::vector<std::string> kMenu = {"MenuTitle",  "MenuSubtitle",    "PlayButton", "SettingsButton",
                                        "ExitButton", "FreeCoinsButton", "CoinsBar",   "PromoBanner"};
// The play screen's boxes, shown with the banner moved to the top (pause, success).
const std::vector<std::string> kPlayBoxes = {"InfoBox",   "PauseBox", "SuccessBox",   "SuccessFinalBox",
                                             "FailedBox", "RateBox",  "TutorialPage0"};
// The menu's boxes, which the settings and the reward calendar open under the banner.
const std::vector<std::string> kMenuBoxes = {"SettingPanel", "ExitPanel", "RewardsPanel", "SuccessPanel"};
const std::vector<std::string> kSelector = {"LevelTitle", "LevelScrollbar", "PrevButton", "NextButton",
                                            "HomeButton"};

// The local network with one strip banner loaded and shown where asked.
struct BannerWorld : test::FrontendWorld {
    AdSdk& sdk = runtime.ads();
    std::shared_ptr<BannerView> banner;

    BannerWorld() {
        // The network starts and fills at once, for the scenes' own ad manager too.
        sdk.settings().initialiseSeconds = 0;
        sdk.settings().loadSeconds = 0;
    }

    void ShowBanner(AdPosition position) {
        sdk.Initialize(nullptr);
        banner = sdk.CreateBanner(AdSdk::kTestBanner, AdSize::Banner, position);
        sdk.LoadBanner(banner);
        Frames(2);
        ASSERT_TRUE(banner->loaded());
    }
    // Lays the screen out at that size as a frame would: the panels fit in its late update.
    void LayOut(test::ScreenSize screen) {
        test::SetScreen(*this, screen);
        Frames(1);
        ui().Layout();
    }
    Rect BannerRect() {
        const std::vector<GameObject*> panels = runtime.adPanels().BannerPanels();
        if (panels.size() != 1) return {};
        const RectTransform* rect = panels[0]->GetComponent<RectTransform>();
        return rect ? rect->ScreenRect() : Rect{};
    }
    // Switches the parts on with everything above them, as the moments that show them do.
    void ShowParts(const std::vector<std::string>& ids) {
        for (const std::string& id : ids)
            for (GameObject* o = &Get(id); o; o = o->Parent()) o->SetActive(true);
    }
};

// What of the named parts lies under the banner or off the screen.
std::vector<std::string> Misplaced(BannerWorld& w, const std::vector<std::string>& parts,
                                   test::ScreenSize screen) {
    std::vector<std::string> wrong;
    const Rect banner = w.BannerRect();
    if (banner.Empty()) return {"no banner on screen"};
    if (!test::Inside(banner, screen)) wrong.push_back(test::Describe("the banner itself", banner));
    for (const std::string& id : parts) {
        if (!w.Shown(id)) wrong.push_back(id + " is not on screen");
        for (const auto& [name, r] : test::ShownRects(w.Get(id))) {
            if (test::Overlap(r, banner)) wrong.push_back(test::Describe(name + " under the banner", r));
            if (!test::Inside(r, screen)) wrong.push_back(test::Describe(name + " off the screen", r));
        }
    }
    return wrong;
}

void CheckEveryScreen(BannerWorld& w, const std::vector<std::string>& parts) {
    for (const Placing& placing : kPlacings) {
        w.banner->SetPosition(placing.position);
        for (const test::ScreenSize screen : test::kScreens) {
            SCOPED_TRACE(std::string("banner at the ") + placing.name + ", " + screen.Name());
            w.LayOut(screen);
            EXPECT_EQ(Misplaced(w, parts, screen), std::vector<std::string>{});
        }
    }
}

void OpenPlayScreen(BannerWorld& w) {
    Store::SetInt("Tutorial", 1);
    w.LoadText(test::PlaySceneText());
    w.Frames(1);
}

TEST(BannerSafeArea, EachScreensEdgesAndBoxesKeepClearOfTheBanner) {
    const struct {
        const char* what;
        std::function<void(BannerWorld&)> open;
        const std::vector<std::string>& parts;
    } cases[] = {
        {"the play screen's controls and counters", OpenPlayScreen, kPlayHud},
        {"the play screen's boxes", OpenPlayScreen, kPlayBoxes},
        {"the main menu", [](BannerWorld& w) { w.Open("MainMenu"); }, kMenu},
        {"the main menu's boxes", [](BannerWorld& w) { w.Open("MainMenu"); }, kMenuBoxes},
        {"the level selector", [](BannerWorld& w) { w.Open("LevelSelector"); }, kSelector},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BannerWorld w;
        c.open(w);
        w.ShowParts(c.parts);
        w.ShowBanner(AdPosition::Top);
        CheckEveryScreen(w, c.parts);
    }
}

// Without a banner the parts sit where the scene puts them, and they go back there once the
// banner is hidden; a banner's strip is as tall on the screen as the panel that draws it.
TEST(BannerSafeArea, TheStripIsGivenBackWhenTheBannerHides) {
    BannerWorld w;
    OpenPlayScreen(w);
    w.ShowParts({"CoinsBar"});
    w.LayOut({1280, 720});
    const Rect before = w.Get<RectTransform>("CoinsBar").ScreenRect();
    EXPECT_EQ(AdPanels::CurrentBannerInsets(), AdPanels::Insets{});

    w.ShowBanner(AdPosition::Top);
    w.LayOut({1280, 720});
    const Rect banner = w.BannerRect();
    EXPECT_EQ(AdPanels::CurrentBannerInsets(), (AdPanels::Insets{banner.height(), 0}));
    EXPECT_NEAR(w.Get<RectTransform>("CoinsBar").ScreenRect().min.y, before.min.y + banner.height(), 0.5f);

    w.banner->Hide();
    w.LayOut({1280, 720});
    EXPECT_EQ(AdPanels::CurrentBannerInsets(), AdPanels::Insets{});
    EXPECT_EQ(w.Get<RectTransform>("CoinsBar").ScreenRect().min, before.min);
}

// The map the player sees is the one the layout places: the interface draws the map camera's
// picture in the minimap's rectangle, and the renderer's fixed corner view stays off.
TEST(BannerSafeArea, TheMinimapIsDrawnWhereTheLayoutPutsIt) {
    BannerWorld w;
    OpenPlayScreen(w);
    w.Frames(1);
    const MinimapController& map = w.Get<MinimapController>("MapCamera");
    EXPECT_FALSE(map.showOnScreen);
    const Image& picture = w.Get<Image>("MiniMapPicture");
    ASSERT_NE(map.picture(), nullptr);
    EXPECT_EQ(picture.picture.image.get(), map.picture().get());
    EXPECT_TRUE(picture.picture.Loaded());
}

// A box ad over the loading screen is not a strip: the interface does not make room for it.
TEST(BannerSafeArea, TheMediumRectangleTakesNoStrip) {
    BannerWorld w;
    w.ShowBanner(AdPosition::Top);
    w.banner->Hide();
    auto box = w.sdk.CreateBanner(AdSdk::kTestLoadingBanner, AdSize::MediumRectangle, AdPosition::TopRight);
    w.sdk.LoadBanner(box);
    w.Frames(2);
    ASSERT_TRUE(box->loaded() && box->visible());
    EXPECT_EQ(AdPanels::CurrentBannerInsets(), AdPanels::Insets{});
}

}  // namespace
}  // namespace mf
