/*
 * Plays a timed film in place of the game: Start hides the interface, the player and the follow
 * camera, and an ending sequence hands over to what comes next. Without stops, NoPauseScene both
 * counts the time and ends the film. With stops, Counter only adds to elapsedTime, while Update
 * watches it and starts HideDialogue. ShowSkipScene sets skipping, which stops the counting loops
 * and Update, and leaves the ending to SkipScene. Each ending waits for the fade before it changes
 * the scene and requests this object's destruction.
 */
#include "scenes/CutScene.h"

#include "core/GameManager.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "tasks/Checkpoint.h"
#include "tasks/EnableDisable.h"

namespace mf {
namespace {

// Ignores null, so the result of a lookup can be passed without a test.
void SetObjectActive(GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

// Switches the object that carries the component, not the component alone.
template <class T>
void SetActive(const Ref<T>& ref, bool active) {
    if (T* c = ref.Get()) c->gameObject().SetActive(active);
}

}  // namespace

// elapsedTime is a field as well and Start does not reset it: a film with elapsedTime 2 and
// sceneTime 5 has 3 seconds left to run.
void CutScene::Describe(Schema<CutScene>& s) {
    s.Base<StopScene>()
        .Field("elapsedTime", &CutScene::elapsedTime)
        .Field("skipping", &CutScene::skipping)
        .Field("cutSceneCamera", &CutScene::cutSceneCamera)
        .Field("cameraLookAt", &CutScene::cameraLookAt)
        .Field("sceneTime", &CutScene::sceneTime)
        .Field("middleScene", &CutScene::middleScene)
        .Field("uiOn", &CutScene::uiOn)
        .Field("playerOn", &CutScene::playerOn)
        .Field("showInfo", &CutScene::showInfo)
        .Field("levelFinish", &CutScene::levelFinish)
        .Field("skip", &CutScene::skip)
        .Field("playerOff", &CutScene::playerOff)
        .Field("objectToOn", &CutScene::objectToOn)
        .Field("mergeScene", &CutScene::mergeScene)
        .Field("mergedScene", &CutScene::mergedScene)
        .Field("cutscenePanel", &CutScene::cutscenePanel)
        .Field("cutsceneDialoguePanel", &CutScene::cutsceneDialoguePanel)
        .Field("cutsceneDialogueText", &CutScene::cutsceneDialogueText)
        .Field("EnableSt", &CutScene::EnableSt)
        .Field("DisableSt", &CutScene::DisableSt)
        .Field("EnableEnd", &CutScene::EnableEnd)
        .Field("DisableEnd", &CutScene::DisableEnd)
        .Operation("Action", &CutScene::Action)
        .Operation("EnableStart", &CutScene::EnableStart)
        .Operation("DisableStart", &CutScene::DisableStart)
        .Operation("EnableLast", &CutScene::EnableLast)
        .Operation("DisableLast", &CutScene::DisableLast)
        .Operation("ShowSkipScene", &CutScene::ShowSkipScene);
}

GameObject* CutScene::CameraObject() const {
    Camera* camera = cutSceneCamera.Get();
    return camera ? &camera->gameObject() : nullptr;
}

GameObject* CutScene::DialoguePanelObject() const {
    Image* panel = cutsceneDialoguePanel.Get();
    return panel ? &panel->gameObject() : nullptr;
}

void CutScene::SetLine(const std::string& line) {
    if (Text* text = cutsceneDialogueText.Get()) text->text = line;
}

void CutScene::BindSkip() {
    Button* button = skip.Get();
    if (!button) return;
    button->gameObject().SetActive(true);
    // The handle reads empty once this cutscene is gone, so a late press reaches nobody.
    Ref<CutScene> self(this);
    // The listener stays on the button after the film. A button shared by several films gathers
    // one from each, and those whose scene is gone do nothing.
    button->onClick.AddListener([self] {
        if (CutScene* scene = self.Get()) scene->ShowSkipScene();
    });
}

void CutScene::Start() {
    GameManager* manager = Manager();
    if (manager) {
        manager->HideMap();
        // HideCanvas: the buttons, the coins and the joystick, which a middle scene would
        // otherwise leave up over the film while the player is away.
        manager->HideCanvas();
    }
    BindSkip();
    // The film camera goes on before the follow camera goes off, so the swap leaves no gap without
    // a camera.
    SetObjectActive(CameraObject(), true);
    if (manager) {
        SetObjectActive(manager->Player.Get(), false);
        SetActive(manager->mainCamera, false);
    }
    SetActive(cutscenePanel, true);
    // Closed and emptied so that an old line does not show before the first stop.
    SetObjectActive(DialoguePanelObject(), false);
    SetLine("");
    // NoPauseScene calls EnableStart and DisableStart itself, after the opening fade of a middle
    // scene, so this branch returns before the calls below.
    if (pausePoint.empty()) {
        StartSequence(NoPauseScene());
        return;
    }
    StartSequence(Counter());
    EnableStart();
    DisableStart();
    AimAtFirstStop();
}

void CutScene::Update() {
    if (skipping) return;
    // Placed above the test for stops, so the camera follows its aim in films without stops too.
    if (GameObject* aim = cameraLookAt.Get())
        if (GameObject* camera = CameraObject()) camera->transform().LookAt(aim->transform().position());
    // Without stops NoPauseScene ends the film; going on would start HideDialogue as a second
    // ending.
    if (pausePoint.empty()) return;
    PauseHandling();
    // A camera that came to its stop in the very frame the time ran out still plays that stop.
    const bool waitingAtAStop = CameraPaused() && !StopsUsedUp();
    // With a sceneTime of 10, the first frame at 10 or more ends the film, unless the camera is
    // held at a stop still to be played. hideChat makes this happen once, as the time stays past
    // the limit during the fade.
    if (elapsedTime >= sceneTime && !hideChat && !waitingAtAStop) {
        hideChat = true;
        StartSequence(HideDialogue());
    }
}

void CutScene::ShowDialogue() {
    const PausePoint* stop = Current();
    if (!stop) return;
    SetObjectActive(DialoguePanelObject(), true);
    SetLine(stop->talkStatement);
    PlayStopClip(*stop);
    // No button is involved: a stop with a waitTime of 3 moves on by itself after three seconds.
    Invoke("Action", stop->waitTime);
}

void CutScene::Action() {
    if (skipping) return;
    // The result is not needed, because the end of the film depends on its time and is decided in
    // Update.
    Advance();
}

void CutScene::EnableStart() { switches::SetAllActive(EnableSt, true); }
void CutScene::DisableStart() { switches::SetAllActive(DisableSt, false); }

// playerOn comes first; playerOff counts only without it and switches on objectToOn instead of the
// player. With neither, only the EnableEnd list is switched on.
void CutScene::EnableLast() {
    GameManager* manager = Manager();
    if (playerOn) {
        if (manager) SetObjectActive(manager->Player.Get(), true);
    } else if (playerOff) {
        SetObjectActive(objectToOn.Get(), true);
    }
    switches::SetAllActive(EnableEnd, true);
}

void CutScene::DisableLast() { switches::SetAllActive(DisableEnd, false); }

void CutScene::ShowSkipScene() {
    // A second press during the fade, or a press once the film is already ending, does nothing.
    if (Ending() || gameObject().IsDestroyRequested()) return;
    // Set before the sequence starts, so that Update, Action and the counting loops see it from
    // here on.
    skipping = true;
    StartSequence(SkipScene());
}

void CutScene::HideOverlay() {
    SetActive(cutscenePanel, false);
    SetActive(skip, false);
}

void CutScene::UiBack() const {
    if (!uiOn) return;
    if (GameManager* manager = Manager()) {
        manager->ShowMap();
        // The controls come back too, but only with a player to steer (EnableLast ran first).
        manager->ShowCanvas();
    }
}

// Empties this level's slot in the manager's list. A LevelID that is negative or past the end
// changes nothing: with 3 entries, 0 to 2 are valid and 3 is ignored.
void CutScene::ClearLevelEntry() const {
    GameManager* manager = Manager();
    if (!manager || manager->LevelID < 0) return;
    const auto index = static_cast<std::size_t>(manager->LevelID);
    if (index < manager->cutscene.size()) manager->cutscene[index].Reset();
}

Sequence CutScene::NoPauseScene() {
    GameManager* manager = Manager();
    // A middle scene cuts into running play, so its start switches wait until the fade has had its
    // time.
    if (middleScene) {
        if (manager) manager->ImageFade();
        co_await Wait(kFadeWait);
    }
    EnableStart();
    DisableStart();
    // Time is added after each frame: with a sceneTime of 1 and frames of 0.25 seconds, the loop
    // ends after four. A skip ends it early.
    while (elapsedTime < sceneTime && !skipping) {
        co_await EndOfFrame();
        elapsedTime += Time::deltaTime();
    }
    // A skip brings its own ending; two endings would fade twice and hand over twice.
    if (skipping) co_return;
    // Marks the ending as begun before the fade, as Update does for a film with stops.
    hideChat = true;
    if ((manager = Manager())) manager->ImageFade();
    co_await Wait(kFadeWait);
    manager = Manager();
    // A merged film leaves the overlay and the interface as they are for mergedScene, and keeps
    // the level's cutscene entry.
    if (mergeScene) {
        EnableLast();
        DisableLast();
        SetObjectActive(mergedScene.Get(), true);
        Destroy(gameObject());
        co_return;
    }
    HideOverlay();
    // One of three: the info box comes before the level's end, and the main camera returns only
    // when neither is set.
    if (showInfo) {
        if (manager) manager->ShowInfoBox();
    } else if (levelFinish) {
        CallStayinParking(DebugName());
    } else if (manager) {
        SetActive(manager->mainCamera, true);
    }
    EnableLast();
    DisableLast();
    UiBack();
    Destroy(gameObject());
    ClearLevelEntry();
}

// Only counts; the ending is left to Update. Time under pauseCamera is not added, so a 10 second
// film held for 3 seconds lasts about 13.
Sequence CutScene::Counter() {
    while (elapsedTime < sceneTime && !skipping) {
        co_await EndOfFrame();
        if (!pauseCamera) elapsedTime += Time::deltaTime();
    }
}

Sequence CutScene::HideDialogue() {
    SetObjectActive(DialoguePanelObject(), false);
    if (GameManager* manager = Manager()) manager->ImageFade();
    co_await Wait(kFadeWait);
    // If a skip has taken over during the fade, SkipScene does the handing over.
    if (skipping) co_return;
    EnableLast();
    DisableLast();
    HideOverlay();
    if (mergeScene) {
        SetObjectActive(mergedScene.Get(), true);
    } else {
        GameManager* manager = Manager();
        // The info box does not rule out what follows: the level's end or the main camera comes
        // after it, unlike in NoPauseScene.
        if (showInfo && manager) manager->ShowInfoBox();
        UiBack();
        if (levelFinish)
            CallStayinParking(DebugName());
        else if (manager)
            SetActive(manager->mainCamera, true);
        ClearLevelEntry();
    }
    Destroy(gameObject());
}

Sequence CutScene::SkipScene() {
    if (GameManager* manager = Manager()) manager->ImageFade();
    // Drops the Action still waiting from ShowDialogue, so that it does not fire during the fade.
    CancelInvoke();
    co_await Wait(kFadeWait);
    // Fetched after the wait, since the manager seen before the fade may be gone.
    GameManager* manager = Manager();
    if (manager) manager->openDoor = false;
    SetObjectActive(CameraObject(), false);
    SetObjectActive(DialoguePanelObject(), false);
    SetLine("");
    HideOverlay();
    // The first that applies wins: info box, merged scene, level's end, then the main camera.
    if (showInfo) {
        if (manager) manager->ShowInfoBox();
    } else if (mergeScene) {
        SetObjectActive(mergedScene.Get(), true);
    } else if (levelFinish) {
        CallStayinParking(DebugName());
    } else if (manager) {
        // Nothing else would bring a camera back.
        SetActive(manager->mainCamera, true);
    }
    // Run for each of the branches above, so the end switches are set after a skip just as after a
    // film played to its end.
    EnableLast();
    DisableLast();
    UiBack();
    Destroy(gameObject());
    ClearLevelEntry();
}

}  // namespace mf
