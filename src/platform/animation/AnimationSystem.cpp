/*
 * Steps animators first and clip players second, passing over inactive or disabled ones, and runs
 * each step through the engine's Guard under the label "Animate".
 */
#include "platform/animation/AnimationSystem.h"

#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/render/Registry.h"

namespace mf {

void AnimationSystem::Animate(float dt) {
    Registry<Animator>::ForEach(&engine_, [&](Animator& a) {
        if (a.isActiveAndEnabled()) engine_.Guard(a, "Animate", [&] { a.Advance(dt); });
    });
    Registry<Animation>::ForEach(&engine_, [&](Animation& a) {
        if (a.isActiveAndEnabled()) engine_.Guard(a, "Animate", [&] { a.Advance(dt); });
    });
}

}  // namespace mf
