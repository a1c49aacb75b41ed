/*
 * Runs one checkpoint of a level chain from the moment a player or car enters its trigger. A
 * player gets the action button if there is one, otherwise the action starts at once, as it does
 * for a car. ActionFun then takes one of three ways: the slot machine sequence, the level end, or
 * the hand-over, at once or after a delay. The hand-over may first pass camera and minimap to
 * another character, and it holds back while a walker is still on its way.
 */
#include "tasks/CheckpointManager.h"

#include "core/GameManager.h"
#include "minigames/SlotMachine.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/Colliders.h"
#include "scenes/MainCamera.h"
#include "tasks/PositionFixer.h"

namespace mf {

void CheckpointManager::Describe(Schema<CheckpointManager>& s) {
    s.Base<Checkpoint>()
        .Field("trigger", &CheckpointManager::trigger)
        .Field("sound", &CheckpointManager::sound)
        .Field("wait", &CheckpointManager::wait)
        .Field("waitTime", &CheckpointManager::waitTime)
        .Field("playerChange", &CheckpointManager::playerChange)
        .Field("npc", &CheckpointManager::npc)
        .Field("walker", &CheckpointManager::walker)
        .Field("walker_Destination", &CheckpointManager::walker_Destination)
        .Field("game", &CheckpointManager::game)
        .Field("actionButton", &CheckpointManager::actionButton)
        .Field("actionImage", &CheckpointManager::actionImage)
        .Field("slotMachine", &CheckpointManager::slotMachine);
}

void CheckpointManager::OnTriggerEnter(GameObject& other) {
    if (TakePlayer(other)) {
        trigger = true;
        if (actionButton)
            OfferActionButton(actionButton, actionImage);
        else
            ActionFun();
    }
    if (other.CompareTag("Car")) ActionFun();
}

void CheckpointManager::OnTriggerExit(GameObject& other) {
    // Only the player walking out hides the button: a passing car must not take it from them.
    if (other.CompareTag("Player")) HideActionButton(actionButton);
}

void CheckpointManager::ActionFun() {
    if (!BeginAction()) return;
    HideActionButton(actionButton);
    OpeningSteps();
    // The game branch and the level end both return before the later Enable and Disable, so on
    // those checkpoints the item lists are switched only when sound is set.
    if (sound) {
        Enable();
        Disable();
    }
    if (game) {
        StartSequence(OnGame());
        return;
    }
    if (EndLevelIfLast()) return;
    Enable();
    Disable();
    if (wait) {
        // The name refers to the operation registered by the base class. The method is virtual, so
        // the delayed call still reaches this class's override.
        Invoke("OnNextCheckpoint", waitTime);
        return;
    }
    OnNextCheckpoint();
}

Sequence CheckpointManager::OnGame() {
    SlotMachine* machine = slotMachine ? slotMachine->GetComponent<SlotMachine>() : nullptr;
    if (!machine) {
        // Switching the view off with no machine to take over would leave the level stuck.
        LogError(DebugName() + ": the game checkpoint has no slot machine; the level ends here");
        CallStayinParking(DebugName());
        co_return;
    }
    // The checkpoint lives on through the wait below, so its volume is switched off first to keep
    // further bodies from entering it.
    if (auto* volume = gameObject().GetComponent<BoxCollider>()) volume->SetEnabled(false);
    ClearActionButton(actionButton);
    GameManager* manager = GameManager::Instance.Get();
    if (manager) {
        manager->HideMap();
        if (GameObject* player = manager->Player.Get())
            if (player->transform().childCount() > 0)
                player->transform().GetChild(0).gameObject().SetActive(false);
        if (Button* pause = manager->pause.Get()) pause->gameObject().SetActive(false);
        if (Camera* camera = manager->mainCamera.Get()) camera->gameObject().SetActive(false);
    }
    if (Camera* camera = machine->gameCamera.Get()) camera->gameObject().SetActive(true);
    co_await Wait(1.0);
    // The machine ends the level itself; the checkpoint never hands over.
    machine->LeverMove();
    // Destruction comes last because the sequence runs on this very component.
    Destroy(gameObject());
}

// Replaces the base version without calling ClosingSteps. A delayed call may come due when the
// object is already marked for destruction, and the first test keeps it from handing over twice.
void CheckpointManager::OnNextCheckpoint() {
    if (gameObject().IsDestroyRequested()) return;
    GameManager* manager = GameManager::Instance.Get();
    if (!playerControlsOff && manager) manager->PlayerControlsOn();
    if (playerChange && npc && manager) {
        if (Camera* camera = manager->mainCamera.Get())
            if (auto* follow = camera->gameObject().GetComponent<MainCamera>()) follow->target = npc;
        if (Image* map = manager->MiniMap.Get())
            if (auto* controller = map->gameObject().GetComponentInChildren<MinimapController>(true))
                controller->SetTarget(npc);
    }
    if (GameObject* destination = walker_Destination.Get()) {
        auto* fixer = destination->GetComponent<PositionFixer>();
        GameObject* followCamera =
            manager && manager->mainCamera ? &manager->mainCamera->gameObject() : nullptr;
        GameObject* reachCamera = fixer ? fixer->reachCamera.Get() : nullptr;
        // With a destination set, the hand-over needs the walker flag, a PositionFixer and its
        // reach flag together. Until then the reach camera is on, the main camera is off and this
        // checkpoint stays alive; on arrival the two swap.
        const bool arrived = walker && fixer && fixer->reach;
        if (followCamera) followCamera->SetActive(arrived);
        if (reachCamera) reachCamera->SetActive(!arrived);
        // The walker has not arrived: its fixer moves the level on when it does.
        if (!arrived) return;
    }
    FinishHandOver();
}

}  // namespace mf
