#pragma once
// The checkpoint that opens the basketball game: it places the player on the court, switches the
// interface off as the level asks and switches the basketball set on. It is always the last task.
#include "platform/Component.h"

namespace mf {

class BasketBallCheckpoint : public Component {
public:
    Ref<GameObject> playerObject;
    Ref<GameObject> BBS;
    Ref<GameObject> positionSetter;
    bool playerControlsOff = false;
    bool mapOff = false;
    bool coinsOff = false;

    static void Describe(Schema<BasketBallCheckpoint>& s);

    void OnTriggerEnter(GameObject& other) override;
};

}  // namespace mf
