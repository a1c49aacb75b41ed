/*
 * Runs a conversation from the entry into its trigger to the hand-over to the next checkpoint or
 * the level's end. OnTriggerEnter hides parts of the play interface and calls Begin, which swaps
 * the cameras and lets Update work. Update drives the stops, and Action moves on to the next one
 * or, when Advance returns false, raises hideChat. Update turns that request into the HideDialogue
 * sequence, with ending_ keeping it to a single run; the sequence waits for the fade, hands over
 * and destroys the object.
 */
#include "scenes/Chat.h"

#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/physics/Colliders.h"
#include "scenes/myPath.h"
#include "tasks/Checkpoint.h"
#include "tasks/EnableDisable.h"

namespace mf {

// The quoted names are the keys of scene files and the operations of click bindings, so they must
// stay as they are when a member is renamed.
void Chat::Describe(Schema<Chat>& s) {
    s.Base<StopScene>()
        .Field("NextCheckPoint", &Chat::NextCheckPoint)
        .Field("chatCamera", &Chat::chatCamera)
        .Field("dialoguePanel", &Chat::dialoguePanel)
        .Field("dialogueText", &Chat::dialogueText)
        .Field("dialogueNext", &Chat::dialogueNext)
        .Field("playerControlsOff", &Chat::playerControlsOff)
        .Field("playerObject", &Chat::playerObject)
        .Field("positionSetter", &Chat::positionSetter)
        .Field("positionSet", &Chat::positionSet)
        .Operation("Action", &Chat::Action)
        .Operation("HideChat", &Chat::HideChat)
        .Operation("ShowButton", &Chat::ShowButton)
        .Check(&Chat::Checked);
}

GameObject* Chat::CameraObject() const {
    Camera* camera = chatCamera.Get();
    return camera ? &camera->gameObject() : nullptr;
}

GameObject* Chat::DialoguePanelObject() const {
    Image* panel = dialoguePanel.Get();
    return panel ? &panel->gameObject() : nullptr;
}

void Chat::SetLine(const std::string& line) {
    if (Text* text = dialogueText.Get()) text->text = line;
}

std::string Chat::Checked() const {
    // Without a path of its own (a camera outside the file checked, or a stand-in) there is
    // nothing to measure the stops against.
    const myPath* path = Path();
    // An empty string means nothing to report. The number of path points is the range the stops
    // are checked against.
    return path ? CheckStops(pausePoint, static_cast<int>(path->points.size())) : "";
}

// Only the first player or talker starts the chat. Anything else leaves entered_ false, so the
// player can still start it later. A player may also be moved to a set pose, while a talker's
// entry shows the canvas without its pause button.
void Chat::OnTriggerEnter(GameObject& other) {
    if (entered_) return;
    GameManager* manager = Manager();
    if (other.CompareTag("Player")) {
        // Must be set before PlacePlayer, which moves whatever playerObject refers to.
        playerObject = other;
        TakeOver();
        if (positionSetter) PlacePlayer();
        if (manager) {
            manager->PlayerControlsOff();
            manager->HideMap();
            manager->HideCoins();
        }
        Begin();
    } else if (other.CompareTag("Talker")) {
        TakeOver();
        if (manager) {
            manager->PlayerControlsOff();
            manager->HideMap();
            manager->ShowCanvas();
            if (Button* pause = manager->pause.Get()) {
                pause->gameObject().SetActive(false);
                // Remembered so that HideDialogue gives back only a button that this chat took
                // away.
                pauseHidden_ = true;
            }
            manager->HideCoins();
            // ShowCanvas brings the joystick back; the player must not walk off mid-chat.
            manager->PlayerControlsOff();
        }
        Begin();
    }
}

void Chat::TakeOver() {
    if (GameManager* manager = Manager()) manager->TriggerParticle = gameObject();
    switches::HideMarkers(gameObject());
}

void Chat::PlacePlayer() {
    GameObject* player = playerObject.Get();
    GameObject* pose = positionSetter.Get();
    if (!player || !pose) return;
    // Off and on again so the character controller takes the new pose instead of fighting it.
    player->SetActive(false);
    // The rotation is taken in any case, the position only with positionSet.
    player->transform().SetRotation(pose->transform().rotation());
    if (positionSet) player->transform().SetPosition(pose->transform().position());
    player->SetActive(true);
}

void Chat::Begin() {
    // From here Update runs and OnTriggerEnter returns at once, even when there is no box collider
    // to switch off below.
    entered_ = true;
    // The chat camera goes on before the follow camera goes off, so the swap has no moment with
    // both off.
    if (GameObject* camera = CameraObject()) camera->SetActive(true);
    if (GameManager* manager = Manager())
        if (Camera* follow = manager->mainCamera.Get()) follow->gameObject().SetActive(false);
    AimAtFirstStop();
    if (auto* box = gameObject().GetComponent<BoxCollider>()) box->SetEnabled(false);
}

void Chat::Update() {
    if (!entered_ || ending_) return;
    // Runs before the test below, so that a stop handled in this frame is taken into account.
    PauseHandling();
    // A path that ends away from every stop (or a chat without stops) ends the chat with it.
    if (!hideChat && CameraEnded() && !CameraPaused()) hideChat = true;
    // A request from Action, HideChat or the end of the path is used up here. ending_ then blocks
    // Update, so a second request cannot start a second closing sequence.
    if (hideChat) {
        hideChat = false;
        ending_ = true;
        StartSequence(HideDialogue());
    }
}

void Chat::ShowDialogue() {
    const PausePoint* stop = Current();
    if (!stop) return;
    if (GameObject* panel = DialoguePanelObject()) panel->SetActive(true);
    SetLine(stop->talkStatement);
    PlayStopClip(*stop);
    // The next button appears only after the stop's wait: with a waitTime of 2 it is switched on
    // two seconds after the line.
    Invoke("ShowButton", stop->waitTime);
}

void Chat::ShowButton() {
    if (Button* next = dialogueNext.Get()) next->gameObject().SetActive(true);
}

void Chat::Action() {
    if (ending_) return;
    // False from Advance means there is no further stop; the next Update then closes the chat.
    if (!Advance()) hideChat = true;
}

Sequence Chat::HideDialogue() {
    // Drops a ShowButton still waiting from ShowDialogue, which would bring the button back after
    // it is hidden below.
    CancelInvoke();
    if (GameObject* panel = DialoguePanelObject()) panel->SetActive(false);
    if (Button* next = dialogueNext.Get()) next->gameObject().SetActive(false);
    if (GameManager* manager = Manager()) manager->ImageFade();
    co_await Wait(kFadeWait);
    // Looked up again, because the manager may have gone during the wait.
    GameManager* manager = Manager();
    if (manager) {
        // playerControlsOff comes first: the controls stay off even when there is a successor. The
        // calls that bring the interface back are scheduled on the manager and not on this chat,
        // which is destroyed below.
        if (playerControlsOff) {
            manager->PlayerControlsOff();
        } else if (NextCheckPoint) {
            // A chat that ends the level leaves the interface to the success flight.
            manager->Invoke(&GameManager::PlayerControlsOn, 0.0f);
            manager->Invoke(&GameManager::ShowMap, 0.0f);
            manager->Invoke(&GameManager::ShowCoins, 0.0f);
        }
        // A talker's chat took the pause button away; the level goes on, so it comes back.
        if (pauseHidden_ && NextCheckPoint)
            if (Button* pause = manager->pause.Get()) pause->gameObject().SetActive(true);
    }
    // Without a successor the level ends and the follow camera is left off. Otherwise the follow
    // camera returns before the successor is switched on.
    if (!NextCheckPoint) {
        CallStayinParking(DebugName());
    } else {
        if (manager)
            if (Camera* follow = manager->mainCamera.Get()) follow->gameObject().SetActive(true);
        NextCheckPoint->SetActive(true);
    }
    if (GameObject* camera = CameraObject()) camera->SetActive(false);
    Destroy(gameObject());
}

}  // namespace mf
