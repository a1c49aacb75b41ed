/*
 * Has the player crouch or stand up once, then hands over after a pause that leaves the animation
 * time to play. A checkpoint without a successor ends the level before any crouching.
 */
#include "tasks/Crouch.h"

#include "audio/TaskSounds.h"
#include "core/GameManager.h"
#include "platform/animation/Animator.h"

namespace mf {

void Crouch::Describe(Schema<Crouch>& s) {
    s.Base<Checkpoint>().Field("crouchDown", &Crouch::crouchDown).Field("crouchUp", &Crouch::crouchUp);
}

void Crouch::OnTriggerEnter(GameObject& other) {
    if (TakePlayer(other)) ActionFun();
}

void Crouch::ActionFun() {
    if (!BeginAction()) return;
    OpeningSteps();
    if (EndLevelIfLast()) return;
    Enable();
    Disable();
    // If both flags are set, crouching down wins, since only crouchDown is passed on.
    if (crouchDown || crouchUp) {
        SetCrouch(crouchDown);
        Invoke("OnNextCheckpoint", kCrouchSeconds);
        return;
    }
    OnNextCheckpoint();
}

void Crouch::SetCrouch(bool down) {
    PlayTaskSound(TaskSound::Crouch);
    // The base OnNextCheckpoint gives the controls back after the pause, unless playerControlsOff
    // is set.
    if (GameManager* manager = GameManager::Instance.Get()) manager->PlayerControlsOff();
    GameObject* player = playerObject.Get();
    // The player's model, its first child, carries the animator.
    if (!player || player->ChildCount() == 0) return;
    if (auto* animator = player->Child(0).GetComponent<Animator>()) animator->SetBool("crouch", down);
}

void Crouch::ClosingSteps() {
    // A crouching player cannot run.
    if (!crouchDown) return;
    if (GameManager* manager = GameManager::Instance.Get())
        if (GameObject* sprint = manager->sprint.Get()) sprint->SetActive(false);
}

}  // namespace mf
