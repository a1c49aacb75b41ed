#pragma once
// The main menu: play, settings, exit, rating and more-games links, and the seven-day reward
// calendar offered when the menu opens on a new day. One menu state decides what the back key
// does.
#include <vector>

#include "platform/Component.h"
#include "platform/audio/AudioClip.h"
#include "platform/ui/Ui.h"

namespace mf {

// What is open in the menu. The back key follows it.
enum class MenuState : int { MainMenu = 0, Setting = 1, Exit = 2, DailyReward = 4 };

class MainMenuManager : public Component {
public:
    static constexpr const char* kCollectedDayKey = "CollectedDay";
    static constexpr const char* kNextDayKey = "NextDay";

    // The main menu of the current scene; set before the first frame.
    static inline Ref<MainMenuManager> Instance;

    int t_Coins = 0;  // the coin count shown, refreshed each frame from "PlayerCoins"
    Ref<Image> coinsBar;
    Ref<Text> coinsText;
    Ref<Canvas> mainCanvas;   // the main buttons; carries a canvas group
    Ref<Canvas> otherCanvas;  // behind every panel
    Ref<Canvas> loadingAfterMenu;
    Ref<Image> exitPanel;
    Ref<Image> settingPanel;
    Ref<Image> rewardsPanel;
    Ref<Image> successPanel;                    // its text label receives the reward message
    std::vector<Ref<Button>> dayRewardButton;   // one per reward day; each highlights by its animator
    std::vector<Ref<Image>> dayRewardObtained;  // one overlay per reward day, same order
    AudioClip ButonClick;
    Ref<GameObject> promo;  // the promotion banner, shown with the settings and exit panels

    static void Describe(Schema<MainMenuManager>& s);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void PlayLevel();
    void RateUS();
    void MoreGame();
    void ShowExit();
    void NOExit();
    void YesExit();
    void ShowSetting();
    void HideSetting();
    void MainCanvasInteractableOn();
    void MainCanvasInteractableOff();
    void ShowTarget(Ref<GameObject> target);
    void HideTarget(Ref<GameObject> target);
    void RewardsCheck();
    void CollectReward(int dayToGet);
    void RewardsCollected();
    // The collected-reward box's message, for the day's coins (doubled after the video).
    void ShowRewardText(int coins);
    // The back key over the calendar or over its "You Got" box.
    void CloseRewards();
    void ButtonClickSound();

    // The coins of each reward day; any other day grants nothing.
    static int DayReward(int day);
    // Whether the reward is due today, given the stored first day of the next reward.
    static bool RewardDue(int today, int nextDay);

    MenuState currentState() const { return currentMenuState; }

private:
    void SetMainCanvasInteractable(bool on);

    MenuState currentMenuState = MenuState::MainMenu;
    int _Today = 0;
    int _NextDay = 0;
};

}  // namespace mf
