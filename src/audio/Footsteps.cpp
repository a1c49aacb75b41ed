#include "audio/Footsteps.h"

#include <cmath>

#include "audio/TaskSounds.h"
#include "platform/GameObject.h"
#include "platform/animation/Animator.h"
#include "platform/physics/CharacterController.h"

namespace mf {

void Footsteps::Describe(Schema<Footsteps>& s) {
    s.Field("model", &Footsteps::model)
        .Field("walkState", &Footsteps::walkState)
        .Field("runState", &Footsteps::runState);
}

Animator* Footsteps::ModelAnimator() const {
    GameObject* o = model.Get();
    return (o ? *o : gameObject()).GetComponent<Animator>();
}

bool Footsteps::Grounded() const {
    const auto* cc = gameObject().GetComponent<CharacterController>();
    return !cc || cc->isGrounded();
}

void Footsteps::Update() {
    const Animator* animator = ModelAnimator();
    const std::string state = animator ? animator->currentStateName() : "";
    const bool stepping = (state == walkState || state == runState) && Grounded();
    if (!stepping) {
        lastState_.clear();
        lastHalfCycle_ = -1;
        return;
    }
    // A foot lands at the start and the middle of each cycle of the clip.
    const int half = static_cast<int>(std::floor(animator->normalizedTime() * 2.0f));
    if (state == lastState_ && half == lastHalfCycle_) return;
    const bool first = lastState_.empty();
    lastState_ = state;
    lastHalfCycle_ = half;
    // Starting to walk mid-stride does not stamp at once; the next landing does.
    if (first && animator->normalizedTime() * 2.0f - static_cast<float>(half) > 0.25f) return;
    ++steps_;
    PlayTaskSound(TaskSound::Footstep);
}

}  // namespace mf
