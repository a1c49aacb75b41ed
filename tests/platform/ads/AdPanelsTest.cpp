// The ad network's banners and full-screen ads as interface panels: shown, pressed and closed
// exactly as a finger would do it.
#include "platform/ads/AdPanels.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "../ui/UiTestSupport.h"

namespace mf::test {
namespace {

// A game screen under the ads: one button over the whole screen.
const char* kGameScreen = R"({ "objects": [
  { "id": "menu", "name": "MenuCanvas", "components": [ { "type": "Canvas", "fields": { "sortingOrder": 100 } } ],
    "children": [
      { "id": "play", "name": "PlayButton", "components": [
        { "type": "RectTransform", "fields": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] } },
        { "type": "Image" },
        { "type": "Button", "fields": { "onClick": [ { "target": "@play#Clicks", "operation": "Hit" } ] } },
        { "type": "Clicks" } ] } ] } ] })";

struct AdWorld : UiWorld {
    AdSdk& sdk = runtime.ads();
    AdPanels& panels = runtime.adPanels();

    AdWorld() {
        sdk.settings().initialiseSeconds = 0.0;
        sdk.settings().loadSeconds = 0.0;
        sdk.settings().rewardSeconds = 1.0;
    }
    // The SDK reports its start on a thread of its own; units load once it has.
    void StartSdk() {
        // No frame is stepped while waiting: the loop sleeps in 1 ms steps, at most 5000 times,
        // and then fails the test. The ASSERT leaves only this function, so a caller that must
        // stop as well has to check for the failure itself.
        sdk.Initialize(nullptr);
        for (int i = 0; i < 5000 && !sdk.initialised(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(sdk.initialised());
    }
    // Needs a started SDK. Returns null if the ad has not arrived within one frame, so callers
    // test the pointer before using it.
    std::shared_ptr<FullScreenAd> LoadRewarded() {
        std::shared_ptr<FullScreenAd> loaded;
        sdk.LoadRewardedInterstitial(
            "unit", AdRequest{},
            [&](std::shared_ptr<FullScreenAd> ad, const std::string&) { loaded = std::move(ad); });
        StepFrames(engine, 1);
        return loaded;
    }
    // Before the first ad there may be no panel at all, and after a close it may exist but be
    // inactive; both count as not up.
    bool FullScreenUp() {
        GameObject* panel = panels.FullScreenPanel();
        return panel && panel->activeInHierarchy();
    }
    Rect CloseButtonRect() {
        // The rectangle is read only after a layout pass, so that it reflects panels put up since
        // the last one.
        ui().Layout();
        return Object(AdPanels::kCloseButton).GetComponent<RectTransform>()->ScreenRect();
    }
};

// Each kind of full-screen ad, put up the way the ad manager does it.
struct ShowCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table can capture nothing and get all they
    // need as arguments. It returns void because ASSERT macros need that.
    void (*show)(AdWorld& w, int& closed, int& rewards);
    const char* label;
    const char* labelAfterWatching;  // after the reward time has passed
    int closeReports;                // the second video network reports no close
    int rewards;
};

// The plain interstitial is shown without starting the SDK or loading anything. Only the rewarded
// one changes its label and pays, and the video network has no close callback to count, hence its
// zeros.
const ShowCase kShows[] = {
    {"Interstitial",
     [](AdWorld&, int& closed, int&) {
         auto ad = std::make_shared<FullScreenAd>();
         ad->OnAdFullScreenContentClosed = [&closed] { ++closed; };
         // The local pointer is gone when this lambda returns, yet the test expects the panel to
         // be up many frames later, so the ad must not depend on its caller to stay alive.
         ad->Show();
     },
     AdPanels::kTestAdText, AdPanels::kTestAdText, 1, 0},
    {"RewardedInterstitial",
     [](AdWorld& w, int& closed, int& rewards) {
         w.StartSdk();
         std::shared_ptr<FullScreenAd> ad = w.LoadRewarded();
         ASSERT_TRUE(ad && ad->rewarded());
         ad->OnAdFullScreenContentClosed = [&closed] { ++closed; };
         ad->Show([&rewards](const AdReward&) { ++rewards; });
     },
     AdPanels::kWatchingText, AdPanels::kRewardText, 1, 1},
    {"VideoNetwork",
     [](AdWorld& w, int&, int&) {
         w.sdk.VideoInitialize("game", true);
         StepFrames(w.engine, 1);
         ASSERT_TRUE(w.sdk.VideoReady());
         w.sdk.VideoShow();
     },
     AdPanels::kTestAdText, AdPanels::kTestAdText, 0, 0},
};

class AdFullScreen : public ::testing::TestWithParam<ShowCase> {};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct; it has to stay in the namespace of ShowCase.
void PrintTo(const ShowCase& c, std::ostream* os) { *os << c.name; }

TEST_P(AdFullScreen, PanelComesUpAndATimelineTapOnTheCloseButtonClosesIt) {
    const ShowCase& c = GetParam();
    AdWorld w;
    int closed = 0, rewards = 0;
    StepFrames(w.engine, 1);
    EXPECT_EQ(w.panels.CanvasObject(), nullptr) << "no panels before the network shows anything";
    c.show(w, closed, rewards);
    // An ASSERT that fails inside show returns from that lambda only, so the test has to stop here
    // by itself.
    if (::testing::Test::HasFatalFailure()) return;
    StepFrames(w.engine, 1);
    ASSERT_TRUE(w.FullScreenUp());
    EXPECT_EQ(w.panels.Label(), c.label);
    EXPECT_EQ(w.panels.CanvasObject()->GetComponent<Canvas>()->sortingOrder, AdPanels::kSortingOrder);

    // 12 frames of 0.1 s are 1.2 s, past the 1.0 s reward time, so a rewarded ad has paid by now
    // while its panel is still up.
    StepFrames(w.engine, 12);  // longer than the reward time
    EXPECT_EQ(w.panels.Label(), c.labelAfterWatching);
    ASSERT_TRUE(w.FullScreenUp()) << "a full-screen ad stays until it is closed";

    // The timeline takes absolute times. With 0.05 s added the tap falls inside the next 0.1 s
    // frame, which makes that frame the press.
    const double now = w.engine.clock().unscaledTime;
    SetTimeline(
        w, R"({ "events": [ { "t": )" + std::to_string(now + 0.05) + R"(, "tap": "AdCloseButton" } ] })");
    StepFrames(w.engine, 3);  // the press, the release a frame later, and the panel going
    EXPECT_FALSE(w.sdk.Showing());
    EXPECT_FALSE(w.sdk.ShowingVideo());
    EXPECT_EQ(closed, c.closeReports) << "the close is reported once";
    EXPECT_EQ(rewards, c.rewards) << "at most one reward per showing";
    EXPECT_FALSE(w.FullScreenUp());
}

// GoogleTest builds test names from this string, so the names in the table must be unique and free
// of spaces.
INSTANTIATE_TEST_SUITE_P(Kinds, AdFullScreen, ::testing::ValuesIn(kShows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AdPanelsTest, TheFullScreenPanelBlocksTheGameUnderItAndSurvivesASceneLoad) {
    AdWorld w;
    ASSERT_EQ(w.Load(kGameScreen), "");
    const glm::vec2 centre(640, 360);
    w.Tap(centre);
    ASSERT_EQ(Journal().size(), 1u) << "the game's button works before any ad";

    std::make_shared<FullScreenAd>()->Show();
    StepFrames(w.engine, 1);
    ASSERT_TRUE(w.FullScreenUp());
    w.Tap(centre);
    // A point near the bottom left corner: the panel has to cover the whole screen, not only the
    // middle where its contents are.
    w.Tap({10, 710});
    EXPECT_EQ(Journal().size(), 1u) << "presses on the ad never reach the game";
    EXPECT_EQ(w.PressedAt(centre), "");

    // A scene load does not take the ad off the screen.
    w.engine.UnloadSceneObjects();
    ASSERT_EQ(w.Load(kGameScreen), "");
    StepFrames(w.engine, 1);
    ASSERT_TRUE(w.FullScreenUp());
    w.Tap(centre);
    EXPECT_EQ(Journal().size(), 1u);

    // A finger on the close button closes it, and the game takes presses again.
    w.Tap(w.CloseButtonRect().center());
    EXPECT_FALSE(w.sdk.Showing());
    // The SDK drops the ad during the tap, but the panel is only required to be gone a frame
    // later.
    StepFrames(w.engine, 1);
    EXPECT_FALSE(w.FullScreenUp());
    w.Tap(centre);
    // One press from before the ad and this one; none of the taps made while it was up were kept
    // for later.
    EXPECT_EQ(Journal().size(), 2u);
}

TEST(AdPanelsTest, VisibleLoadedBannersHaveAPanelInTheirCorner) {
    AdWorld w;
    w.StartSdk();
    // Banner sizes are in units of a 1080-high screen, so one unit is 2/3 of a pixel here: the
    // 150-unit strip becomes 100 pixels.
    const float scale = 720.0f / 1080.0f;  // the headless screen is 1280x720
    struct Case {
        const char* what;
        AdSize size;
        AdPosition position;
        float centreX;           // pixels
        AdPanels::Insets strip;  // what the interface keeps clear of it, pixels
    };
    const float strip = 150 * scale;
    // A right-hand banner ends at x = 1280, so its centre is half its width to the left: 960 units
    // are 640 pixels, giving 960, and 900 units are 600 pixels, giving 980. The medium rectangle
    // reserves no strip although it sits at the top.
    const Case cases[] = {
        {"small banner at the top", AdSize::Banner, AdPosition::Top, 640, {strip, 0}},
        {"small banner top right",
         AdSize::Banner,
         AdPosition::TopRight,
         1280 - 0.5f * 960 * scale,
         {strip, 0}},
        {"small banner at the bottom", AdSize::Banner, AdPosition::Bottom, 640, {0, strip}},
        {"loading banner top right",
         AdSize::MediumRectangle,
         AdPosition::TopRight,
         1280 - 0.5f * 900 * scale,
         {0, 0}},
    };
    // All cases share one world, so each round must end with its banner destroyed; otherwise the
    // next round would not start with an empty panel list.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::shared_ptr<BannerView> banner = w.sdk.CreateBanner("unit", c.size, c.position);
        StepFrames(w.engine, 1);
        EXPECT_TRUE(w.panels.BannerPanels().empty()) << "nothing before it has loaded";
        banner->LoadAd(AdRequest{});
        StepFrames(w.engine, 1);
        ASSERT_EQ(w.panels.BannerPanels().size(), 1u);
        w.ui().Layout();
        const Rect r = w.panels.BannerPanels()[0]->GetComponent<RectTransform>()->ScreenRect();
        // Screen y grows downwards: a top banner touches y = 0 and a bottom one y = 720.
        if (c.position == AdPosition::Bottom)
            EXPECT_FLOAT_EQ(r.max.y, 720.0f);
        else
            EXPECT_FLOAT_EQ(r.min.y, 0.0f);
        EXPECT_NEAR(r.center().x, c.centreX, 0.01f);
        EXPECT_NEAR(w.panels.BannerInsets().top, c.strip.top, 0.01f);
        EXPECT_NEAR(w.panels.BannerInsets().bottom, c.strip.bottom, 0.01f);
        EXPECT_NEAR(r.width(), AdPanels::BannerSize(c.size).x * scale, 0.01f);
        EXPECT_NEAR(r.height(), AdPanels::BannerSize(c.size).y * scale, 0.01f);
        EXPECT_EQ(w.PressedAt(r.center()), "") << "a banner is no button of ours, but it is on top";

        banner->Hide();
        StepFrames(w.engine, 1);
        EXPECT_TRUE(w.panels.BannerPanels().empty());
        EXPECT_EQ(w.panels.BannerInsets(), AdPanels::Insets{}) << "a hidden banner takes no strip";
        // Showing a hidden banner again needs no second LoadAd.
        banner->Show();
        StepFrames(w.engine, 1);
        EXPECT_EQ(w.panels.BannerPanels().size(), 1u);
        banner->Destroy();
        StepFrames(w.engine, 1);
        EXPECT_TRUE(w.panels.BannerPanels().empty());
    }
    // Moving a shown banner moves its panel.
    std::shared_ptr<BannerView> banner = w.sdk.CreateBanner("unit", AdSize::Banner, AdPosition::Top);
    banner->LoadAd(AdRequest{});
    StepFrames(w.engine, 1);
    banner->SetPosition(AdPosition::TopRight);
    StepFrames(w.engine, 1);
    w.ui().Layout();
    ASSERT_EQ(w.panels.BannerPanels().size(), 1u);
    // The banner started in the middle, so a right edge at 1280 means the existing panel followed
    // the new position.
    EXPECT_NEAR(w.panels.BannerPanels()[0]->GetComponent<RectTransform>()->ScreenRect().max.x, 1280.0f,
                0.01f);
}

}  // namespace
}  // namespace mf::test
