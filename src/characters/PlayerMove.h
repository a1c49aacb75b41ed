#pragma once
// Moves the player's character controller each frame from the joystick, in the player's own
// axes, with gravity and an optional jump. No steering in the air.
#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/physics/CharacterController.h"

namespace mf {

class PlayerMove : public Component {
public:
    float speed = 6.0f;  // written by PlayerInputControllerC
    float jumpSpeed = 8.0f;
    float gravity = 20.0f;

    static void Describe(Schema<PlayerMove>& s);

    void Awake() override;
    void Update() override;

    glm::vec3 MoveDirection() const { return moveDirection; }

private:
    void PlayJump();

    bool b_Animator = false;  // the jump plays on the model's animator, else on its legacy player
    glm::vec3 moveDirection{0.0f};
    Ref<CharacterController> controller;
};

}  // namespace mf
