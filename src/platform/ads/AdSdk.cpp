/*
 * Simulates ad loading, display and payout with timers on the unscaled clock. Load and start-up
 * requests with a delay queue a closure through After; SampleInput first runs the tasks handed
 * over from other threads, then the due timers, whose closures set loaded flags or hand ads to the
 * game. Present and VideoShow claim the screen, refusing while an ad or video holds it, and
 * CloseFullScreenAd frees it again.
 */
#include "platform/ads/AdSdk.h"

#include <algorithm>
#include <thread>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace mf {

BannerView::BannerView(std::string unitId, AdSize size, AdPosition position)
    : unitId_(std::move(unitId)), size_(size), position_(position) {}

void BannerView::LoadAd(const AdRequest&) {
    // shared_from_this needs a view owned by a shared_ptr, which is how CreateBanner makes it.
    if (AdSdk* sdk = AdSdk::Current(); sdk && !destroyed_) sdk->LoadBanner(shared_from_this());
}

void BannerView::Destroy() {
    // Nothing clears this flag: a load timer still pending stops on it, and Banners() leaves the
    // view out even if Show() is called later.
    destroyed_ = true;
    visible_ = false;
}

void FullScreenAd::Show() {
    if (AdSdk* sdk = AdSdk::Current()) sdk->Present(shared_from_this(), nullptr);
}

void FullScreenAd::Show(std::function<void(const AdReward&)> onReward) {
    if (AdSdk* sdk = AdSdk::Current()) sdk->Present(shared_from_this(), std::move(onReward));
}

AdSdk::AdSdk(Engine& engine, AdSdkSettings settings) : engine_(engine), settings_(settings) {}

AdSdk::~AdSdk() = default;

AdSdk* AdSdk::Current() {
    Engine* engine = Engine::Current();
    return engine ? engine->FindOwnedService<AdSdk>() : nullptr;
}

double AdSdk::Now() const { return engine_.clock().unscaledTime; }

void AdSdk::After(double seconds, std::function<void()> run) {
    timers_.push_back({Now() + seconds, std::move(run)});
}

void AdSdk::RunOnMainThread(std::function<void()> task) {
    std::lock_guard lock(mainMutex_);
    mainQueue_.push_back(std::move(task));
}

void AdSdk::Initialize(std::function<void()> onComplete) {
    // A repeated call is ignored along with its onComplete, which is then not run.
    if (initialising_ || initialised_) return;
    initialising_ = true;
    if (settings_.initialiseSeconds <= 0.0) {
        ReportStarted(std::move(onComplete));
        return;
    }
    After(settings_.initialiseSeconds,
          [this, done = std::move(onComplete)]() mutable { ReportStarted(std::move(done)); });
}

void AdSdk::ReportStarted(std::function<void()> onComplete) {
    // The report comes from a thread of its own, as the phone's SDK makes it; it is waited for
    // here, so the frame it lands in never depends on how the threads were scheduled.
    std::thread reporter([this, &onComplete] {
        // Set before the callback, so a callback that asks initialised() already gets true.
        initialised_ = true;
        if (onComplete) onComplete();
    });
    // The lambda holds onComplete by reference, so the thread must end before this returns. The
    // main loop is blocked meanwhile: the callback may queue work with RunOnMainThread but must
    // not wait for it.
    reporter.join();
}

void AdSdk::Load(const std::string& unitId, bool rewarded, AdLoaded done) {
    After(settings_.loadSeconds, [this, unitId, rewarded, done = std::move(done)] {
        // Checked when the timer fires, not at the request: with a 0.3 s start and a 1.0 s load
        // both begun at 0, the load succeeds at 1.0.
        if (settings_.failLoads || !initialised_) {
            if (done) done(nullptr, "no fill for unit " + unitId);
            return;
        }
        auto ad = std::make_shared<FullScreenAd>();
        ad->unitId_ = unitId;
        ad->rewarded_ = rewarded;
        if (done) done(ad, "");
    });
}

void AdSdk::LoadInterstitial(const std::string& unitId, const AdRequest&, AdLoaded done) {
    Load(unitId, false, std::move(done));
}

