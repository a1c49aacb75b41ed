#pragma once
// The steps every test world with a running ad manager shares: a quick local ad network, a clean
// ad manager before and after, and the wait for the SDK's start-up thread.
#include <chrono>
#include <thread>

#include "ads/Ad_Manager.h"
#include "ads/Ids.h"
#include "platform/Engine.h"
#include "platform/ads/AdSdk.h"

namespace mf::test {

// The network starts almost at once and loads a unit in half a second of game time.
inline void QuickAdNetwork(AdSdk& sdk) {
    sdk.settings().initialiseSeconds = 0.01;
    sdk.settings().loadSeconds = 0.5;
}

// No ad manager and no unit ids left over from another test.
inline void ResetAds() {
    Ids::Reset();
    Ad_Manager::Instance.Reset();
}

// Destroys every object, the ad manager with them, while the services they use still exist.
inline void DestroyAdWorld(Engine& engine) {
    engine.UnloadSceneObjects();
    for (auto& root : engine.Roots()) engine.Destroy(*root);
    engine.Frame(0.0f);
}

// Runs frames, with real time for the SDK's start-up thread, until the manager has its banner.
// False if the SDK never reported its start.
template <class Frame>
bool UntilAdsStart(const Ad_Manager& ads, Frame frame) {
    for (int i = 0; i < 1000 && !ads.smallBannerView(); ++i) {
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return ads.smallBannerView() != nullptr;
}

}  // namespace mf::test
