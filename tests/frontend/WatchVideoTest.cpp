// The rewarded video: what each reward kind grants, the popups, the blocked screen underneath and
// a video asked for while none can be shown.
#include <gtest/gtest.h>

#include <climits>

#include "RewardedAdWorld.h"
#include "core/GameManager.h"
#include "frontend/WatchVideo.h"

namespace mf {
namespace {

using test::Comp;
using test::Obj;

// Asks for rewarded videos on a local ad network and checks what the player is left with: coins,
// popups, button states and whether the screen underneath takes input. The helpers build a small
// JSON scene for tests of WatchVideo itself, while others open the real menu and play scene. In
// the paid case a tap or a direct call starts the ad, WatchToTheEnd passes the reward time and
// closes it, and the coins land in the Store. The ads must be started and loaded before a video is
// asked for, or the unavailable popup opens instead.
Json Panel(const std::string& id, Json extra = Json::array(), Json children = Json::array(),
           Json at = {0, 0}) {
    Json components = Json::array(
        {Comp("RectTransform", {{"anchoredPosition", at}, {"sizeDelta", {300, 120}}}), Comp("Image")});
    for (auto& c : extra) components.push_back(c);
    return Obj(id, components, children);
}
// The type of arg picks the field: a number, 0 included, is passed as "int" and a string as
// "object", while null leaves both out.
Json Click(const std::string& op, Json arg = nullptr) {
    Json b = {{"target", "@video#WatchVideo"}, {"operation", op}};
    if (arg.is_number()) b["int"] = arg;
    if (arg.is_string()) b["object"] = arg;
    return Comp("Button", {{"onClick", Json::array({b})}});
}
// The close button calls OffTarget on the WatchVideo with the popup as its argument, rather than
// just hiding the popup, because closing must also give the screen its input back. The popup sits
// at y -300, clear of the buttons at y 200.
Json Popup(const std::string& id) {
    Json popup = Panel(id, Json::array(), Json::array({Panel(id + "Close", {Click("OffTarget", "@" + id)})}),
                       {0, -300});
    popup["active"] = false;
    return popup;
}

// A screen with a double-reward and a free-coins button under a canvas group, the three popups
// on a canvas above it, and the rewarded video itself.
std::string VideoScene(bool menu) {
    // The canvas group is on "screen" alone. Blocking it stops "double" and "free", while the
    // close buttons, on a separate canvas sorted above, still work.
    return test::SceneText(Json::array({
        Obj("video", {Comp("WatchVideo", {{"canvas", "@screen"},
                                          {"watchVideoPopup", "@offer"},
                                          {"videoNotAvailPopup", "@unavailable"},
                                          {"successPopup", "@success"},
                                          {"CoinsText", "@coins"},
                                          {"menu", menu},
                                          {"doubleRewards", "@double"}})}),
        Obj("screen", {Comp("Canvas"), Comp("CanvasGroup")},
            {Panel("double", {Click("watchvideo", 0)}, Json::array(), {-300, 200}),
             Panel("free", {Click("watchvideo", 1)}, Json::array(), {300, 200}),
             Obj("coins", {Comp("RectTransform"), Comp("Text")})}),
        Obj("popups", {Comp("Canvas", {{"sortingOrder", 1}})},
            {Popup("offer"), Popup("unavailable"), Popup("success")}),
    }));
}

// The ads are started first, so a rewarded ad is ready before the scene runs its first frame; if
// none loads, StartAds throws and the test stops there.
struct VideoWorld : test::RewardedAdWorld {
    explicit VideoWorld(bool menu) {
        StartAds();
        LoadText(VideoScene(menu));
        Frames(1, 0.02f);
    }
    bool ScreenTakesInput() { return Get<CanvasGroup>("screen").interactable; }
};

constexpr int kAbsent = -1;

struct RewardCase {
    const char* what;
    bool menu;
    int kind;
    int giftBefore;  // stored "GiftCoins", or kAbsent
    int giftAfter;
    int added;
    bool doubleDisabled;
};

TEST(WatchVideoTest, EachRewardKindGrantsItsCoinsAndShowsTheSuccessPopup) {
    // Free coins set the gift to 1000 whatever it was, so 150 becomes 1150. In a level the double
    // reward replaces a gift of 300 with 500; in the menu it keeps the stored 800 and adds it
    // again, giving 950. With no stored gift, or an unknown kind, nothing is added, yet the
    // success popup still opens.
    const RewardCase cases[] = {
        {"free coins in a level", false, 1, kAbsent, 1000, 1000, false},
        {"free coins in the menu", true, 1, 300, 1000, 1000, false},
        {"double reward in a level", false, 0, 300, 500, 500, true},
        {"double reward in the menu: the day's gift", true, 0, 800, 800, 800, true},
        {"double reward in the menu, no gift ever stored", true, 0, kAbsent, 0, 0, true},
        {"an unknown kind", false, 7, kAbsent, 0, 0, false},
    };
    for (const RewardCase& c : cases) {
        SCOPED_TRACE(c.what);
        VideoWorld w(c.menu);
        Store::SetInt("PlayerCoins", 150);
        if (c.giftBefore != kAbsent) Store::SetInt("GiftCoins", c.giftBefore);
        w.Get("offer").SetActive(true);
        // Called directly rather than tapped, because no button in the scene asks for kind 7.
        w.Get<WatchVideo>("video").watchvideo(c.kind);
        ASSERT_TRUE(w.sdk.Showing());
        EXPECT_EQ(Store::GetInt("PlayerCoins"), 150) << "nothing before the reward is earned";
        w.WatchToTheEnd();
        // A missing key reads as 0, so an expected 0 also covers a gift that was never stored.
        EXPECT_EQ(Store::GetInt("GiftCoins"), c.giftAfter);
        EXPECT_EQ(Store::GetInt("PlayerCoins"), 150 + c.added);
        EXPECT_EQ(w.Get<Text>("coins").text, std::to_string(150 + c.added));
        EXPECT_EQ(w.Get<WatchVideo>("video").lastReward(), c.kind == 0 || c.kind == 1 ? c.added : 0);
        EXPECT_FALSE(w.Shown("offer"));
        EXPECT_TRUE(w.Shown("success"));
        EXPECT_EQ(w.Get<Button>("double").interactable, !c.doubleDisabled);
        EXPECT_FALSE(w.ScreenTakesInput());
    }
}

TEST(WatchVideoTest, ARewardNeverWrapsTheBalanceNorTakesCoinsAway) {
    struct Case {
        const char* what;
        bool menu;
        int kind;
        int coinsBefore;
        int giftBefore;
        int coinsAfter;
    };
    // INT_MAX - 5 plus 1000 or 500 would overflow, so the balance must stop at INT_MAX. A gift of
    // -900 would take 150 down to -750; it must count as nothing and leave 150.
    const Case cases[] = {
        {"free coins near the largest balance", false, 1, INT_MAX - 5, 0, INT_MAX},
        {"a double reward near the largest balance", false, 0, INT_MAX - 5, 0, INT_MAX},
        {"the menu's double of a damaged negative gift", true, 0, 150, -900, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VideoWorld w(c.menu);
        Store::SetInt("PlayerCoins", c.coinsBefore);
        Store::SetInt("GiftCoins", c.giftBefore);
        w.Get("offer").SetActive(true);
        w.Get<WatchVideo>("video").watchvideo(c.kind);
        w.WatchToTheEnd();
        EXPECT_EQ(Store::GetInt("PlayerCoins"), c.coinsAfter);
        EXPECT_EQ(w.Get<Text>("coins").text, std::to_string(c.coinsAfter));
    }
}

TEST(WatchVideoTest, TheScreenTakesNoInputUntilAPopupIsClosed) {
    VideoWorld w(false);
    w.Tap("free");
    ASSERT_TRUE(w.sdk.Showing());
    w.WatchToTheEnd();
    ASSERT_TRUE(w.Shown("success"));
    const int coins = Store::GetInt("PlayerCoins");
    w.Tap("double");  // under the blocked canvas group: swallowed
    EXPECT_FALSE(w.sdk.Showing());
    w.Tap("successClose");
    EXPECT_FALSE(w.Shown("success"));
    EXPECT_TRUE(w.ScreenTakesInput());
    EXPECT_EQ(Store::GetInt("PlayerCoins"), coins);
}

TEST(WatchVideoTest, ClosingTheAdBeforeTheRewardChangesNothing) {
    VideoWorld w(false);
    w.Get("offer").SetActive(true);
    w.Tap("free");
    ASSERT_TRUE(w.sdk.Showing());
    // Closed through the SDK with no watching time run, so the reward is never earned. The ten
    // frames after it make one second, twice the time that pays out, to catch a late payment.
    w.sdk.CloseFullScreenAd();
    w.Frames(10, 0.1f);
    EXPECT_EQ(Store::GetInt("PlayerCoins"), 0);
    EXPECT_TRUE(w.Shown("offer"));
    EXPECT_FALSE(w.Shown("success"));
    EXPECT_TRUE(w.ScreenTakesInput());
}

TEST(WatchVideoTest, WithoutALoadedAdTheUnavailablePopupOpensAndNoCoinsArrive) {
    // MenuWorld is used instead of VideoWorld because the latter always starts an ad manager.
    test::MenuWorld w;  // no ad manager at all
    w.LoadText(VideoScene(false));
    w.Frames(1, 0.02f);
    w.Get("offer").SetActive(true);
    w.Tap("free");
    EXPECT_FALSE(w.Shown("offer"));
    EXPECT_TRUE(w.Shown("unavailable"));
    EXPECT_FALSE(w.Get<CanvasGroup>("screen").interactable);
    w.Frames(20, 0.1f);
    EXPECT_EQ(Store::GetInt("PlayerCoins"), 0);
    // Checked by key, since GetInt would give 0 for a stored 0 as well.
    EXPECT_FALSE(Store::HasKey("GiftCoins"));
    w.Tap("unavailableClose");
    EXPECT_FALSE(w.Shown("unavailable"));
    EXPECT_TRUE(w.Get<CanvasGroup>("screen").interactable);
}

TEST(WatchVideoTest, TheAdAlreadyWatchedCountsAsNoneUntilTheNextHasLoaded) {
    VideoWorld w(false);
    w.Tap("free");
    w.WatchToTheEnd();
    w.Tap("successClose");
    ASSERT_EQ(Store::GetInt("PlayerCoins"), 1000);
    // The next ad was asked for with the reward and has not loaded yet.
    w.Tap("free");
    EXPECT_FALSE(w.sdk.Showing());
    EXPECT_TRUE(w.Shown("unavailable"));
    w.Tap("unavailableClose");
    // These frames let the next ad load; the same tap that just opened the unavailable popup then
    // shows a video, and the balance goes from 1000 to 2000.
    w.Frames(6, 0.1f);
    w.Tap("free");
    ASSERT_TRUE(w.sdk.Showing());
    w.WatchToTheEnd();
    EXPECT_EQ(Store::GetInt("PlayerCoins"), 2000);
}

TEST(WatchVideoTest, TheMenusDoubleRewardDoublesTheDaysGiftAndRefreshesTheCoins) {
    test::RewardedAdWorld w;
    w.StartAds();
    w.Open("MainMenu");
    w.Tap("Day0");
    EXPECT_EQ(w.Get<Text>("SuccessText").text, "You Got 200 Coins.");
    ASSERT_TRUE(w.Shown("SuccessDouble"));
    w.Tap("SuccessDouble");
    ASSERT_TRUE(w.sdk.Showing());
    w.WatchToTheEnd();
    EXPECT_EQ(w.Get<Text>("SuccessText").text, "You Got 400 Coins.") << "the message counts the doubling";
    EXPECT_EQ(Store::GetInt("PlayerCoins"), 400);
    // The menu keeps its own copy of the balance. It must follow the Store after the video, or the
    // coins shown would stay at 200.
    EXPECT_EQ(w.Menu().t_Coins, 400);
    EXPECT_EQ(w.Get<Text>("CoinsText").text, "400");
    EXPECT_TRUE(w.Shown("VideoSuccessPopup"));
    EXPECT_FALSE(w.Get<Button>("SuccessDouble").interactable);
    EXPECT_FALSE(w.Get<CanvasGroup>("MainCanvas").interactable);
    w.Tap("VideoSuccessPopupClose");
    EXPECT_TRUE(w.Get<CanvasGroup>("MainCanvas").interactable);
    w.Tap("SuccessOK");
    EXPECT_EQ(w.Menu().currentState(), MenuState::MainMenu);
}

TEST(WatchVideoTest, ThePlaySceneSuccessBoxesDoubleTheLevelRewardAndOfferFreeCoins) {
    struct Box {
        int level;
        const char* doubleButton;
        // Level 0 ends in the ordinary success box and level 24 in the final one, which has
        // buttons of its own.
        const char* videoButton;
    } boxes[] = {{0, "SuccessDoubleButton", "SuccessVideoButton"},
                 {24, "SuccessFinalDoubleButton", "SuccessFinalVideoButton"}};
    for (const Box& box : boxes) {
        SCOPED_TRACE(box.level);
        test::RewardedAdWorld w;
        w.StartAds();
        Store::SetInt("Tutorial", 1);
        Store::SetInt("Level", box.level);
        w.Open("MainScene");
        GameManager::Instance->ShowSuccessBox();
        w.Frames(1, 0.02f);
        // The box pays the level reward by itself, once, before any video; the later sums build on
        // this amount.
        ASSERT_EQ(Store::GetInt("PlayerCoins"), GameManager::kSuccessCoins);
        w.Frames(12, 0.1f);  // the interstitial that follows the box comes up
        ASSERT_TRUE(w.sdk.Showing());
        // The interstitial covers the box, so it has to be closed before the double button can be
        // tapped.
        w.CloseAd();
        w.Tap(box.doubleButton);
        ASSERT_TRUE(w.sdk.Showing());
        w.WatchToTheEnd();
        EXPECT_EQ(Store::GetInt("PlayerCoins"), 2 * GameManager::kSuccessCoins);
        EXPECT_FALSE(w.Get<Button>(box.doubleButton).interactable);
        ASSERT_TRUE(w.Shown("VideoSuccessPopup"));
        // Closing the popup lifts the block on the screen; without it the tap on the video button
        // would be swallowed.
        w.Tap("VideoSuccessPopupClose");
        w.Frames(6, 0.1f);  // the next rewarded ad loads
        w.Tap(box.videoButton);
        ASSERT_TRUE(w.sdk.Showing());
        w.WatchToTheEnd();
        // The level reward counts twice, once from the box and once from the double, and the free
        // coins add 1000.
        EXPECT_EQ(Store::GetInt("PlayerCoins"), 2 * GameManager::kSuccessCoins + 1000);
        EXPECT_EQ(w.Get<Text>("CoinsText").text, std::to_string(2 * GameManager::kSuccessCoins + 1000));
    }
}

// The desktop's default network never fills: the ad manager runs as ever, but no banner, no
// interstitial and no rewarded video ever comes, and a video offer opens the unavailable popup.
struct NoFillWorld : test::AdNetworkWorld {
    // Set in the constructor, before a test adds the ad manager, so that even the first loads
    // fail.
    NoFillWorld() { sdk.settings().failLoads = true; }
};

TEST(WatchVideoTest, OnANetworkThatNeverFillsNoAdShowsAndTheVideoIsUnavailable) {
    NoFillWorld w;
    // Added by hand because StartAds throws when no rewarded ad has loaded, which is the expected
    // state here.
    w.ads = &w.engine.CreateObject("Ads").AddComponent<Ad_Manager>();
    ASSERT_TRUE(test::UntilAdsStart(*w.ads, [&w] { w.Frames(1); }));
    w.Frames(10);  // every unit's load has been answered
    EXPECT_FALSE(w.ads->smallBannerView()->loaded());
    EXPECT_FALSE(w.ads->hasInterstitial(true));
    EXPECT_FALSE(w.ads->hasInterstitial(false));
    EXPECT_EQ(w.ads->rewardedInterstitialAd, nullptr);

    // Both calls are made with nothing loaded and must leave no ad or banner panel behind.
    w.ads->ShowSmallBanner();
    w.ads->ShowInterstitial();
    w.Frames(1);
    EXPECT_EQ(w.sdk.Showing(), nullptr);
    EXPECT_FALSE(w.sdk.ShowingVideo());
    EXPECT_TRUE(w.runtime.adPanels().BannerPanels().empty());

    w.LoadText(VideoScene(false));
    w.Frames(1, 0.02f);
    w.Tap("free");
    // A manager without an ad leads to the same popup as having no manager at all.
    EXPECT_TRUE(w.Shown("unavailable"));
    EXPECT_EQ(w.sdk.Showing(), nullptr);
    w.Frames(20, 0.1f);
    EXPECT_EQ(Store::GetInt("PlayerCoins"), 0);
}

}  // namespace
}  // namespace mf
