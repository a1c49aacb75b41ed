#pragma once
// Decides the player's speed from the joystick and the sprint button: walking, sprinting or
// halted. PlayerMove on the same object carries the speed out.
#include "platform/Component.h"
#include "platform/audio/AudioClip.h"

namespace mf {

class PlayerInputControllerC : public Component {
public:
    // Joystick readings below this count as let go; sprinting needs it pushed past kSprintStart.
    static constexpr float kStickReleased = 0.02f;
    static constexpr float kSprintStart = 0.9f;

    bool unableToMove = false;
    Ref<GameObject> mainModel;  // the player model, handed over by PlayerSetting
    float walkSpeed = 6.0f;
    float sprintSpeed = 12.0f;
    bool sprint = false;  // read by PlayerAnimationC
    AudioClip WalkSound;

    static void Describe(Schema<PlayerInputControllerC>& s);

    void Update() override;

private:
    void SetSpeed(float speed);
};

}  // namespace mf
