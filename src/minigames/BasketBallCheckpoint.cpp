/*
 * Starts the basketball game when the player enters the trigger. It moves the player to the set's
 * spot, hides whichever parts of the interface the flags name, switches the basketball set on and
 * then destroys its own object, so it works once. The spot, the manager and the set may each be
 * missing; only the step that needs them is skipped.
 */
#include "minigames/BasketBallCheckpoint.h"

#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "tasks/EnableDisable.h"

namespace mf {

void BasketBallCheckpoint::Describe(Schema<BasketBallCheckpoint>& s) {
    s.Field("playerObject", &BasketBallCheckpoint::playerObject)
        .Field("BBS", &BasketBallCheckpoint::BBS)
        .Field("positionSetter", &BasketBallCheckpoint::positionSetter)
        .Field("playerControlsOff", &BasketBallCheckpoint::playerControlsOff)
        .Field("mapOff", &BasketBallCheckpoint::mapOff)
        .Field("coinsOff", &BasketBallCheckpoint::coinsOff);
}

void BasketBallCheckpoint::OnTriggerEnter(GameObject& other) {
    // The second test ignores further entries once the Destroy call below has been made, so the
    // set is not opened twice.
    if (!other.CompareTag("Player") || gameObject().IsDestroyRequested()) return;
    playerObject = other;
    switches::HideMarkers(gameObject());
    GameManager* manager = GameManager::Instance.Get();
    if (GameObject* spot = positionSetter.Get()) {
        GameObject* controllerPlayer = manager ? manager->Player.Get() : nullptr;
        // Off and on again so the character controller takes the new pose.
        if (controllerPlayer) controllerPlayer->SetActive(false);
        // The collider's object is what moves, while the object switched off and on is the
        // manager's Player.
        other.transform().SetPosition(spot->transform().position());
        other.transform().SetRotation(spot->transform().rotation());
        if (controllerPlayer) controllerPlayer->SetActive(true);
    }
    if (manager) {
        if (playerControlsOff) manager->PlayerControlsOff();
        if (mapOff) manager->HideMap();
        if (coinsOff) manager->HideCoins();
    }
    if (GameObject* set = BBS.Get()) set->SetActive(true);
    Destroy(gameObject());
}

}  // namespace mf
