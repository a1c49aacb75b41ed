#pragma once
// The menu world with the local ad network running and the ad manager's units loaded, so that a
// rewarded video can be shown and paid out.
#include <stdexcept>

#include "../ads/AdTestSupport.h"
#include "MenuWorld.h"
#include "ads/Ad_Manager.h"
#include "ads/Ids.h"
#include "platform/ads/AdPanels.h"
#include "platform/ads/AdSdk.h"

namespace mf::test {

// The menu world with the local ad network, quick to start and to load, and the ad manager's
// slate wiped before and after.
struct AdNetworkWorld : MenuWorld {
    AdSdk& sdk = runtime.ads();
    Ad_Manager* ads = nullptr;

    AdNetworkWorld() {
        runtime.device().SetReachabilityProbe([] { return true; });
        test::QuickAdNetwork(sdk);
        test::ResetAds();
    }
    ~AdNetworkWorld() {
        DestroyAdWorld(engine);
        ResetAds();
    }
};

struct RewardedAdWorld : AdNetworkWorld {
    static constexpr double kWatchSeconds = 0.5;  // watching that pays out

    RewardedAdWorld() { sdk.settings().rewardSeconds = kWatchSeconds; }
    // The SDK starts on another thread; the rewarded ad has loaded once this returns.
    void StartAds() {
        ads = &engine.CreateObject("Ads").AddComponent<Ad_Manager>();
        if (!UntilAdsStart(*ads, [this] { Frames(1); }))
            throw std::runtime_error("the SDK never reported its start");
        Frames(6);
        if (!ads->rewardedInterstitialAd) throw std::runtime_error("no rewarded ad loaded");
    }
    // Watches the rewarded ad on screen long enough to be paid, then closes it.
    void WatchToTheEnd() {
        Frames(static_cast<int>(kWatchSeconds / 0.1) + 1, 0.1f);
        CloseAd();
    }
    // Taps the full-screen ad's close button as a player does, and runs the frame it closes in.
    void CloseAd() {
        GameObject* close = engine.Find(AdPanels::kCloseButton);
        if (!close) throw std::runtime_error("no ad is on screen");
        TapObject(*close);
        Frames(1, 0.02f);
    }
};

}  // namespace mf::test
