/*
 * Opens a door through its DoorManager when a body with a listed tag enters, and for cutscene tags
 * also records the door in the level controller.
 */
#include "tasks/DoorAction.h"

#include "core/GameManager.h"
#include "tasks/DoorManager.h"

namespace mf {

void DoorAction::Describe(Schema<DoorAction>& s) {
    s.Field("DoorBase", &DoorAction::DoorBase).Field("open", &DoorAction::open);
}

void DoorAction::OnDoorOpen() {
    GameObject* base = DoorBase.Get();
    if (!base) return;
    // Runs on each matching entry, even at an open door; DoorManager keeps the sound from
    // repeating.
    if (auto* manager = base->GetComponent<DoorManager>()) manager->Open(open);
}

void DoorAction::OnTriggerEnter(GameObject& other) {
    if (other.CompareTag("Player") || other.CompareTag("AI_Bot") || other.CompareTag("AI_Bot_Player") ||
        other.CompareTag("Walker"))
        OnDoorOpen();
    if (other.CompareTag("CutsceneCamera") || other.CompareTag("MiddleScene")) {
        OnDoorOpen();
        GameManager* controller = GameManager::Instance.Get();
        GameObject* base = DoorBase.Get();
        DoorManager* manager = base ? base->GetComponent<DoorManager>() : nullptr;
        if (controller && manager) {
            controller->openDoor = true;
            controller->openedDoor = manager->Door;
        }
    }
}

}  // namespace mf
