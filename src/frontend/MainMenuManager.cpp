/*
 * Runs the main menu: its panels, the back key, the coin display and the daily reward.
 * currentMenuState records which panel is open, and Update uses it to decide what Escape closes.
 * Start calls RewardsCheck, which either leaves the plain menu or opens the reward calendar; from
 * there CollectReward pays out and RewardsCollected returns to the menu. Coins and reward progress
 * live in the store, and the exit, settings and reward panels share otherCanvas.
 */
#include "frontend/MainMenuManager.h"

#include <iterator>
#include <string>

#include "ads/Ad_Manager.h"
#include "audio/MusicSetting.h"
#include "game/Coins.h"
#include "game/SetActive.h"
#include "platform/Clock.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/animation/Animator.h"
#include "platform/device/DeviceServices.h"

namespace mf {
namespace {

constexpr float kClickVolume = 0.5f;

// Advertising is optional: a menu started on its own has no ad manager.
Ad_Manager* Ads() { return Ad_Manager::Instance.Get(); }

}  // namespace

void MainMenuManager::Describe(Schema<MainMenuManager>& s) {
    s.Field("t_Coins", &MainMenuManager::t_Coins)
        .Field("coinsBar", &MainMenuManager::coinsBar)
        .Field("coinsText", &MainMenuManager::coinsText)
        .Field("mainCanvas", &MainMenuManager::mainCanvas)
        .Field("otherCanvas", &MainMenuManager::otherCanvas)
        .Field("loadingAfterMenu", &MainMenuManager::loadingAfterMenu)
        .Field("exitPanel", &MainMenuManager::exitPanel)
        .Field("settingPanel", &MainMenuManager::settingPanel)
        .Field("rewardsPanel", &MainMenuManager::rewardsPanel)
        .Field("successPanel", &MainMenuManager::successPanel)
        .Field("dayRewardButton", &MainMenuManager::dayRewardButton)
        .Field("dayRewardObtained", &MainMenuManager::dayRewardObtained)
        .Field("ButonClick", &MainMenuManager::ButonClick)
        .Field("promo", &MainMenuManager::promo)
        .Operation("PlayLevel", &MainMenuManager::PlayLevel)
        .Operation("RateUS", &MainMenuManager::RateUS)
        .Operation("MoreGame", &MainMenuManager::MoreGame)
        .Operation("ShowExit", &MainMenuManager::ShowExit)
        .Operation("NOExit", &MainMenuManager::NOExit)
        .Operation("YesExit", &MainMenuManager::YesExit)
        .Operation("ShowSetting", &MainMenuManager::ShowSetting)
        .Operation("HideSetting", &MainMenuManager::HideSetting)
        .Operation("MainCanvasInteractableOn", &MainMenuManager::MainCanvasInteractableOn)
        .Operation("MainCanvasInteractableOff", &MainMenuManager::MainCanvasInteractableOff)
        .Operation("ShowTarget", &MainMenuManager::ShowTarget)
        .Operation("HideTarget", &MainMenuManager::HideTarget)
        .Operation("RewardsCheck", &MainMenuManager::RewardsCheck)
        .Operation("CollectReward", &MainMenuManager::CollectReward)
        .Operation("RewardsCollected", &MainMenuManager::RewardsCollected)
        .Operation("ButtonClickSound", &MainMenuManager::ButtonClickSound);
}

void MainMenuManager::Start() {
    // Other screens reach the menu through Instance, for example for the click sound.
    Instance = this;
    // Time may still be stopped or slowed by the scene the player came from.
    Time::SetTimeScale(1.0f);
    RewardsCheck();
    if (Ad_Manager* ads = Ads()) ads->ShowSmallBanner();
}

void MainMenuManager::OnDestroy() {
    // Cleared only if it still points here, so a menu that has already taken over is not
    // unregistered by the old one.
    if (Instance.Get() == this) Instance.Reset();
}

void MainMenuManager::Update() {
    // Each press closes one panel at most, because the switch acts on the state as it was before
    // the call.
    if (Input::GetKeyDown("Escape")) {
        switch (currentMenuState) {
            case MenuState::MainMenu:
                ShowExit();
                break;
            case MenuState::Setting:
                HideSetting();
                break;
            case MenuState::Exit:
                NOExit();
                break;
            case MenuState::DailyReward:
                CloseRewards();
                break;
        }
    }
    // Reading the store each frame keeps the display right whoever changes the coins, so
    // CollectReward need not refresh the label.
    t_Coins = Store::GetInt(kPlayerCoinsKey);
    if (Text* label = coinsText.Get()) label->text = std::to_string(t_Coins);
}

void MainMenuManager::PlayLevel() {
    ButtonClickSound();
    // No scene is loaded here directly; the method only switches on the loadingAfterMenu object.
    SetActive(loadingAfterMenu, true);
}

void MainMenuManager::RateUS() {
    ButtonClickSound();
    if (Ad_Manager* ads = Ads()) ads->RateUs();
}

void MainMenuManager::MoreGame() {
    ButtonClickSound();
    if (Ad_Manager* ads = Ads()) ads->MoreGames();
}

void MainMenuManager::ShowExit() {
    ButtonClickSound();
    SetActive(otherCanvas, true);
    SetActive(exitPanel, true);
    // The state has to change along with the panel, or the next Escape would run ShowExit again
    // instead of NOExit.
    currentMenuState = MenuState::Exit;
    SetActive(promo, true);
}

void MainMenuManager::NOExit() {
    ButtonClickSound();
    SetActive(promo, false);
    // The shared canvas goes off together with the panel, so nothing of it stays over the main
    // menu.
    SetActive(otherCanvas, false);
    SetActive(exitPanel, false);
    currentMenuState = MenuState::MainMenu;
}

void MainMenuManager::YesExit() {
    ButtonClickSound();
    Device::Quit();
}

void MainMenuManager::ShowSetting() {
    ButtonClickSound();
    SetActive(otherCanvas, true);
    SetActive(settingPanel, true);
    // Makes Escape lead to HideSetting while the panel is up.
    currentMenuState = MenuState::Setting;
    SetActive(promo, true);
    if (Ad_Manager* ads = Ads()) ads->ShowInterstitial();
}

void MainMenuManager::HideSetting() {
    ButtonClickSound();
    SetActive(promo, false);
    SetActive(otherCanvas, false);
    SetActive(settingPanel, false);
    currentMenuState = MenuState::MainMenu;
}

void MainMenuManager::SetMainCanvasInteractable(bool on) {
    Canvas* canvas = mainCanvas.Get();
    CanvasGroup* group = canvas ? canvas->gameObject().GetComponent<CanvasGroup>() : nullptr;
    // The switch sits on a CanvasGroup beside the canvas; without one the call has no effect.
    if (group) group->interactable = on;
}

void MainMenuManager::MainCanvasInteractableOn() { SetMainCanvasInteractable(true); }
void MainMenuManager::MainCanvasInteractableOff() { SetMainCanvasInteractable(false); }

// Shows an object chosen by the button's binding and leaves currentMenuState alone, so Escape goes
// on acting for the panel recorded there.
void MainMenuManager::ShowTarget(Ref<GameObject> target) {
    ButtonClickSound();
    SetActive(target, true);
}

void MainMenuManager::HideTarget(Ref<GameObject> target) {
    ButtonClickSound();
    SetActive(target, false);
}

bool MainMenuManager::RewardDue(int today, int nextDay) {
    // The ordinary case within one year: on day 100 a stored 100 or less is due, while 101 means
    // today's reward has been taken.
    if (nextDay <= today + 1) return nextDay <= today;
    // Days of the year carry no year. A "NextDay" beyond tomorrow was stored on a day that has not
    // come yet this year: late in the previous year, or this year before the clock was moved back.
    // It counts as last year's (due now) only when the turn of the year lies nearer than such a
    // move back, so putting the clock back after collecting never pays a second reward.
    constexpr int kLongestYear = 366;
    const int collected = nextDay - 1;
    // Collected on day 365 and opened on day 1, this gives 2 days against 364 moved back, so the
    // reward is due. Collected on day 200 with the clock now at 190, it gives 356 against 10, so
    // it is not.
    const int daysSinceIfLastYear = (kLongestYear - collected) + today;
    const int daysMovedBack = collected - today;
    return daysSinceIfLastYear < daysMovedBack;
}

void MainMenuManager::RewardsCheck() {
    // Set before the checks and put back to MainMenu when nothing is offered, so the state is
    // right on each way out.
    currentMenuState = MenuState::DailyReward;
    const int days = static_cast<int>(dayRewardButton.size());
    // A damaged store may hold a day outside the calendar; it starts again at the first day.
    const int collected = Store::GetInt(kCollectedDayKey);
    // This is also how the calendar starts over: after the last of seven days the store holds 7,
    // which is no valid index, and the next check turns it into 0.
    if (collected >= days || collected < 0) Store::SetInt(kCollectedDayKey, 0);
    // On the very first start the next day is set to today, which makes the first reward due at
    // once.
    if (!Store::HasKey(kNextDayKey)) Store::SetInt(kNextDayKey, Device::DayOfYear());
    _NextDay = Store::GetInt(kNextDayKey);
    _Today = Device::DayOfYear();
    // Without day buttons there is nothing to index below, so an empty calendar must leave here.
    if (!RewardDue(_Today, _NextDay) || days == 0) {
        if (days == 0) LogWarning("MainMenuManager: no day buttons, so no daily reward is offered");
        currentMenuState = MenuState::MainMenu;
        return;
    }
    // The main canvas is hidden while the calendar is open; both CollectReward and CloseRewards
    // bring it back.
    SetActive(mainCanvas, false);
    SetActive(otherCanvas, true);
    SetActive(rewardsPanel, true);
    // All overlays go on first and only the current day's is taken off at the end, so the order of
    // the two steps matters.
    for (const Ref<Image>& overlay : dayRewardObtained) SetActive(overlay, true);
    // Read again after the repair above, so the index is within dayRewardButton.
    const int day = Store::GetInt(kCollectedDayKey);
    Button* button = dayRewardButton[static_cast<std::size_t>(day)].Get();
    // A second check must not leave a second collection on the button.
    for (const Ref<Button>& dayButton : dayRewardButton)
        if (Button* b = dayButton.Get()) b->onClick.RemoveAllListeners();
    if (button) {
        if (Animator* highlight = button->gameObject().GetComponent<Animator>()) highlight->SetEnabled(true);
        // The listener keeps a reference that is checked on each click rather than a bare pointer,
        // so a click after the menu has gone does nothing.
        Ref<MainMenuManager> self = this;
        button->onClick.AddListener([self, day] {
            if (MainMenuManager* menu = self.Get()) menu->CollectReward(day);
        });
    }
    if (static_cast<std::size_t>(day) < dayRewardObtained.size())
        SetActive(dayRewardObtained[static_cast<std::size_t>(day)], false);
}

// Days count from 0, so day 0 pays 200 and day 6 pays 2000; a day outside the table pays 0, which
// CollectReward takes as no payment.
int MainMenuManager::DayReward(int day) {
    static constexpr int kRewards[] = {200, 500, 800, 1000, 1200, 1500, 2000};
    if (day < 0 || day >= static_cast<int>(std::size(kRewards))) return 0;
    return kRewards[day];
}

void MainMenuManager::CollectReward(int dayToGet) {
    // A day without a reward skips the coins and the message, but the calendar still moves on
    // below.
    if (const int reward = DayReward(dayToGet); reward > 0) {
        Store::SetInt("GiftCoins", reward);
        AddCoins(reward);
        ShowRewardText(reward);
    }
    ButtonClickSound();
    // Uses the day found by RewardsCheck, which must have run before. A reward offered on day 40
    // stores 41 even if midnight passes while the panel is open.
    Store::SetInt(kNextDayKey, _Today + 1);
    Store::SetInt(kCollectedDayKey, Store::GetInt(kCollectedDayKey) + 1);
    // The state stays DailyReward and otherCanvas stays on until the success panel is confirmed,
    // so Escape still reaches CloseRewards.
    SetActive(successPanel, true);
    SetActive(rewardsPanel, false);
    SetActive(mainCanvas, true);
}

void MainMenuManager::CloseRewards() {
    // After the collection the back key confirms it; before, it puts the calendar away and the
    // reward stays due for the next opening.
    if (Image* done = successPanel.Get(); done && done->gameObject().activeSelf()) {
        RewardsCollected();
        return;
    }
    ButtonClickSound();
    // Nothing is written to the store here, which is what leaves the reward due.
    SetActive(rewardsPanel, false);
    SetActive(otherCanvas, false);
    SetActive(mainCanvas, true);
    currentMenuState = MenuState::MainMenu;
}

// Called before the success panel is switched on, so the panel appears with the new amount already
// in place.
void MainMenuManager::ShowRewardText(int coins) {
    Image* panel = successPanel.Get();
    if (Text* message = panel ? panel->gameObject().GetComponentInChildren<Text>(true) : nullptr)
        message->text = "You Got " + std::to_string(coins) + " Coins.";
}

// The last step after a collection; CollectReward has already brought the main canvas back, so
// only the shared canvas and its panel are put away.
void MainMenuManager::RewardsCollected() {
    SetActive(successPanel, false);
    SetActive(otherCanvas, false);
    currentMenuState = MenuState::MainMenu;
}

void MainMenuManager::ButtonClickSound() { PlayClickSound(gameObject(), ButonClick, kClickVolume); }

}  // namespace mf
