/*
 * Settles a race by polling one side and listening for the other: Update watches the flag on the
 * player's goal, while OnTriggerEnter waits for the walker. Either result requests this object's
 * destruction, and both methods check for that request first, so the first result stands.
 */
#include "characters/WalkerCheckpoint.h"

#include "platform/Engine.h"
#include "tasks/CheckpointManager.h"

namespace mf {

void WalkerCheckpoint::Describe(Schema<WalkerCheckpoint>& s) {
    s.Field("opponent_Destination", &WalkerCheckpoint::opponent_Destination)
        .Field("trigger", &WalkerCheckpoint::trigger)
        .Field("Position", &WalkerCheckpoint::Position)
        .Field("positionset", &WalkerCheckpoint::positionset)
        .Field("rotationset", &WalkerCheckpoint::rotationset)
        .Field("walker", &WalkerCheckpoint::walker)
        .Field("walker_Destination", &WalkerCheckpoint::walker_Destination);
}

void WalkerCheckpoint::Update() {
    // Destruction is only requested, so a call may still follow it; without this test a late
    // player arrival could move a walker that has already won.
    if (trigger || gameObject().IsDestroyRequested()) return;
    // A goal that is gone (taken and handed on, or never set) is not the player's arrival yet.
    GameObject* goal = opponent_Destination.Get();
    const CheckpointManager* manager = goal ? goal->GetComponent<CheckpointManager>() : nullptr;
    if (!manager || !manager->trigger) return;
    SetPosition();
    Destroy(gameObject());
}

void WalkerCheckpoint::OnTriggerEnter(GameObject& other) {
    if (!other.CompareTag("Walker") || gameObject().IsDestroyRequested()) return;
    trigger = true;
    Destroy(gameObject());
}

void WalkerCheckpoint::SetPosition() {
    GameObject* w = walker.Get();
    GameObject* pose = Position.Get();
    if (!w || !pose) return;
    // Place and rotation are applied independently: with only rotationset, the walker turns where
    // it stands.
    if (positionset) w->transform().SetPosition(pose->transform().position());
    if (rotationset) w->transform().SetRotation(pose->transform().rotation());
}

}  // namespace mf
