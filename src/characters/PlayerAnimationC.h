#pragma once
// Drives the player model's walk animation from the joystick: the animator's "walk" and
// "walkBlend" parameters, or the idle/walk/run clips of a legacy clip player.
#include <string>

#include "platform/Component.h"

namespace mf {

class Animator;
class Animation;

class PlayerAnimationC : public Component {
public:
    // "Vertical" readings within this of zero count as standing still.
    static constexpr float kDeadZone = 0.01f;
    // Above this the player may sprint; at or below it the model walks.
    static constexpr float kRunStart = 0.9f;
    static constexpr float kSprintBlend = 0.5f;

    bool b_Animator = false;  // the model has the humanoid animator (else a legacy clip player)
    float runMaxAnimationSpeed = 1.0f;
    float backMaxAnimationSpeed = 1.0f;
    float sprintAnimationSpeed = 1.5f;
    Ref<GameObject> mainModel;  // the player model, handed over by PlayerSetting
    // Names of animator states or legacy clips; jump is also what PlayerMove plays.
    std::string idle, walk, run, jump;

    static void Describe(Schema<PlayerAnimationC>& s);

    void AnimationSpeedSet();

    void Start() override;
    void Update() override;

private:
    GameObject& Model() const;
    Animator* ModelAnimator() const;
    Animation* ModelLegacy() const;
    bool Sprinting() const;
    void Walk(Animator& animator);

    Ref<GameObject> player;  // whose character controller tells ground contact
};

}  // namespace mf
