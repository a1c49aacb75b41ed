/*
 * Drives the ad SDK through its start, its loads, its showings and its closes by stepping 0.1 s
 * frames, and checks in which frame each callback arrives. The fixture's Initialise has to run
 * before anything can load, and ShowRewarded builds on it to put a paying ad on the screen. Start
 * and reward times are also tested with the game paused, because they follow unscaled time. Frame
 * counts in the tests are chosen to fall clearly before or after the delays set in SetUp.
 */
#include "platform/ads/AdSdk.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "../Fixtures.h"
#include "platform/Engine.h"
#include "platform/Runtime.h"

namespace mf {
namespace {

struct AdSdkTest : ::testing::Test {
    Runtime runtime;
    Engine& engine = runtime.engine();
    AdSdk& sdk = runtime.ads();
    void SetUp() override {
        // In 0.1 s frames these are 3 to start, 5 to load and 20 to earn the reward; the step
        // counts below depend on them.
        sdk.settings().initialiseSeconds = 0.3;
        sdk.settings().loadSeconds = 0.5;
        sdk.settings().rewardSeconds = 2.0;
    }
    // The start takes 0.3 s of game time: three 0.1 s frames report it, the fourth hands it over.
    void Initialise() {
        bool done = false;
        // The outer callback runs on the SDK's thread and only queues the inner one. The flag is
        // thus written and read on the main thread alone and needs no lock.
        sdk.Initialize([&] { sdk.RunOnMainThread([&] { done = true; }); });
        test::StepFrames(engine, 4);
        ASSERT_TRUE(done);
    }
    // Starts the SDK, loads a rewarded ad and shows it, counting its payouts.
    bool ShowRewarded(int& rewards) {
        Initialise();
        std::shared_ptr<FullScreenAd> ad;
        sdk.LoadRewardedInterstitial("reward", {}, [&](auto loaded, const std::string&) { ad = loaded; });
        // Six frames are 0.6 s, just past the 0.5 s load.
        test::StepFrames(engine, 6);
        if (!ad) return false;
        // The counter is held by reference and must outlive the showing.
        ad->Show([&rewards](const AdReward&) { ++rewards; });
        return true;
    }
};

TEST_F(AdSdkTest, InitialisationReportsOnItsOwnThreadAtAFixedFrameAndIsHandedToTheMainLoop) {
    const auto mainThread = std::this_thread::get_id();
    std::thread::id reportedOn, handedTo;
    // Set after reportedOn on the SDK's thread and checked before reportedOn is read below. That
    // order makes the plain thread id readable here without a race.
    std::atomic<bool> reported = false;
    bool done = false;
    sdk.Initialize([&] {
        reportedOn = std::this_thread::get_id();
        reported = true;
        sdk.RunOnMainThread([&] {
            handedTo = std::this_thread::get_id();
            done = true;
        });
    });
    // The delay runs on unscaled game time: a paused game starts the SDK all the same, in the
    // frame that reaches 0.3 s, whatever the wall clock says.
    engine.clock().timeScale = 0.0f;
    test::StepFrames(engine, 2);
    EXPECT_FALSE(reported);
    EXPECT_FALSE(sdk.initialised());
    test::StepFrames(engine, 1);  // 0.3 s: the report arrives, on its own thread
    EXPECT_TRUE(reported);
    EXPECT_TRUE(sdk.initialised());
    EXPECT_FALSE(done) << "the hand-over waits for the next frame";
    test::StepFrames(engine, 1);
    ASSERT_TRUE(done);
    EXPECT_NE(reportedOn, mainThread);
    EXPECT_EQ(handedTo, mainThread);
}

TEST_F(AdSdkTest, WithoutADelayTheStartIsReportedAtOnce) {
    sdk.settings().initialiseSeconds = 0.0;
    bool reported = false;
    sdk.Initialize([&] { reported = true; });
    // No frame has been stepped: with a delay of zero the callback has run by the time Initialize
    // returns.
    EXPECT_TRUE(reported);
    EXPECT_TRUE(sdk.initialised());
}

TEST_F(AdSdkTest, AnInterstitialLoadsAfterItsDelayShowsOnceAndReportsItsClose) {
    Initialise();
    std::shared_ptr<FullScreenAd> ad;
    sdk.LoadInterstitial("high", {},
                         [&](std::shared_ptr<FullScreenAd> loaded, const std::string&) { ad = loaded; });
    // 0.4 s is short of the 0.5 s load; two more frames reach 0.6 s.
    test::StepFrames(engine, 4);
    EXPECT_FALSE(ad);
    test::StepFrames(engine, 2);
    ASSERT_TRUE(ad);
    int closed = 0;
    ad->OnAdFullScreenContentClosed = [&] { ++closed; };
    ad->Show();
    EXPECT_EQ(sdk.Showing(), ad.get());
    EXPECT_FALSE(ad->CanShowAd());
    ad->Show();  // a second show of the same ad does nothing
    sdk.CloseFullScreenAd();
    EXPECT_EQ(sdk.Showing(), nullptr);
    // The close is reported inside CloseFullScreenAd, without waiting for a frame, and the ignored
    // second Show adds no second report.
    EXPECT_EQ(closed, 1);
}

TEST_F(AdSdkTest, ARewardedAdPaysOnceAfterEnoughWatchingEvenWhilePaused) {
    int rewards = 0;
    ASSERT_TRUE(ShowRewarded(rewards));
    engine.clock().timeScale = 0.0f;  // ads run on unscaled time
    // 19 frames are 1.9 s, just under the 2.0 s to watch; three more make 2.2 s. The 30 after that
    // would show a second payout if the timer started over.
    test::StepFrames(engine, 19);
    EXPECT_EQ(rewards, 0);
    test::StepFrames(engine, 3);
    EXPECT_EQ(rewards, 1);
    test::StepFrames(engine, 30);
    EXPECT_EQ(rewards, 1);
    sdk.CloseFullScreenAd();
}

TEST_F(AdSdkTest, ClosingARewardedAdEarlyPaysNothingAndNoFillReportsAnError) {
    int rewards = 0;
    ASSERT_TRUE(ShowRewarded(rewards));
    test::StepFrames(engine, 5);
    sdk.CloseFullScreenAd();
    // Only 0.5 s were watched. These 3 s would carry the total past 2.0 s if closing did not stop
    // the count.
    test::StepFrames(engine, 30);
    EXPECT_EQ(rewards, 0);

    sdk.settings().failLoads = true;
    std::string error;
    bool called = false;
    // A failed load still calls back, with a null ad and a text naming the unit, so a caller is
    // never left waiting for it.
    sdk.LoadInterstitial("low", {}, [&](auto loaded, const std::string& e) {
        called = true;
        error = e;
        EXPECT_FALSE(loaded);
    });
    test::StepFrames(engine, 6);
    EXPECT_TRUE(called);
    EXPECT_EQ(error, "no fill for unit low");
}

TEST_F(AdSdkTest, BannersLoadOnceInitialisedAndMoveBetweenPositions) {
    auto banner = sdk.CreateBanner("banner", AdSize::Banner, AdPosition::Top);
    int loaded = 0;
    banner->OnBannerAdLoaded = [&] { ++loaded; };
    banner->LoadAd({});
    test::StepFrames(engine, 6);
    EXPECT_EQ(loaded, 0) << "nothing loads before the SDK has started";
    Initialise();
    // The request made before the start is not kept: it has to be made again, and a count of 1
    // rather than 2 below shows that only this one loaded.
    banner->LoadAd({});
    // Hiding does not cancel the load in progress; the banner loads and stays hidden until Show.
    banner->Hide();
    test::StepFrames(engine, 6);
    EXPECT_EQ(loaded, 1);
    EXPECT_FALSE(banner->visible());
    banner->SetPosition(AdPosition::TopRight);
    banner->Show();
    EXPECT_TRUE(banner->visible());
    EXPECT_EQ(sdk.Banners().size(), 1u);
    banner->Destroy();
    // Destroy takes the banner off the SDK's list at once, although the test still holds a pointer
    // to it.
    EXPECT_TRUE(sdk.Banners().empty());
}

}  // namespace
}  // namespace mf
