// The front end's advertising: the loading banner on the way into the play, the small banner
// once a loading screen goes, and the interstitial when a level is chosen.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "../ads/AdTestSupport.h"
#include "FrontendWorld.h"
#include "ads/Ad_Manager.h"
#include "ads/Ids.h"
#include "frontend/LevelManager.h"
#include "platform/device/DeviceServices.h"

namespace mf {
namespace {

using test::Comp;
using test::Obj;

struct AdsWorld : test::FrontendWorld {
    AdSdk& sdk = runtime.ads();
    Ad_Manager* ads = nullptr;

    AdsWorld() {
        device().SetReachabilityProbe([] { return true; });
        test::QuickAdNetwork(sdk);
        test::ResetAds();
    }
    ~AdsWorld() {
        test::DestroyAdWorld(engine);
        test::ResetAds();
    }
    // The SDK starts on another thread; every unit has loaded once this returns.
    void StartAds() {
        ads = &engine.CreateObject("Ads").AddComponent<Ad_Manager>();
        ASSERT_TRUE(test::UntilAdsStart(*ads, [this] { Frames(1); })) << "the SDK never reported its start";
        for (int i = 0; i < 6; ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(ads->loadingBanner());
    }
};

TEST(FrontendAdsTest, OnlyTheWayIntoThePlayShowsTheLoadingBannerAndLeavingAlwaysSwapsIt) {
    for (const char* target : {"MainScene", "LevelSelector"}) {
        SCOPED_TRACE(target);
        AdsWorld w;
        w.StartAds();
        ASSERT_FALSE(w.ads->loadingBanner()->visible());
        w.LoadText(
            test::SceneText(Json::array({Obj("screen", {Comp("Loader", {{"sceneToLoad", target}})})})));
        w.Frames(2, 0.25f);
        EXPECT_EQ(w.ads->loadingBanner()->visible(), std::string(target) == "MainScene");
        w.ads->HideSmallBanner();
        w.engine.Destroy(w.Get("screen"));
        w.Frames(1, 0.0f);
        EXPECT_FALSE(w.ads->loadingBanner()->visible());
        EXPECT_TRUE(w.ads->smallBannerView()->visible());
    }
}

TEST(FrontendAdsTest, ChoosingALevelHidesTheSmallBannerAndShowsAnInterstitial) {
    AdsWorld w;
    w.StartAds();
    w.ads->ShowSmallBanner();
    ASSERT_TRUE(w.ads->smallBannerView()->visible());
    w.LoadText(test::SceneText(Json::array({Obj("menu", {Comp("LevelManager")})})));
    w.Frames(1, 0.0f);
    w.Get<LevelManager>("menu").LevelSelect(0);
    EXPECT_FALSE(w.ads->smallBannerView()->visible());
    EXPECT_TRUE(w.sdk.Showing());
}

}  // namespace
}  // namespace mf
