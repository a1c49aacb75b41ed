/*
 * Sets the "stand" flag on the referenced character's animator once at start, if the component's
 * own stand switch is on; a missing character or animator only logs a warning.
 */
#include "frontend/AnimationControl.h"

#include "platform/Log.h"
#include "platform/animation/Animator.h"

namespace mf {

void AnimationControl::Describe(Schema<AnimationControl>& s) {
    s.Field("player", &AnimationControl::player).Field("stand", &AnimationControl::stand);
}

void AnimationControl::Start() {
    if (!stand) return;
    GameObject* figure = player.Get();
    Animator* animator = figure ? figure->GetComponent<Animator>() : nullptr;
    if (!animator) {
        LogWarning("AnimationControl on \"" + gameObject().name + "\": no animator to stand");
        return;
    }
    animator->SetBool("stand", true);
}

}  // namespace mf
