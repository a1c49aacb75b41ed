#include "tasks/CheckpointManager.h"

#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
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
        Invoke("OnNextCheckpoint", waitTime);
        return;
    }
    OnNextCheckpoint();
}

Sequence CheckpointManager::OnGame() {
    LogWarning(DebugName() + ": the slot machine is not in this build; handing over instead");
    co_await Wait(1.0);
    OnNextCheckpoint();
}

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
        const bool arrived = walker && fixer && fixer->reach;
        if (followCamera) followCamera->SetActive(arrived);
        if (reachCamera) reachCamera->SetActive(!arrived);
        // The walker has not arrived: its fixer moves the level on when it does.
        if (!arrived) return;
    }
    FinishHandOver();
}

}  // namespace mf
