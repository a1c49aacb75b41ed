#pragma once
// The finish of a character racing the player: whoever arrives first decides. If the player
// reaches its own goal first the walker is placed at Position; the walker arriving first marks
// this point and the player's later arrival changes nothing here.
#include "platform/Component.h"

namespace mf {

class WalkerCheckpoint : public Component {
public:
    Ref<GameObject> opponent_Destination;  // the player's goal, a checkpoint with CheckpointManager
    bool trigger = false;                  // the walker arrived first
    Ref<GameObject> walker;
    Ref<GameObject> walker_Destination;

    static void Describe(Schema<WalkerCheckpoint>& s);

    void Update() override;
    void OnTriggerEnter(GameObject& other) override;

private:
    void SetPosition();

    Ref<GameObject> Position;
    bool positionset = false;
    bool rotationset = false;
};

}  // namespace mf
