#pragma once
// A local stand-in for the phone's ad SDK and its second video network: units load after a
// delay, full-screen ads stay up until their close button is pressed, a rewarded ad pays out
// after a few seconds of watching. Nothing leaves the machine. Everything the game sees happens
// on the main loop, except the report that initialisation is complete: like the real SDK's, it
// arrives on a thread of its own, and the caller hands it back with RunOnMainThread.
//
// Every delay runs on the game's unscaled clock, never the wall clock, so a run with fixed frame
// times sees the same ads at the same frames every time. The start-up report is made on its own
// thread in the frame its delay runs out, and the SDK waits for that thread before the frame
// goes on; what the caller hands back with RunOnMainThread runs at the next frame's start.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/EngineService.h"

namespace mf {

class Engine;

struct AdRequest {};  // an empty request: no targeting, keywords or extras

enum class AdSize { Banner, MediumRectangle };
enum class AdPosition { Top, TopRight, Bottom };

struct AdReward {
    std::string type = "coins";
    double amount = 1;
};

class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    BannerView(std::string unitId, AdSize size, AdPosition position);
    const std::string& unitId() const { return unitId_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    bool loaded() const { return loaded_; }
    bool visible() const { return visible_ && !destroyed_; }

    std::function<void()> OnBannerAdLoaded;
    void LoadAd(const AdRequest& request);
    void Show() { visible_ = true; }
    void Hide() { visible_ = false; }
    void SetPosition(AdPosition position) { position_ = position; }
    void Destroy();

private:
    friend class AdSdk;
    std::string unitId_;
    AdSize size_;
    AdPosition position_;
    bool loaded_ = false, visible_ = true, destroyed_ = false;
};

// An interstitial, or with a reward handler a rewarded interstitial.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    const std::string& unitId() const { return unitId_; }
    bool rewarded() const { return rewarded_; }
    // Loaded and not shown yet: each ad shows once.
    bool CanShowAd() const { return !shown_; }
    std::function<void()> OnAdFullScreenContentClosed;
    void Show();
    // Rewarded ads: onReward runs at most once, on the main loop, after enough watching.
    void Show(std::function<void(const AdReward&)> onReward);

private:
    friend class AdSdk;
    std::string unitId_;
    bool rewarded_ = false;
    bool shown_ = false;
    std::function<void(const AdReward&)> onReward_;
};

using AdLoaded = std::function<void(std::shared_ptr<FullScreenAd> ad, const std::string& error)>;

struct AdSdkSettings {
    double initialiseSeconds = 0.3;  // unscaled seconds until the SDK reports it has started
    double loadSeconds = 1.0;        // unscaled seconds until a unit has loaded
    double rewardSeconds = 5.0;      // watching needed before a rewarded ad pays out
    bool failLoads = false;          // every load reports an error (no fill)
};

class AdSdk : public EngineService {
public:
    explicit AdSdk(Engine& engine, AdSdkSettings settings = {});
    ~AdSdk() override;

    // The SDK of the running engine (the runtime makes it), or nullptr.
    static AdSdk* Current();

    // The ad SDK. onComplete runs on the SDK's own thread once initialiseSeconds have passed
    // (at once without a delay).
    void Initialize(std::function<void()> onComplete);
    bool initialised() const { return initialised_; }
    // The published test units, used instead of the real ones in test mode.
    static constexpr const char* kTestAppId = "test-app";
    static constexpr const char* kTestBanner = "test-banner";
    static constexpr const char* kTestLoadingBanner = "test-medium-rectangle";
    static constexpr const char* kTestInterstitial = "test-interstitial";
    static constexpr const char* kTestRewardedInterstitial = "test-rewarded-interstitial";
    void RunOnMainThread(std::function<void()> task);
    void LoadInterstitial(const std::string& unitId, const AdRequest& request, AdLoaded done);
    void LoadRewardedInterstitial(const std::string& unitId, const AdRequest& request, AdLoaded done);
    std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size, AdPosition position);
    void LoadBanner(std::shared_ptr<BannerView> banner);
    void Present(std::shared_ptr<FullScreenAd> ad, std::function<void(const AdReward&)> onReward);

    // The second video network.
    bool VideoSupported() const { return true; }
    bool VideoInitialised() const { return videoInitialised_; }
    void VideoInitialize(const std::string& gameId, bool testMode);
    bool VideoReady() const;
    void VideoShow();

    // What is on screen: the banners and the one full-screen ad, for the panels that draw them.
    std::vector<std::shared_ptr<BannerView>> Banners() const;
    const FullScreenAd* Showing() const { return showing_.get(); }
    bool ShowingVideo() const { return showingVideo_; }
    // The rewarded ad on screen has paid out.
    bool RewardEarned() const { return showing_ && rewardPaid_; }
    // The close button of the full-screen ad.
    void CloseFullScreenAd();
    AdSdkSettings& settings() { return settings_; }

    void SampleInput() override;

private:
    struct Timer {
        double due;
        std::function<void()> run;
    };
    void After(double seconds, std::function<void()> run);
    void Load(const std::string& unitId, bool rewarded, AdLoaded done);
    void ReportStarted(std::function<void()> onComplete);
    double Now() const;

    Engine& engine_;
    AdSdkSettings settings_;
    std::atomic<bool> initialised_ = false;
    bool initialising_ = false;
    std::mutex mainMutex_;
    std::vector<std::function<void()>> mainQueue_;  // guarded by mainMutex_
    std::vector<Timer> timers_;
    std::vector<std::weak_ptr<BannerView>> banners_;
    std::shared_ptr<FullScreenAd> showing_;
    double showingSince_ = 0;
    bool rewardPaid_ = false;
    bool videoInitialised_ = false;
    bool videoLoaded_ = false;
    bool showingVideo_ = false;
};

}  // namespace mf
