/*
 * Loads and shows the game's ads through the ad SDK and opens store pages. Start begins
 * initialisation when there is a connection; the SDK's report leads to OnInitialised, which
 * requests both banners and the full-screen ads, and their callbacks fill the ad slots or set the
 * loaded flags. The show and hide operations read those slots and flags, and go through
 * InitialisationCheck, which makes up for a start that was skipped offline. Callbacks hold a Ref
 * to the manager and do nothing once it is gone.
 */
#include "ads/Ad_Manager.h"

#include "ads/Ids.h"
#include "platform/Engine.h"
#include "platform/device/DeviceServices.h"

namespace mf {

void Ad_Manager::Describe(Schema<Ad_Manager>& s) {
    s.Field("TestMode", &Ad_Manager::TestMode)
        .Field("smallBannerOnceLoaded", &Ad_Manager::smallBannerOnceLoaded)
        .Field("loadingBannerOnceLaded", &Ad_Manager::loadingBannerOnceLaded)
        .Field("isInternet", &Ad_Manager::isInternet)
        .Field("isAdsInitialized", &Ad_Manager::isAdsInitialized)
        .Operation("ShowSmallBanner", &Ad_Manager::ShowSmallBanner)
        .Operation("HideSmallBanner", &Ad_Manager::HideSmallBanner)
        .Operation("ShowSettingBanner", &Ad_Manager::ShowSettingBanner)
        .Operation("HideSettingBanner", &Ad_Manager::HideSettingBanner)
        .Operation("ShowSuccessBanner", &Ad_Manager::ShowSuccessBanner)
        .Operation("HideSuccessBanner", &Ad_Manager::HideSuccessBanner)
        .Operation("ShowLoadingBanner", &Ad_Manager::ShowLoadingBanner)
        .Operation("HideLoadingBanner", &Ad_Manager::HideLoadingBanner)
        .Operation("ShowInterstitial", &Ad_Manager::ShowInterstitial)
        .Operation("RequestRewardedInterstitial", &Ad_Manager::RequestRewardedInterstitial)
        .Operation("RateUs", &Ad_Manager::RateUs)
        .Operation("MoreGames", &Ad_Manager::MoreGames)
        .Operation("VideoAds", &Ad_Manager::VideoAds)
        .Operation("DestroyAds", &Ad_Manager::DestroyAds);
}

void Ad_Manager::Awake() {
    // This and the store host are set by a surplus manager too, because the check for an existing
    // Instance comes after them.
    Device::KeepScreenOn(true);
    // Store links open the store's web page where no store app takes them (a desktop).
    if (Engine* engine = Engine::Current())
        if (DeviceServices* device = engine->GetService<DeviceServices>())
            device->SetStoreWebHost(MARROWFEN_STORE_WEB_HOST);
    if (Instance) {
        // The first manager of the run stays.
        Destroy(gameObject());
        return;
    }
    Instance = this;
    DontDestroyOnLoad(gameObject());
}

// A surplus manager destroyed from Awake also ends here; the comparison keeps it from clearing the
// Instance that belongs to the first one.
void Ad_Manager::OnDestroy() {
    if (Instance.Get() == this) Instance.Reset();
}

void Ad_Manager::Start() {
    // The swap must precede StartInitialisation, because the requests read these shared strings
    // when they run. Both interstitial units get the same test unit, and the change outlives this
    // object until Ids::Reset.
    if (TestMode) {
        Ids::ADS_APP_ID = AdSdk::kTestAppId;
        Ids::ADS_ID_BANNER = AdSdk::kTestBanner;
        Ids::ADS_ID_LOADINGBANNER = AdSdk::kTestLoadingBanner;
        Ids::ADS_ID_INTERSITIAL_LOW = AdSdk::kTestInterstitial;
        Ids::ADS_ID_INTERSITIAL_HIGH = AdSdk::kTestInterstitial;
        Ids::ADS_REWARDEDINTERSITIAL = AdSdk::kTestRewardedInterstitial;
    }
    smallBannerOnceLoaded = false;
    loadingBannerOnceLaded = false;
    // Offline the flag stays false, so a later operation can still start the SDK through
    // InitialisationCheck.
    if (IsInternetConnection())
        StartInitialisation();
    else
        isAdsInitialized = false;
}

// The flag records that a start was made, not that it finished: it is set before the SDK reports.
// That stops a second start meanwhile, and it is why the banner operations also test their loaded
// flags.
void Ad_Manager::StartInitialisation() {
    isAdsInitialized = true;
    AdSdk* sdk = AdSdk::Current();
    if (!sdk) return;
    // The report comes on the SDK's thread; the requests run on the main loop a frame later.
    Ref<Ad_Manager> self(this);
    sdk->Initialize([sdk, self] {
        sdk->RunOnMainThread([self] {
            if (Ad_Manager* manager = self.Get()) manager->OnInitialised();
        });
    });
}

// Answers false only for the call that starts the SDK. After an offline Start, the first
// ShowSmallBanner with a connection starts it and shows nothing; a later call gets true and shows
// the banner once it has loaded.
bool Ad_Manager::InitialisationCheck() {
    if (isAdsInitialized) return true;
    // Without an SDK there is nothing to start: answered as a start that failed, with yes.
    if (!AdSdk::Current()) return true;
    StartInitialisation();
    return false;
}

void Ad_Manager::OnInitialised() {
    RequestSmallBanner();
    RequestLoadingBanner();
    RequestInterstitial(false);
    RequestInterstitial(true);
    RequestRewardedInterstitial();
}

void Ad_Manager::RequestSmallBanner() {
    AdSdk* sdk = AdSdk::Current();
    // One view serves the manager's whole life, so a repeated request does nothing.
    if (!sdk || smallBanner) return;
    smallBanner = sdk->CreateBanner(Ids::ADS_ID_BANNER, AdSize::Banner, AdPosition::Top);
    Ref<Ad_Manager> self(this);
    // Attached before LoadAd, so a load that reports at once is not missed.
    smallBanner->OnBannerAdLoaded = [self] {
        if (Ad_Manager* m = self.Get()) m->smallBannerOnceLoaded = true;
    };
    smallBanner->LoadAd(AdRequest{});
    // Out of sight from the start: only ShowSmallBanner calls Show on this view.
    smallBanner->Hide();
}

void Ad_Manager::RequestLoadingBanner() {
    AdSdk* sdk = AdSdk::Current();
    if (!sdk || loadingBannerView) return;
    loadingBannerView =
        sdk->CreateBanner(Ids::ADS_ID_LOADINGBANNER, AdSize::MediumRectangle, AdPosition::TopRight);
    Ref<Ad_Manager> self(this);
    loadingBannerView->OnBannerAdLoaded = [self] {
        if (Ad_Manager* m = self.Get()) m->loadingBannerOnceLaded = true;
    };
    loadingBannerView->LoadAd(AdRequest{});
    loadingBannerView->Hide();
}

// The old ad is dropped before the new request, so hasInterstitial(high) is false while the load
// runs, and a failed load leaves the slot empty. The close handler calls back here with the same
// high, which keeps the two units independent of each other.
void Ad_Manager::RequestInterstitial(bool high) {
    AdSdk* sdk = AdSdk::Current();
    if (!sdk) return;
    (high ? interstitialAdViewHigh : interstitialAdViewLow).reset();
    Ref<Ad_Manager> self(this);
    const std::string& unit = high ? Ids::ADS_ID_INTERSITIAL_HIGH : Ids::ADS_ID_INTERSITIAL_LOW;
    sdk->LoadInterstitial(unit, AdRequest{},
                          [self, high](std::shared_ptr<FullScreenAd> ad, const std::string&) {
                              // No ad means the load failed. The close handler captures self and
                              // high but not the ad, so the ad never keeps itself alive.
                              Ad_Manager* m = self.Get();
                              if (!m || !ad) return;
                              // Each closed interstitial is replaced by a fresh one.
                              ad->OnAdFullScreenContentClosed = [self, high] {
                                  if (Ad_Manager* again = self.Get()) again->RequestInterstitial(high);
                              };
                              (high ? m->interstitialAdViewHigh : m->interstitialAdViewLow) = std::move(ad);
                          });
}

// Unlike RequestInterstitial, this keeps the previous ad until a new one has loaded without an
// error. No close handler is set here, so a replacement needs another call.
void Ad_Manager::RequestRewardedInterstitial() {
    AdSdk* sdk = AdSdk::Current();
    if (!sdk) return;
    Ref<Ad_Manager> self(this);
    sdk->LoadRewardedInterstitial(Ids::ADS_REWARDEDINTERSITIAL, AdRequest{},
                                  [self](std::shared_ptr<FullScreenAd> ad, const std::string& error) {
                                      Ad_Manager* m = self.Get();
                                      if (m && ad && error.empty()) m->rewardedInterstitialAd = std::move(ad);
                                  });
}

bool Ad_Manager::hasInterstitial(bool high) const {
    const auto& ad = high ? interstitialAdViewHigh : interstitialAdViewLow;
    return ad && ad->CanShowAd();
}

// Asks the device on each call; isInternet only keeps the last answer.
bool Ad_Manager::IsInternetConnection() {
    isInternet = Device::InternetReachable();
    return isInternet;
}

void Ad_Manager::ShowSmallBanner() {
    // The order matters: offline, the SDK is not started at all, and the loaded flag comes last so
    // that a call made before any banner exists can still start it.
    if (!IsInternetConnection() || !InitialisationCheck() || !smallBannerOnceLoaded) return;
    if (smallBanner) smallBanner->Show();
}

void Ad_Manager::HideSmallBanner() {
    if (!InitialisationCheck() || !smallBanner) return;
    if (smallBannerOnceLoaded) smallBanner->Hide();
    // Moved even before the first load, so the next ShowSmallBanner finds the banner at the top
    // right.
    smallBanner->SetPosition(AdPosition::TopRight);
}

// Reuses the small banner by moving it to the top; whether it is visible is left as it was.
void Ad_Manager::ShowSettingBanner() {
    if (!IsInternetConnection() || !InitialisationCheck() || !smallBannerOnceLoaded) return;
    if (smallBanner) smallBanner->SetPosition(AdPosition::Top);
}

void Ad_Manager::HideSettingBanner() {
    // With the loaded flag tested first, this never starts the SDK while no banner has loaded,
    // whereas ShowSettingBanner can.
    if (!smallBannerOnceLoaded || !InitialisationCheck()) return;
    if (smallBanner) smallBanner->SetPosition(AdPosition::TopRight);
}

void Ad_Manager::ShowSuccessBanner() {
    if (!IsInternetConnection() || !InitialisationCheck() || !smallBannerOnceLoaded) return;
    if (smallBanner) smallBanner->SetPosition(AdPosition::Top);
}

void Ad_Manager::HideSuccessBanner() {
    // Hidden before the move below, which happens whether or not the banner has loaded.
    if (smallBannerOnceLoaded && InitialisationCheck() && smallBanner) smallBanner->Hide();
    if (smallBanner) smallBanner->SetPosition(AdPosition::TopRight);
}

void Ad_Manager::ShowLoadingBanner() {
    if (!IsInternetConnection() || !InitialisationCheck() || !loadingBannerOnceLaded) return;
    if (loadingBannerView) loadingBannerView->Show();
}

void Ad_Manager::HideLoadingBanner() {
    if (!loadingBannerOnceLaded || !InitialisationCheck()) return;
    if (loadingBannerView) loadingBannerView->Hide();
}

void Ad_Manager::ShowInterstitial() {
    if (!IsInternetConnection()) return;
    if (InitialisationCheck()) {
        // The high unit is always preferred.
        if (hasInterstitial(true))
            interstitialAdViewHigh->Show();
        else if (hasInterstitial(false))
            interstitialAdViewLow->Show();
        return;
    }
    // Reached only when this very call started the SDK, so a video that is ready stands in for the
    // interstitials.
    AdSdk* sdk = AdSdk::Current();
    if (sdk && sdk->VideoReady()) sdk->VideoShow();
}

void Ad_Manager::RateUs() {
    if (IsInternetConnection()) Device::OpenURL("market://details?id=" + Ids::GAME_PACKAGE);
}

void Ad_Manager::MoreGames() {
    if (IsInternetConnection()) Device::OpenURL("market://search?q=pub:Quellmark");
}

void Ad_Manager::VideoAds() {
    AdSdk* sdk = AdSdk::Current();
    if (Ids::VIDEO_ADS_GAME_ID.empty()) {
        LogError("video ads: the game id is missing");
        return;
    }
    if (!sdk || !sdk->VideoSupported()) {
        LogWarning("video ads: this platform is not supported");
        return;
    }
    // Makes repeated calls harmless: the video part is initialised once.
    if (sdk->VideoInitialised()) {
        LogInfo("video ads: already initialised");
        return;
    }
    sdk->VideoInitialize(Ids::VIDEO_ADS_GAME_ID, TestMode);
}

void Ad_Manager::DestroyAds() {
    if (smallBanner) smallBanner->Destroy();
    if (loadingBannerView) loadingBannerView->Hide();
}

}  // namespace mf
