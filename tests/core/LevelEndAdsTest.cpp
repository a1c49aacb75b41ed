// The play scene's advertising moments, with a running ad manager: the banner moves to the top
// for the pause and the success box, an interstitial follows the pause, the success box (one
// second later) and the way home, and leaving the scene hides the banner.
#include <gtest/gtest.h>

#include "../ads/AdTestSupport.h"
#include "../support/TestWorld.h"
#include "ads/Ad_Manager.h"
#include "ads/Ids.h"
#include "core/GameManager.h"
#include "game/GameTypes.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/SettingsStore.h"
#include "platform/device/DeviceServices.h"

namespace mf {
namespace {

struct LevelEndAdsTest : ::testing::Test {
    test::TestWorld world;
    Engine& engine = world.engine;
    AdSdk& sdk = world.runtime.ads();
    DeviceServices& device = world.device();
    Ad_Manager* ads = nullptr;
    GameManager* gm = nullptr;

    void SetUp() override {
        RegisterGameTypes();
        Store::DeleteAll();
        Store::SetInt("Tutorial", 1);
        device.SetReachabilityProbe([] { return true; });
        test::QuickAdNetwork(sdk);
        test::ResetAds();
        ads = &engine.CreateObject("Ads").AddComponent<Ad_Manager>();
        ASSERT_TRUE(test::UntilAdsStart(*ads, [this] { engine.Frame(0.1f); })) << "the ad SDK never started";
        for (int i = 0; i < 6; ++i) engine.Frame(0.1f);  // every unit has loaded
        gm = &engine.CreateObject("controller").AddComponent<GameManager>();
        engine.Frame(0.1f);
    }
    void TearDown() override {
        test::DestroyAdWorld(engine);
        test::ResetAds();
        Store::DeleteAll();
        Time::SetTimeScale(1.0f);
    }
    AdPosition Banner() const { return ads->smallBannerView()->position(); }
};

TEST_F(LevelEndAdsTest, PauseMovesTheBannerUpAndShowsAnInterstitialOverTheFrozenGame) {
    ads->HideSettingBanner();  // parked in its corner during play
    ASSERT_EQ(Banner(), AdPosition::TopRight);
    gm->Pause();
    EXPECT_EQ(Banner(), AdPosition::Top);
    ASSERT_TRUE(sdk.Showing());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    sdk.CloseFullScreenAd();
    gm->Resume();
    EXPECT_EQ(Banner(), AdPosition::TopRight);
    EXPECT_FALSE(sdk.Showing());
}

TEST_F(LevelEndAdsTest, TheSuccessBoxMovesTheBannerUpAndAnInterstitialFollowsOneSecondLater) {
    ads->HideSettingBanner();
    gm->ShowSuccessBox();
    EXPECT_EQ(Banner(), AdPosition::Top);
    for (int i = 0; i < 9; ++i) engine.Frame(0.1f);
    EXPECT_FALSE(sdk.Showing()) << "not before a second";
    engine.Frame(0.15f);
    EXPECT_TRUE(sdk.Showing());
}

TEST_F(LevelEndAdsTest, LeavingThePlaySceneHidesTheBanner) {
    ads->ShowSmallBanner();
    gm->ShowSuccessBox();
    ASSERT_TRUE(ads->smallBannerView()->visible());
    engine.Destroy(gm->gameObject());
    engine.Frame(0.0f);
    EXPECT_FALSE(ads->smallBannerView()->visible());
    EXPECT_EQ(Banner(), AdPosition::TopRight);
}

TEST_F(LevelEndAdsTest, HomeShowsAnInterstitialOnTheWayOut) {
    gm->Home();
    EXPECT_TRUE(sdk.Showing());
}

}  // namespace
}  // namespace mf
