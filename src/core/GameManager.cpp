/*
 * Runs one level of the play scene from setup to its result boxes. Start turns the stored number
 * into LevelID, places the player and opens either the tutorial or the level; it leaves the
 * interface hidden, and InfoOK later shows it. The settings store carries state between methods
 * and scenes: the level, the coins, the tutorial mark, the claim on the info box, and what Pause
 * hid for Resume to restore. LevelFinisher ends the level through BeginFinish and delayed calls by
 * name, after which a result box leads to the next scene load.
 */
#include "core/GameManager.h"

#include <algorithm>

#include "ads/Ad_Manager.h"
#include "audio/MusicSetting.h"
#include "characters/PlayerSetting.h"
#include "core/LevelProgress.h"
#include "game/Coins.h"
#include "game/SetActive.h"
#include "platform/Analytics.h"
#include "platform/Clock.h"
#include "platform/DevMode.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/SettingsStore.h"
#include "platform/animation/Animator.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/ui/UiSystem.h"
#include "scenes/Chat.h"
#include "scenes/MainCamera.h"

namespace mf {
namespace {

constexpr int kLevelWithoutPlayerObstacle = 16;  // pupils of this level walk through the player
constexpr float kFadeStep = 0.05f;
// Twenty steps of 0.05 make 1.0 on paper; the extra step covers float rounding, and the clamps in
// the fades absorb any excess.
constexpr int kFadeSteps = 21;
constexpr double kFadeStepWait = 0.005;  // shorter than any frame: one step a frame
constexpr double kFadeHold = 1.0;
constexpr int kLastLevel = GameManager::kLevelCount - 1;
constexpr float kAdAfterSuccess = 1.0f;
constexpr float kClickVolume = 0.5f;

// Advertising is optional: a play scene started on its own has no ad manager.
Ad_Manager* Ads() { return Ad_Manager::Instance.Get(); }

// The keys end in "Off", so 1 means hidden and 0 means Resume shows the part again.
void StoreFlag(const char* key, bool hidden) { Store::SetInt(key, hidden ? 1 : 0); }

// An empty reference counts as inactive, so a scene without a given box behaves as if that box
// were closed.
template <class C>
bool IsActive(const Ref<C>& component) {
    C* c = component.Get();
    return c && c->gameObject().activeSelf();
}

}  // namespace

// The strings given to Invoke here and in LevelFinisher (ShowInfo, ShowAd, OffWinCamera,
// LevelComplete, ShowSuccessBox) match names in this table, so renaming an operation means
// changing both places. The finished_ and rewarded_ marks are left out of it as plain run-time
// state.
void GameManager::Describe(Schema<GameManager>& s) {
    s.Field("key", &GameManager::key)
        .Field("LevelID", &GameManager::LevelID)
        .Field("level", &GameManager::level)
        .Field("cutscene", &GameManager::cutscene)
        .Field("playerSpawnPosition", &GameManager::playerSpawnPosition)
        .Field("levelInfo", &GameManager::levelInfo)
        .Field("enableDisable", &GameManager::enableDisable)
        .Field("openDoor", &GameManager::openDoor)
        .Field("openedDoor", &GameManager::openedDoor)
        .Field("sprint", &GameManager::sprint)
        .Field("joystick", &GameManager::joystick)
        .Field("Player", &GameManager::Player)
        .Field("TriggerParticle", &GameManager::TriggerParticle)
        .Field("mainCamera", &GameManager::mainCamera)
        .Field("successCamera", &GameManager::successCamera)
        .Field("totalCoins", &GameManager::totalCoins)
        .Field("coinsBar", &GameManager::coinsBar)
        .Field("coinsText", &GameManager::coinsText)
        .Field("rateCanvas", &GameManager::rateCanvas)
        .Field("RateBox", &GameManager::RateBox)
        .Field("SuccessBox", &GameManager::SuccessBox)
        .Field("SuccessFinalBox", &GameManager::SuccessFinalBox)
        .Field("FailedBox", &GameManager::FailedBox)
        .Field("pause", &GameManager::pause)
        .Field("PauseBox", &GameManager::PauseBox)
        .Field("InfoBox", &GameManager::InfoBox)
        .Field("MiniMap", &GameManager::MiniMap)
        .Field("FadeImage", &GameManager::FadeImage)
        .Field("InfoText", &GameManager::InfoText)
        .Field("ButonsCanvas", &GameManager::ButonsCanvas)
        .Field("TutorialCanvas", &GameManager::TutorialCanvas)
        .Field("TutorialPanel", &GameManager::TutorialPanel)
        .Field("panelNotification", &GameManager::panelNotification)
        .Field("ButtonSound", &GameManager::ButtonSound)
        .Field("Environment", &GameManager::Environment)
        .Operation("PlayerControlsOn", &GameManager::PlayerControlsOn)
        .Operation("PlayerControlsOff", &GameManager::PlayerControlsOff)
        .Operation("GuiOn", &GameManager::GuiOn)
        .Operation("GuiOff", &GameManager::GuiOff)
        .Operation("ShowCoins", &GameManager::ShowCoins)
        .Operation("HideCoins", &GameManager::HideCoins)
        .Operation("ShowMap", &GameManager::ShowMap)
        .Operation("HideMap", &GameManager::HideMap)
        .Operation("CheckMap", &GameManager::CheckMap)
        .Operation("ShowCanvas", &GameManager::ShowCanvas)
        .Operation("HideCanvas", &GameManager::HideCanvas)
        .Operation("AfterInfoScene", &GameManager::AfterInfoScene)
        .Operation("LoadLevel", &GameManager::LoadLevel)
        .Operation("PlayerPosiTion", &GameManager::PlayerPosiTion)
        .Operation("ShowInfoBox", &GameManager::ShowInfoBox)
        .Operation("ShowInfo", &GameManager::ShowInfo)
        .Operation("HideInfoBox", &GameManager::HideInfoBox)
        .Operation("InfoOK", &GameManager::InfoOK)
        .Operation("TutorialFun", &GameManager::TutorialFun)
        .Operation("OKNotification", &GameManager::OKNotification)
        .Operation("ImageFade", &GameManager::ImageFade)
        .Operation("f_FadeImageON", &GameManager::f_FadeImageON)
        .Operation("f_FadeImageOff", &GameManager::f_FadeImageOff)
        .Operation("ButtonClickSound", &GameManager::ButtonClickSound)
        .Operation("OnWinCamera", &GameManager::OnWinCamera)
        .Operation("OffWinCamera", &GameManager::OffWinCamera)
        .Operation("LevelComplete", &GameManager::LevelComplete)
        .Operation("LevelUP", &GameManager::LevelUP)
        .Operation("Pause", &GameManager::Pause)
        .Operation("Resume", &GameManager::Resume)
        .Operation("Restart", &GameManager::Restart)
        .Operation("Home", &GameManager::Home)
        .Operation("SuccessNext", &GameManager::SuccessNext)
        .Operation("SuccessRestart", &GameManager::SuccessRestart)
        .Operation("ShowSuccessBox", &GameManager::ShowSuccessBox)
        .Operation("ShowFailedBox", &GameManager::ShowFailedBox)
        .Operation("RateUs", &GameManager::RateUs)
        .Operation("NoRate", &GameManager::NoRate)
        .Operation("ShowAd", &GameManager::ShowAd)
        .Operation("DialogueCheck", &GameManager::DialogueCheck);
}

void GameManager::Awake() { Instance = this; }

void GameManager::Start() {
    // Pause and ShowFailedBox stop time, so the level sets its own running speed instead of
    // relying on the scene before it.
    Time::SetTimeScale(1.0f);
    SetActive(Environment, true);
    // The stored number replaces whatever LevelID held; every per-level lookup below depends on
    // it, so it has to come first.
    LevelID = Store::GetInt(key);
    if (!HasLevel()) {
        // After the last level "Level" holds 25, and a damaged store can hold anything: there is
        // no level to set up, so the player picks one again.
        LogError("GameManager: \"" + key + "\" holds " + std::to_string(LevelID) +
                 ", which is no level (0 to " + std::to_string(kLevelCount - 1) +
                 "); going back to the level selector");
        HideCanvas();
        Scenes::Load("LevelSelector");
        return;
    }

    // PlayerSetting decides which character is played, overriding the Player reference. This must
    // precede the placing and the camera and minimap targets, which all use Player.
    if (PlayerSetting* setting = gameObject().GetComponent<PlayerSetting>()) Player = setting->activeplayer;
    if (!Player) LogWarning("GameManager: PlayerSetting names no active player");
    PlayerPosiTion();
    // Switched on only after the move, so the player first appears at the spawn point. Coming
    // after the level's enable and disable lists, it also wins over an entry there that turns the
    // player off.
    SetActive(Player, true);
    if (Camera* camera = mainCamera.Get())
        if (MainCamera* follow = camera->gameObject().GetComponent<MainCamera>()) follow->target = Player;
    if (MinimapController* map = MapController()) map->SetTarget(Player);

    // The tutorial runs while its mark is 0 and there is a canvas to show it on. Otherwise the
    // level loads at once, and only a level without a cutscene gets its info box from here.
    if (Store::GetInt("Tutorial") != 0 || !TutorialCanvas) {
        LoadLevel();
        Ref<GameObject>* opening = ThisLevels(cutscene);
        if (!opening || !*opening) ShowInfoBox();
    } else {
        SetActive(mainCamera, true);
        SetActive(TutorialCanvas, true);
    }
    // Both paths start with the interface hidden; ShowInfoBox only schedules the box, and InfoOK
    // brings the interface back.
    HideCanvas();
}

void GameManager::Update() {
    // Reading the store each frame keeps the label right whoever changes the balance, with no call
    // into this class.
    totalCoins = Store::GetInt(kPlayerCoinsKey);
    if (Text* label = coinsText.Get()) label->text = std::to_string(totalCoins);

    // The back key pauses and, pressed again, resumes (Pause refuses over a result box). A key
    // that pressed a bound button this frame has been used up and does not arrive here.
    // A player who switches to another program comes back to a paused game.
    if (Input::FocusLost() && !IsActive(PauseBox)) Pause();
    if (Input::GetKeyDown("Escape")) {
        if (IsActive(PauseBox))
            Resume();
        else
            Pause();
    }
    // Level designers' shortcuts; on a player's machine a stray key must not lose progress.
    if (DevMode::Enabled()) {
        if (Input::GetKey("L")) Scenes::Load("LevelSelector");
        // This wipes the whole store, including the level, the saved level, the coins and the
        // tutorial mark. LevelID keeps its value until the next Start.
        if (Input::GetKey("Delete")) Store::DeleteAll();
    }
}

void GameManager::OnDestroy() {
    // SuccessNext and SuccessRestart load a scene without hiding the banner that ShowSuccessBox
    // put up, so it is taken down here.
    if (Ad_Manager* ads = Ads()) ads->HideSuccessBanner();
    // Another controller may already have registered itself in Awake; only an own entry is
    // cleared.
    if (Instance.Get() == this) Instance.Reset();
}

void GameManager::OnWinCamera() {
    SetActive(successCamera, true);
    SetActive(mainCamera, false);
}

void GameManager::OffWinCamera() {
    SetActive(successCamera, false);
    SetActive(mainCamera, true);
}

void GameManager::LevelComplete() { LevelUP(); }

// Only the store moves on; LevelID stays on the level just won, and ShowSuccessBox and SuccessNext
// rely on that. Winning level 7 stores 8 while LevelID is still 7. Winning level 24 stores 25,
// which Start later rejects.
void GameManager::LevelUP() {
    if (LevelProgress* progress = gameObject().GetComponent<LevelProgress>())
        progress->UpdateLevel(key, LevelID);
    else
        LogError("GameManager: no LevelProgress on the level controller; the win is not saved");
}

bool GameManager::BeginFinish() {
    if (finished_) return false;
    finished_ = true;
    return true;
}

// The minimap is shown and hidden through its animator's bool, not by switching the object, so
// that bool is the state to ask for. Without an animator the map counts as hidden.
bool GameManager::MapShown() const {
    Animator* animator = MapAnimator();
    return animator && animator->GetBool("viewmap");
}

// The rating canvas belongs here because on rating levels it comes up in place of the success box.
bool GameManager::ResultShowing() const {
    return IsActive(SuccessBox) || IsActive(SuccessFinalBox) || IsActive(FailedBox) || IsActive(rateCanvas);
}

// Freezes the level and records which interface groups were showing. Each flag is stored before
// its group is hidden, since reading it afterwards would give "hidden" every time. A pause during
// a cutscene that took the controls away stores PlayerControlsOff as 1, and Resume then leaves
// them off.
void GameManager::Pause() {
    // A second pause would record the already hidden interface as the state to restore, and a
    // pause over a result box would let Resume unfreeze a lost level.
    if (IsActive(PauseBox) || ResultShowing()) return;
    ButtonClickSound();
    SetActive(PauseBox, true);
    // The pause box alone takes presses: the action button and a level's canvases lie frozen.
    if (Image* box = PauseBox.Get()) UiSystem::SetCurrentModal(&box->gameObject());
    if (Ad_Manager* ads = Ads()) ads->ShowSettingBanner();
    StoreFlag("ButonsCanvasOff", !IsActive(ButonsCanvas));
    GuiOff();
    StoreFlag("CoinsBarOff", !IsActive(coinsBar));
    HideCoins();
    StoreFlag("MapOff", !MapShown());
    HideMap();
    // The joystick speaks for the sprint button too, because the two are switched together. A
    // missing joystick is stored as off.
    StoreFlag("PlayerControlsOff", !(joystick && joystick->activeSelf()));
    PlayerControlsOff();
    Time::SetTimeScale(0.0f);
    if (Ad_Manager* ads = Ads()) ads->ShowInterstitial();
}

// Undoes Pause from the four stored flags, so it is meant to follow a Pause; called alone it would
// apply flags left by an earlier one.
void GameManager::Resume() {
    ButtonClickSound();
    if (Ad_Manager* ads = Ads()) ads->HideSettingBanner();
    SetActive(PauseBox, false);
    // Gives presses back to the rest of the interface, which Pause had shut out in favour of the
    // pause box.
    UiSystem::SetCurrentModal(nullptr);
    if (Store::GetInt("ButonsCanvasOff") != 0)
        GuiOff();
    else
        GuiOn();
    if (Store::GetInt("CoinsBarOff") != 0)
        HideCoins();
    else
        ShowCoins();
    if (Store::GetInt("MapOff") != 0)
        HideMap();
    else
        ShowMap();
    // With the player hidden the controls simply stay off, as Pause left them; ShowCanvas can turn
    // them on once the player is active again.
    if (GameObject* player = Player.Get(); player && player->activeSelf()) {
        if (Store::GetInt("PlayerControlsOff") != 0)
            PlayerControlsOff();
        else
            PlayerControlsOn();
    }
    Time::SetTimeScale(1.0f);
}

// The new scene's Start reads the level from the store. Neither a pause nor a loss changes that
// number, so the same level begins again.
void GameManager::Restart() {
    ButtonClickSound();
    // The menus run on real time too; a frozen pause must not follow the player out.
    Time::SetTimeScale(1.0f);
    Scenes::Load("MainScene");
}

void GameManager::Home() {
    ButtonClickSound();
    if (Ad_Manager* ads = Ads()) ads->ShowInterstitial();
    Time::SetTimeScale(1.0f);
    Scenes::Load("MainMenu");
}

// LevelComplete has already stored the next level, so this only picks the scene by the level just
// won: 0 to 23 go to Loading, 24 goes to Splash. A LevelID outside the range does nothing.
void GameManager::SuccessNext() {
    if (LevelID >= 0 && LevelID < kLastLevel) {
        Time::SetTimeScale(1.0f);
        Scenes::Load("Loading");
    } else if (LevelID == kLastLevel) {
        Time::SetTimeScale(1.0f);
        Scenes::Load("Splash");
    }
}

// Takes the stored level back by one so that the won level is played again. UpdateLevel adds 1 to
// what it gets, so for level 7 it receives 6 and stores 7. The saved level stays at 8, because it
// is never lowered.
void GameManager::SuccessRestart() {
    if (LevelProgress* progress = gameObject().GetComponent<LevelProgress>())
        progress->UpdateLevel(key, LevelID - 1);
    ButtonClickSound();
    Time::SetTimeScale(1.0f);
    Scenes::Load("MainScene");
}

void GameManager::ShowSuccessBox() {
    if (Ad_Manager* ads = Ads()) ads->ShowSuccessBanner();
    // The last level, 24, has its own box, as no level follows it.
    SetActive(LevelID == kLastLevel ? SuccessFinalBox : SuccessBox, true);
    HideCanvas();
    // One reward per win, however many ways lead to the box. The store, not last frame's copy,
    // is the balance: coins earned in this very frame are not lost.
    if (!rewarded_) {
        rewarded_ = true;
        AddCoins(kSuccessCoins);
    }
    Invoke("ShowAd", kAdAfterSuccess);
}

void GameManager::ShowAd() {
    if (Ad_Manager* ads = Ads()) ads->ShowInterstitial();
}

// Time stays stopped until Restart or Home sets it running. Pause refuses while this box is up, so
// Resume cannot be reached through it.
void GameManager::ShowFailedBox() {
    SetActive(FailedBox, true);
    HideCanvas();
    Time::SetTimeScale(0.0f);
}

void GameManager::RateUs() {
    ButtonClickSound();
    SetActive(RateBox, false);
    if (Ad_Manager* ads = Ads()) ads->RateUs();
}

void GameManager::NoRate() {
    ButtonClickSound();
    SetActive(RateBox, false);
}

void GameManager::PlayerControlsOn() {
    SetActive(joystick, true);
    SetActive(sprint, true);
}

void GameManager::PlayerControlsOff() {
    SetActive(joystick, false);
    SetActive(sprint, false);
}

void GameManager::GuiOn() { SetActive(ButonsCanvas, true); }
void GameManager::GuiOff() { SetActive(ButonsCanvas, false); }
void GameManager::ShowCoins() { SetActive(coinsBar, true); }
void GameManager::HideCoins() { SetActive(coinsBar, false); }

// Does nothing when the minimap or its animator is missing, and so does HideMap.
void GameManager::ShowMap() {
    if (Animator* animator = MapAnimator()) animator->SetBool("viewmap", true);
}

void GameManager::HideMap() {
    if (Animator* animator = MapAnimator()) animator->SetBool("viewmap", false);
}

// Only writes the minimap's state to the debug log; nothing is changed.
void GameManager::CheckMap() {
    if (Animator* animator = MapAnimator())
        LogDebug(std::string("GameManager: the minimap is ") +
                 (animator->GetBool("viewmap") ? "shown" : "hidden"));
}

// The minimap is not part of this group: InfoOK and OKNotification call ShowMap themselves, and
// LevelFinisher calls HideMap next to HideCanvas.
void GameManager::ShowCanvas() {
    GuiOn();
    ShowCoins();
    // A cutscene that hid the player keeps the controls hidden until it hands the player back.
    if (GameObject* player = Player.Get(); player && player->activeSelf()) PlayerControlsOn();
}

void GameManager::HideCanvas() {
    GuiOff();
    HideCoins();
    PlayerControlsOff();
}

void GameManager::AfterInfoScene() { ShowCanvas(); }

// Switches on this level's root and turns no other root off, so the other levels' roots must
// already be inactive in the scene. A list too short for the level leaves the scene or the text as
// it was.
void GameManager::LoadLevel() {
    if (Ref<GameObject>* root = ThisLevels(level)) SetActive(*root, true);
    if (std::string* info = ThisLevels(levelInfo))
        if (Text* label = InfoText.Get()) label->text = *info;
}

// Besides moving the player, this applies the level's scene switches and the obstacle exception,
// so calling it again repeats all three. Without a player or a spawn point the move is skipped but
// the switches still run.
void GameManager::PlayerPosiTion() {
    GameObject* player = Player.Get();
    if (Ref<GameObject>* spawnRef = ThisLevels(playerSpawnPosition)) {
        GameObject* spawn = spawnRef->Get();
        if (player && spawn) {
            player->transform().SetPosition(spawn->transform().position());
            player->transform().SetRotation(spawn->transform().rotation());
        }
    }
    if (OnOff* switches = ThisLevels(enableDisable)) {
        // Enabling comes first, so an object named in both lists ends up off.
        for (const Ref<GameObject>& on : switches->enable) SetActive(on, true);
        for (const Ref<GameObject>& off : switches->disable) SetActive(off, false);
    }
    if (LevelID == kLevelWithoutPlayerObstacle && player)
        if (NavMeshObstacle* obstacle = player->GetComponent<NavMeshObstacle>()) obstacle->SetEnabled(false);
}

void GameManager::ShowInfoBox() {
    // Closes the door still recorded in openedDoor and drops the reference, so a later call leaves
    // that door alone. While openDoor is true the door is not touched.
    if (!openDoor && openedDoor) {
        if (Animator* door = openedDoor->GetComponent<Animator>()) door->SetBool("open", false);
        openDoor = false;
        openedDoor.Reset();
    }
    // Start does not switch this camera on when it skips the tutorial, and TutorialFun switches it
    // off at the end, so it is needed here.
    SetActive(mainCamera, true);
    // The level's delayed switches wait for this box's OK, which stores 0 again; without this
    // they would take the 0 left by the last level (or a fresh store) and run before the OK.
    Store::SetInt(kInfoBoxKey, 1);
    Invoke("ShowInfo", 0.5f);
}

void GameManager::ShowInfo() { SetActive(InfoBox, true); }
void GameManager::HideInfoBox() { SetActive(InfoBox, false); }

// The player's confirmation is what starts play: the interface and the minimap appear, then the
// stored 0 releases the waiting switches. The event is logged here, so a level left at its info
// box sends no level_start.
void GameManager::InfoOK() {
    ButtonClickSound();
    HideInfoBox();
    ShowCanvas();
    ShowMap();
    Store::SetInt(kInfoBoxKey, 0);
    Analytics::LogEvent("level_start", "level_index", LevelID);
}

// Here i is the page to show, and the page count n means the tutorial is done. With n = 4, 0 shows
// the first page, 3 shows the last and hides page 2, and 4 hides page 3 and opens the level.
// Anything below 0 or above 4 only clicks.
void GameManager::TutorialFun(int i) {
    ButtonClickSound();
    const int n = TutorialCanvas ? static_cast<int>(TutorialCanvas->gameObject().ChildCount())
                                 : static_cast<int>(TutorialPanel.size());
    // The count can come from the canvas's children and differ from the list's size, so an index
    // outside the list gives no image. This also covers page(-1) when the first page opens.
    auto page = [this](int index) -> Image* {
        if (index < 0 || static_cast<std::size_t>(index) >= TutorialPanel.size()) return nullptr;
        return TutorialPanel[static_cast<std::size_t>(index)].Get();
    };
    auto show = [](Image* image, bool on) {
        if (image) image->gameObject().SetActive(on);
    };
    if (i < 0 || i > n) return;
    if (i < n) {
        show(page(i), true);
        show(page(i - 1), false);
        return;
    }
    show(page(i - 1), false);
    SetActive(mainCamera, false);
    LoadLevel();
    // Stored only after the last page, so a player who leaves halfway gets the tutorial again.
    Store::SetInt("Tutorial", 1);
    // The level's cutscene takes over from here; a level without one would leave the player
    // facing an empty screen, so it gets its camera and info box now.
    Ref<GameObject>* opening = ThisLevels(cutscene);
    if (!opening || !*opening) ShowInfoBox();
}

// Closes the notification and gives control back before switching on TriggerParticle, the object
// in which DialogueCheck looks for its Chat.
void GameManager::OKNotification() {
    ButtonClickSound();
    SetActive(panelNotification, false);
    ShowCanvas();
    ShowMap();
    SetActive(TriggerParticle, true);
}

void GameManager::ImageFade() {
    if (!isActiveAndEnabled()) return;  // a sequence cannot run on an inactive object
    StartSequence(FadeSequence());
}

// Darkens in 21 steps, holds for a second, then runs the way back as part of the same sequence. At
// 60 frames a second that is about 0.35 + 1 + 0.35 = 1.7 seconds. The group is looked up anew at
// each step, since the image may go away while the sequence waits.
Sequence GameManager::FadeSequence() {
    SetActive(FadeImage, true);
    if (CanvasGroup* group = FadeGroup()) group->alpha = 0.0f;
    for (int step = 0; step < kFadeSteps; ++step) {
        if (CanvasGroup* group = FadeGroup()) group->alpha = std::min(1.0f, group->alpha + kFadeStep);
        co_await Wait(kFadeStepWait);
    }
    co_await Wait(kFadeHold);
    co_await UnfadeSequence();
}

// Starts from full alpha whatever the image showed before, and switches the image off at the end
// so that no transparent image stays active.
Sequence GameManager::UnfadeSequence() {
    SetActive(FadeImage, true);
    if (CanvasGroup* group = FadeGroup()) group->alpha = 1.0f;
    for (int step = 0; step < kFadeSteps; ++step) {
        if (CanvasGroup* group = FadeGroup()) group->alpha = std::max(0.0f, group->alpha - kFadeStep);
        co_await Wait(kFadeStepWait);
    }
    SetActive(FadeImage, false);
}

// Sets the covered state at once, without the steps; f_FadeImageOff is its opposite.
void GameManager::f_FadeImageON() {
    SetActive(FadeImage, true);
    if (CanvasGroup* group = FadeGroup()) group->alpha = 1.0f;
}

void GameManager::f_FadeImageOff() {
    SetActive(FadeImage, false);
    if (CanvasGroup* group = FadeGroup()) group->alpha = 0.0f;
}

void GameManager::DialogueCheck() {
    ButtonClickSound();
    // The conversation may be gone already (a late press during its fade) or be no chat at all.
    GameObject* talk = TriggerParticle.Get();
    Chat* chat = talk && !talk->IsDestroyRequested() ? talk->GetComponent<Chat>() : nullptr;
    if (!chat) return;
    // Hidden before Action runs, so whatever Action does with the button afterwards stands.
    if (Button* next = chat->dialogueNext.Get()) next->gameObject().SetActive(false);
    chat->Action();
}

void GameManager::ButtonClickSound() { PlayClickSound(gameObject(), ButtonSound, kClickVolume); }

// Null when the image or its group is missing; the fades then keep their timing but change no
// alpha.
CanvasGroup* GameManager::FadeGroup() const {
    Image* image = FadeImage.Get();
    return image ? image->gameObject().GetComponent<CanvasGroup>() : nullptr;
}

Animator* GameManager::MapAnimator() const {
    Image* map = MiniMap.Get();
    return map ? map->gameObject().GetComponent<Animator>() : nullptr;
}

// A controller below the minimap image is preferred; the search through the scene is the fallback.
// Start skips the target when neither finds one.
MinimapController* GameManager::MapController() const {
    if (Image* map = MiniMap.Get())
        if (auto* own = map->gameObject().GetComponentInChildren<MinimapController>(true)) return own;
    Engine* engine = Engine::Current();
    return engine ? engine->FindObjectOfType<MinimapController>() : nullptr;
}

}  // namespace mf
