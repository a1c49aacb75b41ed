/*
 * Tests the ad manager against a simulated SDK and a fake connection that each test can switch on
 * and off. The fixture clears the static ad state around each test, and tests step game time by
 * hand in 0.1 s frames. Short real sleeps go with those frames because the SDK starts on its own
 * thread, while loading is counted in game time. The cases cover the order of interstitials, a
 * start without a connection, duplicate managers and store links.
 */
#include "ads/Ad_Manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "../support/TestWorld.h"
#include "AdTestSupport.h"
#include "ads/Ids.h"
#include "platform/Engine.h"
#include "platform/device/DeviceServices.h"

namespace mf {
namespace {

struct AdManagerTest : ::testing::Test {
    // Declared first because the references below are bound to parts of it.
    test::TestWorld world;
    Engine& engine = world.engine;
    AdSdk& sdk = world.runtime.ads();
    DeviceServices& device = world.device();
    // The probe reads this at each call, so a test can change the connection midway.
    bool online = true;

    void SetUp() override {
        device.SetReachabilityProbe([this] { return online; });
        test::QuickAdNetwork(sdk);
        test::ResetAds();
    }
    // The objects go first, while world and its services still exist; the static state is cleared
    // after them.
    void TearDown() override {
        test::DestroyAdWorld(engine);
        test::ResetAds();
    }
    Ad_Manager& Make() {
        Ad_Manager& m = engine.CreateObject("Ads").AddComponent<Ad_Manager>();
        return m;
    }
    // Game frames of 0.1 s, with real time for the SDK's start-up thread.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Frame(0.1f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    void UntilInitialised(Ad_Manager& m) {
        ASSERT_TRUE(test::UntilAdsStart(m, [this] { engine.Frame(0.1f); }))
            << "the SDK never reported its start";
        // Six frames make 0.6 s of game time, just over the 0.5 s load time set by QuickAdNetwork.
        Frames(6);  // every unit has loaded
    }
};

TEST_F(AdManagerTest, LoadsEveryUnitOnceTheSdkHasStartedAndShowsTheHighInterstitialFirst) {
    Ad_Manager& m = Make();
    UntilInitialised(m);
    EXPECT_EQ(m.smallBannerView()->unitId(), AdSdk::kTestBanner);  // test mode is on by default
    EXPECT_FALSE(m.smallBannerView()->visible());
    EXPECT_TRUE(m.rewardedInterstitialAd);
    ASSERT_TRUE(m.hasInterstitial(true));
    ASSERT_TRUE(m.hasInterstitial(false));
    m.ShowInterstitial();
    ASSERT_TRUE(sdk.Showing());
    // Kept only to compare identities: the next interstitial must be a different ad object.
    const FullScreenAd* high = sdk.Showing();
    sdk.CloseFullScreenAd();
    // The high unit reloads; until it has, the low one is shown.
    EXPECT_FALSE(m.hasInterstitial(true));
    // No frame has run since the close, so no game time has passed for the high unit's reload.
    m.ShowInterstitial();
    ASSERT_TRUE(sdk.Showing());
    EXPECT_NE(sdk.Showing(), high);
    sdk.CloseFullScreenAd();
    // Another 0.6 s covers the 0.5 s reload.
    Frames(6);
    EXPECT_TRUE(m.hasInterstitial(true));
}

TEST_F(AdManagerTest, StartingOfflineWaitsForTheFirstShowOnline) {
    online = false;
    Ad_Manager& m = Make();
    // A full second of game time passes, enough for a start and a load had there been a
    // connection.
    Frames(10);
    EXPECT_FALSE(m.adsInitialized());
    m.ShowSmallBanner();  // offline: nothing at all
    EXPECT_FALSE(m.adsInitialized());
    online = true;
    m.ShowSmallBanner();  // starts the SDK, shows nothing yet
    EXPECT_TRUE(m.adsInitialized());
    UntilInitialised(m);
    // The show request that started the SDK is not remembered; the banner stays hidden until it is
    // asked for again.
    EXPECT_FALSE(m.smallBannerView()->visible());
    m.ShowSmallBanner();
    EXPECT_TRUE(m.smallBannerView()->visible());
    // The settings panel borrows the same banner view: showing moves it to the top, hiding returns
    // it to the top right without making it invisible.
    m.ShowSettingBanner();
    EXPECT_EQ(m.smallBannerView()->position(), AdPosition::Top);
    m.HideSettingBanner();
    EXPECT_EQ(m.smallBannerView()->position(), AdPosition::TopRight);
    m.HideSuccessBanner();
    EXPECT_FALSE(m.smallBannerView()->visible());
}

TEST_F(AdManagerTest, ASecondManagerRemovesItselfAndTheFirstSurvivesASceneLoad) {
    Ad_Manager& first = Make();
    Make();
    // The frame lets the second manager's removal take effect before the roots are counted.
    engine.Frame(0.1f);
    ASSERT_EQ(engine.Roots().size(), 1u);
    EXPECT_EQ(Ad_Manager::Instance.Get(), &first);
    EXPECT_TRUE(device.ScreenKeptAwake());
    // Unloading stands in for a scene change; the first manager must outlive it.
    engine.UnloadSceneObjects();
    EXPECT_EQ(Ad_Manager::Instance.Get(), &first);
}

TEST_F(AdManagerTest, StoreLinksNeedAConnection) {
    // No frames are run in this test, so the links do not wait for any ad to load.
    Ad_Manager& m = Make();
    online = false;
    m.RateUs();
    EXPECT_TRUE(device.OpenedAddresses().empty());
    online = true;
    m.RateUs();
    m.MoreGames();
    ASSERT_EQ(device.OpenedAddresses().size(), 2u);
    EXPECT_EQ(device.OpenedAddresses()[0], "market://details?id=" + Ids::GAME_PACKAGE);
    EXPECT_EQ(device.OpenedAddresses()[1], "market://search?q=pub:Quellmark");
}

}  // namespace
}  // namespace mf
