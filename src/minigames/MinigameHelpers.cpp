/*
 * Null-tolerant lookups through the level's GameManager instance, plus an activation helper for
 * the minigames.
 */
#include "minigames/MinigameHelpers.h"

#include "core/GameManager.h"
#include "platform/Clock.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"

namespace mf {

// The clock is tested first, so a stopped clock counts as paused even without a manager; otherwise
// a missing manager or pause box means not paused.
bool GamePaused() {
    if (Time::timeScale() == 0.0f) return true;
    GameManager* manager = GameManager::Instance.Get();
    Image* box = manager ? manager->PauseBox.Get() : nullptr;
    return box && box->gameObject().activeInHierarchy();
}

Animator* PlayerModelAnimator() {
    GameManager* manager = GameManager::Instance.Get();
    GameObject* player = manager ? manager->Player.Get() : nullptr;
    if (!player || player->transform().childCount() == 0) return nullptr;
    return player->transform().GetChild(0).gameObject().GetComponent<Animator>();
}

void SetActiveIf(GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace mf
