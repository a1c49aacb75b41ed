#pragma once
// The one persistent component through which the game shows advertising and opens store links.
// Every caller checks that Instance is set, so every scene also runs without it.
#include <memory>

#include "platform/Component.h"
#include "platform/ads/AdSdk.h"

namespace mf {

class Ad_Manager : public Component {
public:
    static inline Ref<Ad_Manager> Instance;

    // The loaded rewarded interstitial, empty until one has loaded (the rewarded video reads it).
    std::shared_ptr<FullScreenAd> rewardedInterstitialAd;

    static void Describe(Schema<Ad_Manager>& s);

    void ShowSmallBanner();
    void HideSmallBanner();
    void ShowSettingBanner();
    void HideSettingBanner();
    void ShowSuccessBanner();
    void HideSuccessBanner();
    void ShowLoadingBanner();
    void HideLoadingBanner();
    void ShowInterstitial();
    void RequestRewardedInterstitial();
    void RateUs();
    void MoreGames();
    bool IsInternetConnection();
    void VideoAds();
    void DestroyAds();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Read by tests and the --dump output.
    bool adsInitialized() const { return isAdsInitialized; }
    const BannerView* smallBannerView() const { return smallBanner.get(); }
    const BannerView* loadingBanner() const { return loadingBannerView.get(); }
    bool hasInterstitial(bool high) const;

private:
    void StartInitialisation();
    bool InitialisationCheck();
    void OnInitialised();
    void RequestSmallBanner();
    void RequestLoadingBanner();
    void RequestInterstitial(bool high);

    bool TestMode = true;
    std::shared_ptr<BannerView> smallBanner;
    std::shared_ptr<BannerView> loadingBannerView;
    std::shared_ptr<FullScreenAd> interstitialAdViewLow;
    std::shared_ptr<FullScreenAd> interstitialAdViewHigh;
    bool smallBannerOnceLoaded = false;
    bool loadingBannerOnceLaded = false;
    bool isInternet = false;
    bool isAdsInitialized = false;
};

}  // namespace mf
