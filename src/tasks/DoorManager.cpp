/*
 * Opens and shuts a door and switches rooms as bodies pass through it. Open turns on the doorway
 * trigger, whose enter and exit events keep the list of passers. Each listed passer's exit
 * schedules OnDoorClose, which acts only on an open door with an empty doorway and then turns the
 * trigger off again.
 */
#include "tasks/DoorManager.h"

#include <algorithm>

#include "audio/TaskSounds.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Colliders.h"
#include "tasks/EnableDisable.h"

namespace mf {

namespace {
constexpr float kCloseDelay = 1.0f;

bool IsBot(const GameObject& o) {
    return o.CompareTag("AI_Bot") || o.CompareTag("AI_Bot_Player") || o.CompareTag("Walker");
}
}  // namespace

void DoorManager::Describe(Schema<DoorManager>& s) {
    s.Field("Door", &DoorManager::Door)
        .Field("OpenDoor", &DoorManager::OpenDoor)
        .Field("CloseDoor", &DoorManager::CloseDoor)
        .Field("OnObject", &DoorManager::OnObject)
        .Field("OffObject", &DoorManager::OffObject)
        .Operation("OnDoorClose", &DoorManager::OnDoorClose)
        .Operation("Enables", &DoorManager::Enables)
        .Operation("Disables", &DoorManager::Disables);
}

Animator* DoorManager::DoorAnimator() const {
    GameObject* door = Door.Get();
    return door ? door->GetComponent<Animator>() : nullptr;
}

void DoorManager::SetDoorway(bool on) {
    if (auto* box = gameObject().GetComponent<BoxCollider>()) box->SetEnabled(on);
}

void DoorManager::Open(bool openParameter) {
    if (!open_) PlayTaskSound(TaskSound::Door);
    if (GameObject* o = OpenDoor.Get()) o->SetActive(false);
    if (GameObject* o = CloseDoor.Get()) o->SetActive(false);
    SetDoorway(true);
    if (Animator* animator = DoorAnimator()) animator->SetBool(openParameter ? "open" : "close", true);
    open_ = true;
}

void DoorManager::OnDoorClose() {
    // A close that comes due on a shut door changes nothing; one that comes due while someone is
    // still in the doorway waits for that passer's own leaving, which schedules the close again.
    if (!open_ || SomeoneInDoorway()) return;
    PlayTaskSound(TaskSound::Door);
    if (GameObject* o = OpenDoor.Get()) o->SetActive(true);
    if (GameObject* o = CloseDoor.Get()) o->SetActive(true);
    SetDoorway(false);
    if (Animator* animator = DoorAnimator()) {
        // Open may have set either bool, depending on which way the door swung, so both are
        // cleared.
        animator->SetBool("open", false);
        animator->SetBool("close", false);
    }
    open_ = false;
}

bool DoorManager::SomeoneInDoorway() {
    // Passers that were destroyed or switched off are dropped here, so that the door does not
    // depend on an exit event from them.
    std::erase_if(passers_, [](const Ref<GameObject>& r) {
        GameObject* o = r.Get();
        return !o || o->IsDestroyRequested() || !o->activeInHierarchy();
    });
    return !passers_.empty();
}

void DoorManager::Enables() { switches::SetAllActive(OnObject, true); }

void DoorManager::Disables() { switches::SetAllActive(OffObject, false); }

void DoorManager::OnTriggerEnter(GameObject& other) {
    const bool player = other.CompareTag("Player");
    const bool bot = IsBot(other);
    // A cutscene camera holds the door open like any passer but switches no rooms.
    if (player || bot || other.CompareTag("CutsceneCamera")) passers_.emplace_back(&other);
    if (player) {
        Enables();
        Disables();
    } else if (bot) {
        Enables();
    }
}

void DoorManager::OnTriggerExit(GameObject& other) {
    // The leaver is removed before the close is scheduled. If one passer leaves at 0 seconds and
    // another at 3, the close due at 1 finds the doorway occupied and does nothing, and the one
    // due at 4 shuts the door.
    std::erase_if(passers_, [&](const Ref<GameObject>& r) { return r.Get() == &other; });
    if (other.CompareTag("Player") || other.CompareTag("CutsceneCamera")) {
        Invoke("OnDoorClose", kCloseDelay);
    } else if (IsBot(other)) {
        Invoke("OnDoorClose", kCloseDelay);
        Enables();
    }
}

}  // namespace mf