void AdSdk::LoadRewardedInterstitial(const std::string& unitId, const AdRequest&, AdLoaded done) {
    Load(unitId, true, std::move(done));
}

std::shared_ptr<BannerView> AdSdk::CreateBanner(const std::string& unitId, AdSize size, AdPosition position) {
    auto banner = std::make_shared<BannerView>(unitId, size, position);
    banners_.push_back(banner);
    return banner;
}

void AdSdk::LoadBanner(std::shared_ptr<BannerView> banner) {
    // The timer holds the banner weakly, so a pending load doesn't keep alive a view its owner has
    // dropped.
    std::weak_ptr<BannerView> weak = banner;
    After(settings_.loadSeconds, [this, weak] {
        auto b = weak.lock();
        if (!b || b->destroyed_ || settings_.failLoads || !initialised_) return;
        b->loaded_ = true;
        if (b->OnBannerAdLoaded) b->OnBannerAdLoaded();
    });
}

// Hidden and not yet loaded banners are included; whoever draws them has to ask visible() and
// loaded().
std::vector<std::shared_ptr<BannerView>> AdSdk::Banners() const {
    std::vector<std::shared_ptr<BannerView>> out;
    for (auto& weak : banners_)
        if (auto b = weak.lock(); b && !b->destroyed_) out.push_back(b);
    return out;
}

void AdSdk::Present(std::shared_ptr<FullScreenAd> ad, std::function<void(const AdReward&)> onReward) {
    // A refused ad isn't marked as shown, so it can be presented again once the screen is free.
    if (!ad || ad->shown_ || showing_ || showingVideo_) return;
    ad->shown_ = true;
    ad->onReward_ = std::move(onReward);
    showing_ = std::move(ad);
    showingSince_ = Now();
    rewardPaid_ = false;
}

void AdSdk::CloseFullScreenAd() {
    if (showingVideo_) {
        showingVideo_ = false;
        videoLoaded_ = false;
        After(settings_.loadSeconds, [this] { videoLoaded_ = true; });
        return;
    }
    if (!showing_) return;
    // Taken off the screen before the callback, which may therefore present the next ad at once;
    // the local pointer keeps the closed ad alive during the call.
    std::shared_ptr<FullScreenAd> closed = std::move(showing_);
    showing_.reset();
    if (closed->OnAdFullScreenContentClosed) closed->OnAdFullScreenContentClosed();
}

void AdSdk::VideoInitialize(const std::string& gameId, bool testMode) {
    if (videoInitialised_ || gameId.empty()) return;
    videoInitialised_ = true;
    LogInfo(std::string("video network started") + (testMode ? " in test mode" : ""));
    After(settings_.loadSeconds, [this] { videoLoaded_ = !settings_.failLoads; });
}

bool AdSdk::VideoReady() const { return videoInitialised_ && videoLoaded_ && !showingVideo_; }

void AdSdk::VideoShow() {
    if (!VideoReady() || showing_) return;
    showingVideo_ = true;
    showingSince_ = Now();
}

void AdSdk::SampleInput() {
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard lock(mainMutex_);
        // Swapped out under the lock and run outside it, so a task can call RunOnMainThread
        // without deadlock; what it adds waits for the next frame.
        tasks.swap(mainQueue_);
    }
    for (auto& task : tasks) task();
    // Timers run in the order they fall due; new ones made meanwhile wait for the next frame.
    std::vector<Timer> due;
    const double now = Now();
    for (auto it = timers_.begin(); it != timers_.end();) {
        if (it->due <= now) {
            // Due timers leave the list before any runs, because their callbacks may add to
            // timers_ and invalidate the iterator.
            due.push_back(std::move(*it));
            it = timers_.erase(it);
        } else {
            ++it;
        }
    }
    std::stable_sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) { return a.due < b.due; });
    for (auto& timer : due) timer.run();
    // A rewarded ad pays out once the player has watched long enough.
    if (showing_ && showing_->rewarded_ && !rewardPaid_ && now - showingSince_ >= settings_.rewardSeconds) {
        rewardPaid_ = true;
        if (showing_->onReward_) showing_->onReward_(AdReward{});
    }
}

}  // namespace mf
