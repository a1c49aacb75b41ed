#include "characters/PlayerAnimationC.h"

#include "characters/PlayerInputControllerC.h"
#include "platform/Clock.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/animation/Animator.h"
#include "platform/physics/CharacterController.h"

namespace mf {

void PlayerAnimationC::Describe(Schema<PlayerAnimationC>& s) {
    s.Field("b_Animator", &PlayerAnimationC::b_Animator)
        .Field("runMaxAnimationSpeed", &PlayerAnimationC::runMaxAnimationSpeed)
        .Field("backMaxAnimationSpeed", &PlayerAnimationC::backMaxAnimationSpeed)
        .Field("sprintAnimationSpeed", &PlayerAnimationC::sprintAnimationSpeed)
        .Field("mainModel", &PlayerAnimationC::mainModel)
        .Field("idle", &PlayerAnimationC::idle)
        .Field("walk", &PlayerAnimationC::walk)
        .Field("run", &PlayerAnimationC::run)
        .Field("jump", &PlayerAnimationC::jump)
        .Operation("AnimationSpeedSet", &PlayerAnimationC::AnimationSpeedSet);
}

GameObject& PlayerAnimationC::Model() const {
    GameObject* model = mainModel.Get();
    return model ? *model : gameObject();
}

Animator* PlayerAnimationC::ModelAnimator() const { return Model().GetComponent<Animator>(); }
Animation* PlayerAnimationC::ModelLegacy() const { return Model().GetComponent<Animation>(); }

bool PlayerAnimationC::Sprinting() const {
    auto* input = gameObject().GetComponent<PlayerInputControllerC>();
    return input && input->sprint;
}

void PlayerAnimationC::Start() {
    if (!player) player = gameObject();
    if (!mainModel) mainModel = gameObject();
    AnimationSpeedSet();
}

void PlayerAnimationC::AnimationSpeedSet() {
    if (b_Animator) {
        if (Animator* animator = ModelAnimator()) animator->speed = runMaxAnimationSpeed;
    } else if (Animation* legacy = ModelLegacy()) {
        // The legacy player has one speed for all its clips; run is the one that matters.
        legacy->speed = runMaxAnimationSpeed;
    }
}

void PlayerAnimationC::Walk(Animator& animator) {
    animator.SetBool("walk", true);
    animator.speed = 1.0f;
    animator.SetFloat("walkBlend", 0.0f);
}

void PlayerAnimationC::Update() {
    if (Time::timeScale() == 0.0f) return;
    Animator* animator = b_Animator ? ModelAnimator() : nullptr;
    Animation* legacy = b_Animator ? nullptr : ModelLegacy();
    if (animator) animator->speed = 1.0f;
    if (legacy && !run.empty()) legacy->CrossFade(run);
    const float v = Input::GetAxis("Vertical");

    // In the air the model keeps whatever it showed when it left the ground.
    GameObject* body = player.Get();
    auto* cc = body ? body->GetComponent<CharacterController>() : nullptr;
    if (!cc || (cc->collisionFlags() & kCollidedBelow) == 0) return;

    // A push of exactly kRunStart belongs to neither range and stands the model for that frame.
    const bool forwards = v > kDeadZone && v < kRunStart;
    const bool running = v > kRunStart;
    const bool backwards = v < -kDeadZone;
    if (animator) {
        if (forwards || backwards) {
            Walk(*animator);
        } else if (running) {
            if (Sprinting()) {
                // "walk" too: a sprint started from a standstill would otherwise run in the idle pose.
                animator->SetBool("walk", true);
                animator->SetFloat("walkBlend", kSprintBlend);
                animator->speed = 1.0f;
            } else {
                Walk(*animator);
            }
        } else {
            animator->SetBool("walk", false);
        }
    } else if (legacy) {
        // Walking backwards shows idle here: the legacy models have no backwards clip.
        const std::string& clip = forwards ? walk : running ? (Sprinting() ? run : walk) : idle;
        if (!clip.empty()) legacy->CrossFade(clip);
    }
}

}  // namespace mf
