// The rating question and the typed info text in the shipped play scene, pressed through the
// interface exactly as a finger would.
#include <gtest/gtest.h>

#include "../ads/AdTestSupport.h"
#include "FrontendWorld.h"
#include "PlaySceneParts.h"
#include "ads/Ad_Manager.h"
#include "ads/Ids.h"
#include "core/GameManager.h"
#include "core/LevelFinisher.h"
#include "core/WinCamera.h"
#include "frontend/SuccessBanner.h"

namespace mf {
namespace {

// Loads the complete shipped scene at the given level and adds an ad manager, which the store page
// goes through. Static state is reset at both ends, so tests can run in any order.
struct PlaySceneWorld : test::FrontendWorld {
    explicit PlaySceneWorld(int level) {
        runtime.device().SetReachabilityProbe([] { return true; });
        test::ResetAds();
        // The banner number is static and selects the picture on the success box. Starting at 0 is
        // what makes banner0 the expected first picture.
        SuccessBanner::BannerNo = 0;
        Store::SetInt("Tutorial", 1);
        // The level has to be stored before the scene is loaded, because the play scene takes its
        // level from the store.
        Store::SetInt("Level", level);
        LoadText(test::PlaySceneText());
        engine.CreateObject("Ads").AddComponent<Ad_Manager>();
        Frames(1);
    }
    // These values outlive the engine. A changed time scale would slow or stop the frames of
    // whichever test runs next.
    ~PlaySceneWorld() {
        test::DestroyAdWorld(engine);
        Ad_Manager::Instance.Reset();
        SuccessBanner::BannerNo = 0;
        Time::SetTimeScale(1.0f);
    }
    GameManager& Manager() { return *GameManager::Instance.Get(); }
    bool Shown(const std::string& id) { return Get(id).activeInHierarchy(); }
    // A finger down and up on the middle of an object's rectangle.
    void Tap(const std::string& id) {
        // Objects shown since the last frame may not have a rectangle yet, so the layout is
        // brought up to date before the middle is computed.
        runtime.ui().Layout();
        const Rect rect = Get<RectTransform>(id).ScreenRect();
        // Ends only this helper: the failure is recorded, but the calling test carries on.
        ASSERT_FALSE(rect.Empty()) << id << " is not laid out";
        // Down and up share one pointer id and one point, so they make a click and not a drag. The
        // press goes to whatever the interface finds at that point, so a covered button does not
        // receive it.
        runtime.ui().PointerDown(1, rect.center());
        runtime.ui().PointerUp(1, rect.center());
        Frames(1);
    }
    // Frames until the object is shown, at most the given seconds.
    bool FramesUntilShown(const std::string& id, float seconds) {
        // Each frame is counted as 0.1 s, so a limit of 1.0 allows about ten. An object already
        // shown costs no frame.
        for (float t = 0; t < seconds && !Shown(id); t += 0.1f) Frames(1);
        return Shown(id);
    }
};

TEST(RatingPlaySceneTest, WinningLevelFourOnAFreshStoreAsksForStarsAndFiveOpenTheStorePage) {
    PlaySceneWorld w(4);
    ASSERT_TRUE(w.FramesUntilShown("InfoBox", 1.0f));
    w.Tap("InfoOKButton");
    w.Manager().gameObject().GetComponent<LevelFinisher>()->StayinParking();
    // The rating canvas comes only after the win camera's shot, whose length depends on the level.
    // The wait below adds half a second to it.
    const float shot = w.Manager().successCamera->gameObject().GetComponent<WinCamera>()->WaitFor(4);
    ASSERT_TRUE(w.FramesUntilShown("RateUsCanvas", shot + 0.5f));
    // Gives the canvas a frame of its own before its button and stars are used.
    w.Frames(1);
    EXPECT_FALSE(w.Shown("SuccessBox")) << "the stars come first";
    EXPECT_FALSE(w.Get<Button>("RateSubmit").IsInteractable());

    // Each tap replaces the pick before it, so the last one leaves five stars, enough to open the
    // store page.
    for (int star = 1; star <= 5; ++star) w.Tap("Star" + std::to_string(star));
    for (int star = 1; star <= 5; ++star)
        EXPECT_TRUE(w.Shown("Star" + std::to_string(star) + "Filled")) << star;
    w.Tap("RateSubmit");
    EXPECT_EQ(w.runtime.device().OpenedAddresses(),
              std::vector<std::string>{"market://details?id=" + Ids::GAME_PACKAGE});
    EXPECT_EQ(Store::GetInt("Rated"), 1);
    EXPECT_TRUE(w.Shown("FeedbackPanel"));

    w.Tap("FeedbackButton");
    EXPECT_FALSE(w.Shown("RateUsCanvas"));
    EXPECT_TRUE(w.Shown("SuccessBox"));
    // The fresh store holds no coins, so the total is exactly one success award.
    EXPECT_EQ(Store::GetInt("PlayerCoins"), GameManager::kSuccessCoins);
    // The success box's own parts: the first banner picture, a share that reaches the device,
    // and the shine running over the next button.
    EXPECT_EQ(w.Get<Image>("SuccessBanner").picture.name, "pictures/banners/banner0.bmp");
    w.Tap("SuccessShareButton");
    w.Frames(1);
    EXPECT_TRUE(w.runtime.device().LastShare().has_value());
    // The position is kept as a number and compared after two frames, so a shine that stands still
    // fails.
    const float shineAt = w.Get<RectTransform>("SuccessNextShine").anchoredPosition.x;
    w.Frames(2);
    EXPECT_NE(w.Get<RectTransform>("SuccessNextShine").anchoredPosition.x, shineAt);
}

TEST(RatingPlaySceneTest, EveryFifthLevelAsksUntilRatedAndLaterLeadsToThatLevelsSuccessBox) {
    struct Case {
        int level;
        int rated;
        const char* box;
    };
    // Levels 4, 9, 14, 19 and 24 ask while unrated, and 24 ends in the final box. Level 9 already
    // rated and level 3 go straight to their box.
    const Case cases[] = {{4, 0, "SuccessBox"},  {9, 0, "SuccessBox"},       {14, 0, "SuccessBox"},
                          {19, 0, "SuccessBox"}, {24, 0, "SuccessFinalBox"}, {9, 1, "SuccessBox"},
                          {3, 0, "SuccessBox"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", Rated " + std::to_string(c.rated));
        PlaySceneWorld w(c.level);
        // The key is left out when the case has no rating, because the last check expects Later
        // not to have created it.
        if (c.rated) Store::SetInt("Rated", c.rated);
        w.Manager().gameObject().GetComponent<LevelFinisher>()->StayinParking();
        const float shot =
            w.Manager().successCamera->gameObject().GetComponent<WinCamera>()->WaitFor(c.level);
        // For example 9 % 5 is 4, so level 9 asks unless it is rated; 3 % 5 is 3, so level 3 does
        // not.
        const bool asks = c.rated == 0 && c.level % 5 == 4;
        ASSERT_TRUE(w.FramesUntilShown(asks ? "RateUsCanvas" : c.box, shot + 0.5f));
        if (!asks) {
            EXPECT_FALSE(w.Shown("RateUsCanvas"));
            continue;
        }
        // The success box must wait for the answer; it may appear only after Later is tapped.
        EXPECT_FALSE(w.Shown(c.box));
        w.Frames(1);
        w.Tap("RateLater");
        EXPECT_FALSE(w.Shown("RateUsCanvas"));
        EXPECT_TRUE(w.Shown(c.box));
        EXPECT_FALSE(Store::HasKey("Rated"));
    }
}

TEST(RatingPlaySceneTest, TheInfoBoxTypesTheLevelsInfoText) {
    PlaySceneWorld w(1);
    // The texts are indexed by level number, and this is a copy to compare the typed text with.
    const std::string info = w.Manager().levelInfo[1];
    ASSERT_TRUE(w.FramesUntilShown("InfoBox", 1.0f));
    w.Frames(1);
    const std::string& shown = w.Get<Text>("InfoText").text;
    EXPECT_FALSE(shown.empty());
    // Strictly shorter, which shows that the text is still being typed and was not put up whole.
    EXPECT_LT(shown.size(), info.size());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(info.rfind(shown, 0), 0u) << "\"" << shown << "\" begins the level's text";
    // At least one character is already there, so as many frames as the text has characters are
    // enough to finish it.
    w.Frames(static_cast<int>(info.size()));  // a character a frame: the frames are longer than 0.04 s
    EXPECT_EQ(w.Get<Text>("InfoText").text, info);
}

}  // namespace
}  // namespace mf
