/*
 * Keeps one velocity between frames and hands the controller a step from it. On the ground the
 * velocity is rebuilt from input; in the air it carries on and only gravity changes it. PlayJump
 * takes the clip name and model from PlayerAnimationC.
 */
#include "characters/PlayerMove.h"

#include "characters/PlayerAnimationC.h"
#include "platform/Clock.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/animation/Animator.h"

namespace mf {

void PlayerMove::Describe(Schema<PlayerMove>& s) {
    s.Field("b_Animator", &PlayerMove::b_Animator)
        .Field("speed", &PlayerMove::speed)
        .Field("jumpSpeed", &PlayerMove::jumpSpeed)
        .Field("gravity", &PlayerMove::gravity);
}

void PlayerMove::Awake() { controller = gameObject().GetComponent<CharacterController>(); }

void PlayerMove::Update() {
    CharacterController* cc = controller.Get();
    if (!cc) return;
    const float dt = Time::deltaTime();
    if (cc->isGrounded()) {
        // Not normalised: a diagonal push is as fast as the two axes together.
        moveDirection = glm::vec3(Input::GetAxis("Horizontal"), 0.0f, Input::GetAxis("Vertical"));
        // Turns the input from the player's own axes into world axes, which the stored velocity
        // uses.
        moveDirection = transform().rotation() * moveDirection;
        moveDirection *= speed;
        if (Input::GetButton("Jump")) {
            // Set after the scaling, so the jump does not depend on speed. Holding the button
            // jumps again on each landing.
            moveDirection.y = jumpSpeed;
            PlayJump();
        }
    }
    // On the ground this restarts from 0 each frame and keeps the capsule pressed down.
    moveDirection.y -= gravity * dt;
    // Velocity becomes distance here: with gravity 20 and dt 0.02, a fall from rest gains 0.4 of
    // speed and moves 0.008 in its first frame.
    cc->Move(moveDirection * dt);
}

void PlayerMove::PlayJump() {
    auto* animation = gameObject().GetComponent<PlayerAnimationC>();
    if (!animation || animation->jump.empty()) return;
    GameObject* model = animation->mainModel.Get();
    if (!model) model = &gameObject();
    if (b_Animator) {
        if (auto* animator = model->GetComponent<Animator>()) animator->Play(animation->jump);
    } else if (auto* legacy = model->GetComponent<Animation>()) {
        legacy->Play(animation->jump, 1);
    }
}

}  // namespace mf
