/*
 * Leads an agent round a list of points in a loop. Start looks up the agent and sends it to the
 * first goal; from then on Update watches the distance left and calls GotoNextPoint near each
 * goal.
 */
#include "characters/Patrol.h"

#include "characters/Walkers.h"
#include "platform/Log.h"
#include "platform/animation/Animator.h"
#include "platform/navigation/NavMeshAgent.h"

namespace mf {

void Patrol::Describe(Schema<Patrol>& s) {
    s.Field("destPoint", &Patrol::destPoint)
        .Field("points", &Patrol::points)
        .Operation("GotoNextPoint", &Patrol::GotoNextPoint);
}

void Patrol::Start() {
    agent = walkers::AgentOf(&gameObject());
    animator = walkers::AnimatorOf(&gameObject());
    if (!agent) LogWarning(DebugName() + ": no NavMeshAgent to patrol with");
    if (NavMeshAgent* a = agent.Get()) a->autoBraking = false;
    walkers::SetBool(animator.Get(), "walk", true);
    GotoNextPoint();
}

void Patrol::GotoNextPoint() {
    if (points.empty()) return;
    const int count = static_cast<int>(points.size());
    // The index and the list are public and can change between calls, so the index is checked
    // before use.
    if (destPoint < 0 || destPoint >= count) destPoint = 0;
    NavMeshAgent* a = agent.Get();
    // An empty entry is passed over like a point already reached.
    for (int tries = 0; tries < count; ++tries) {
        GameObject* point = points[static_cast<std::size_t>(destPoint)].Get();
        // destPoint already names the point after the current goal: with 3 points and destPoint 2,
        // the agent gets points[2] and destPoint wraps to 0.
        destPoint = (destPoint + 1) % count;
        if (!point) continue;
        if (a && a->isActiveAndEnabled()) a->SetDestination(point->transform().position());
        return;
    }
}

void Patrol::Update() {
    NavMeshAgent* a = agent.Get();
    // While a path is pending, the remaining distance does not yet describe the new goal, and
    // reading it could skip a point.
    if (!a || !a->isActiveAndEnabled() || a->pathPending()) return;
    if (a->remainingDistance() < kTurnDistance) GotoNextPoint();
}

}  // namespace mf
