/*
 * Keeps a character close to a moving target: each update sends the agent to where the target is
 * now, then picks speed and animation from the distance left.
 */
#include "characters/FollowPlayer.h"

#include "characters/Walkers.h"
#include "platform/Log.h"
#include "platform/animation/Animator.h"
#include "platform/navigation/NavMeshAgent.h"

namespace mf {

void FollowPlayer::Describe(Schema<FollowPlayer>& s) {
    s.Field("target", &FollowPlayer::target)
        .Field("distance", &FollowPlayer::distance)
        .Field("walkSpeed", &FollowPlayer::walkSpeed)
        .Field("runSpeed", &FollowPlayer::runSpeed);
}

void FollowPlayer::Start() {
    agent = walkers::AgentOf(&gameObject());
    if (!agent) LogWarning(DebugName() + ": no NavMeshAgent to follow with");
    // The follower walks up to the player; the player's obstacle would hold it at arm's length.
    if (GameObject* t = target.Get())
        if (auto* obstacle = t->GetComponent<NavMeshObstacle>()) obstacle->SetEnabled(false);
}

void FollowPlayer::Update() {
    NavMeshAgent* a = agent.Get();
    GameObject* t = target.Get();
    if (!a || !a->isActiveAndEnabled() || !t) return;
    const glm::vec3 goal = t->transform().position();
    a->SetDestination(goal);
    distance = walkers::FlatDistance(transform().position(), goal);
    const float s = a->stoppingDistance;
    Animator* anim = walkers::AnimatorOf(&gameObject());
    // The bands scale with the agent's stopping distance: at 1.5 it runs beyond 3, walks from
    // there down to 1.5 plus the arrival slack, and stands within that.
    if (distance > 2.0f * s) {
        walkers::SetBool(anim, "run", true);
        a->speed = runSpeed;
    } else if (distance > s + walkers::kArrivalSlack) {
        a->speed = walkSpeed;
        // Running leaves "run" set, so it is cleared here on slowing down.
        walkers::SetBool(anim, "run", false);
        walkers::SetBool(anim, "walk", true);
    } else {
        walkers::SetBool(anim, "walk", false);
        // Drops the speed left over from walking, so the follower does not drift on.
        a->SetVelocity(glm::vec3(0.0f));
    }
}

}  // namespace mf
