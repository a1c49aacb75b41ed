/*
 * Runs a rewarded video from button press to payout. The reward kind is kept in a static, the ad
 * is shown, and the reward callback pays the coins and swaps the popups; without an ad that can
 * show, control goes straight to the no-video popup. The gift passes through the stored GiftCoins
 * value into AddCoins, and the balance is then read back for the label. Both outcomes leave the
 * canvas blocked until OffTarget is called.
 */
#include "frontend/WatchVideo.h"

#include <string>

#include "ads/Ad_Manager.h"
#include "core/GameManager.h"
#include "frontend/MainMenuManager.h"
#include "game/Coins.h"
#include "game/SetActive.h"
#include "platform/Clock.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"

namespace mf {

void WatchVideo::Describe(Schema<WatchVideo>& s) {
    s.Field("canvas", &WatchVideo::canvas)
        .Field("watchVideoPopup", &WatchVideo::watchVideoPopup)
        .Field("videoNotAvailPopup", &WatchVideo::videoNotAvailPopup)
        .Field("successPopup", &WatchVideo::successPopup)
        .Field("CoinsText", &WatchVideo::CoinsText)
        .Field("updatecoins", &WatchVideo::updatecoins)
        .Field("video", &WatchVideo::video)
        .Field("menu", &WatchVideo::menu)
        .Field("doubleRewards", &WatchVideo::doubleRewards)
        .Operation("watchvideo", &WatchVideo::watchvideo)
        .Operation("ShowRewardedVideo", &WatchVideo::ShowRewardedVideo)
        .Operation("ifvideowatched", &WatchVideo::ifvideowatched)
        .Operation("ifvideonotwatched", &WatchVideo::ifvideonotwatched)
        .Operation("OffTarget", &WatchVideo::OffTarget);
}

void WatchVideo::Start() { Time::SetTimeScale(1.0f); }

void WatchVideo::watchvideo(int check) {
    // The reward callback carries no kind, so it is kept here before the ad shows and read back
    // when the reward arrives.
    rewardedVideoCheck = check;
    ShowRewardedVideo();
}

// Called on its own, this pays for whatever kind the last watchvideo call left behind, or kind 0
// if there was none.
void WatchVideo::ShowRewardedVideo() {
    Ad_Manager* ads = Ad_Manager::Instance.Get();
    // The shared pointer holds the ad for the whole call, even if the manager replaces its own
    // meanwhile. A missing manager gives a null ad and ends in the same popup as an ad that cannot
    // show.
    const std::shared_ptr<FullScreenAd> ad = ads ? ads->rewardedInterstitialAd : nullptr;
    // The manager keeps the ad it has shown until the next one has loaded; that one cannot show
    // again, and pressing the button would otherwise do nothing at all.
    if (!ad || !ad->CanShowAd()) {
        ifvideonotwatched();
        return;
    }
    // The callback may run after this screen is destroyed, so it captures a handle that then reads
    // empty instead of a raw pointer.
    Ref<WatchVideo> self = this;
    ad->Show([self](const AdReward&) { HandleUserEarnedReward(self); });
}

void WatchVideo::HandleUserEarnedReward(const Ref<WatchVideo>& self) {
    if (WatchVideo* watch = self.Get())
        watch->ifvideowatched(rewardedVideoCheck);
    else
        LogWarning("WatchVideo: a reward arrived after its screen had gone");
    // The next ad is requested even when the screen has gone, since the shown one cannot be used
    // again.
    if (Ad_Manager* ads = Ad_Manager::Instance.Get()) ads->RequestRewardedInterstitial();
}

void WatchVideo::ifvideowatched(int value) {
    if (value == kFreeCoins) Store::SetInt("GiftCoins", kFreeCoinsAmount);
    // In a level the double reward is the success box's; in the menu it is the day's gift,
    // which the calendar stored when it was collected.
    if (value == kDoubleReward && !menu) Store::SetInt("GiftCoins", GameManager::kSuccessCoins);
    if (value == kDoubleReward || value == kFreeCoins) {
        // Both kinds are paid from the stored value. In the menu, a day's gift of 200 adds 200
        // more here and the message reads 400; with nothing stored the gift is 0 and AddCoins
        // leaves the balance alone.
        const int gift = Store::GetInt("GiftCoins", 0);
        rewardscore = gift;
        AddCoins(gift);
        if (value == kDoubleReward) {
            if (Button* button = doubleRewards.Get()) button->interactable = false;
            // The day's message counts the doubled gift: the day's coins and the video's.
            if (menu)
                if (MainMenuManager* menuManager = gameObject().GetComponent<MainMenuManager>())
                    menuManager->ShowRewardText(gift * 2);
        }
    }
    if (Text* label = CoinsText.Get()) label->text = std::to_string(Store::GetInt(kPlayerCoinsKey));
    if (watchVideoPopup) {
        SetActive(watchVideoPopup, false);
        SetActive(successPopup, true);
    }
    SetCanvasInput(false);
    if (updatecoins)
        if (MainMenuManager* menuManager = gameObject().GetComponent<MainMenuManager>())
            menuManager->t_Coins = Store::GetInt(kPlayerCoinsKey);
}

void WatchVideo::ifvideonotwatched() {
    SetActive(watchVideoPopup, false);
    SetCanvasInput(false);
    SetActive(videoNotAvailPopup, true);
}

// Closes a popup. Input comes back even if the target no longer exists, so the screen cannot stay
// locked.
void WatchVideo::OffTarget(Ref<GameObject> Target) {
    if (GameObject* target = Target.Get()) target->SetActive(false);
    SetCanvasInput(true);
}

void WatchVideo::SetCanvasInput(bool on) {
    Canvas* screen = canvas.Get();
    if (!screen) return;
    if (CanvasGroup* group = screen->gameObject().GetComponent<CanvasGroup>()) group->interactable = on;
}

}  // namespace mf
