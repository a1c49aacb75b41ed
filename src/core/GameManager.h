#pragma once
// The level controller of the play scene. Every other component of the scene reaches it through
// Instance. Before the first frame it reads the chosen level, places the player and starts the
// tutorial or the level; afterwards it owns the switchable interface groups that tasks, cutscenes
// and chats flip by name to take control from the player and give it back.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/Ui.h"

namespace mf {

class Animator;

// One level's scene switches, applied when the level starts. Empty entries are skipped.
struct OnOff {
    std::vector<Ref<GameObject>> enable;
    std::vector<Ref<GameObject>> disable;

    static void Describe(Schema<OnOff>& s) {
        s.Field("enable", &OnOff::enable).Field("disable", &OnOff::disable);
    }
};

class GameManager : public Component {
public:
    static inline Ref<GameManager> Instance;
    // Every per-level list holds this many entries; "Level" outside 0..kLevelCount-1 has no level.
    static constexpr int kLevelCount = 25;
    // Stored 0 when the player confirms the level's info box; a waiting OnOffDelay claims it with 1.
    static constexpr const char* kInfoBoxKey = "InfoBox";

    int LevelID = 0;  // the level being played, 0 to 24
    std::vector<Ref<GameObject>> level;
    std::vector<Ref<GameObject>> cutscene;  // empty entry: the level opens without a cutscene
    std::vector<Ref<GameObject>> playerSpawnPosition;
    std::vector<std::string> levelInfo;
    std::vector<OnOff> enableDisable;
    bool openDoor = false;
    Ref<GameObject> openedDoor;
    Ref<GameObject> sprint;
    Ref<GameObject> joystick;
    Ref<GameObject> Player;
    Ref<GameObject> TriggerParticle;
    Ref<Camera> mainCamera;
    Ref<Camera> successCamera;
    int totalCoins = 0;
    Ref<Image> coinsBar;
    Ref<Text> coinsText;
    Ref<Canvas> rateCanvas;
    Ref<Image> RateBox;
    Ref<Image> SuccessBox;
    Ref<Image> SuccessFinalBox;
    Ref<Image> FailedBox;
    Ref<Button> pause;
    Ref<Image> PauseBox;
    Ref<Image> InfoBox;
    Ref<Image> MiniMap;
    Ref<Image> FadeImage;
    Ref<Text> InfoText;
    Ref<Canvas> ButonsCanvas;
    Ref<Canvas> TutorialCanvas;
    std::vector<Ref<Image>> TutorialPanel;
    Ref<Image> panelNotification;
    AudioClip ButtonSound;

    static void Describe(Schema<GameManager>& s);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void PlayerControlsOn();
    void PlayerControlsOff();
    void GuiOn();
    void GuiOff();
    void ShowCoins();
    void HideCoins();
    void ShowMap();
    void HideMap();
    void CheckMap();
    void ShowCanvas();
    void HideCanvas();
    void AfterInfoScene();
    void LoadLevel();
    void PlayerPosiTion();
    void ShowInfoBox();
    void ShowInfo();
    void HideInfoBox();
    void InfoOK();
    void TutorialFun(int i);
    void OKNotification();
    void ImageFade();
    void f_FadeImageON();
    void f_FadeImageOff();
    void ButtonClickSound();
    // The dialogue panel's next button: advances the conversation entered last.
    void DialogueCheck();

    // The end of a level (LevelFinisher drives these).
    void OnWinCamera();
    void OffWinCamera();
    void LevelComplete();
    void LevelUP();
    // True once for the scene: the first caller ends the level, later callers are ignored.
    bool BeginFinish();
    bool MapShown() const;

    // The pause box and the result boxes.
    void Pause();
    void Resume();
    void Restart();
    void Home();
    void SuccessNext();
    void SuccessRestart();
    void ShowSuccessBox();
    void ShowFailedBox();
    void RateUs();
    void NoRate();
    void ShowAd();

    // The success reward, in coins.
    static constexpr int kSuccessCoins = 500;

    // False when "Level" held an index with no level: the scene then leaves for the selector.
    bool HasLevel() const { return LevelID >= 0 && LevelID < kLevelCount; }

private:
    Sequence FadeSequence();
    Sequence UnfadeSequence();
    CanvasGroup* FadeGroup() const;
    Animator* MapAnimator() const;
    MinimapController* MapController() const;
    bool ResultShowing() const;
    // The level's entry of a per-level list, or nullptr when the list is short or there is no level.
    template <class V>
    V* ThisLevels(std::vector<V>& list) {
        if (!HasLevel() || static_cast<std::size_t>(LevelID) >= list.size()) return nullptr;
        return &list[static_cast<std::size_t>(LevelID)];
    }

    std::string key = "Level";
    Ref<GameObject> Environment;
    bool finished_ = false;
    bool rewarded_ = false;
};

}  // namespace mf
