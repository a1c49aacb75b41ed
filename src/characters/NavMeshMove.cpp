/*
 * Sends an agent to where its destination stands at start, then measures each frame how far this
 * object still is from it, ignoring height.
 */
#include "characters/NavMeshMove.h"

#include "characters/Walkers.h"
#include "platform/Log.h"
#include "platform/navigation/NavMeshAgent.h"

namespace mf {

void NavMeshMove::Describe(Schema<NavMeshMove>& s) {
    s.Field("agent", &NavMeshMove::agent)
        .Field("Destination", &NavMeshMove::Destination)
        .Field("distance", &NavMeshMove::distance)
        .Field("StoppingDistance", &NavMeshMove::StoppingDistance)
        .Field("speed", &NavMeshMove::speed);
}

void NavMeshMove::Start() {
    // An agent assigned beforehand wins; only an empty reference is filled from this object.
    if (!agent) agent = walkers::AgentOf(&gameObject());
    NavMeshAgent* a = agent.Get();
    GameObject* goal = Destination.Get();
    if (!a || !goal) {
        LogWarning(DebugName() + ": needs a NavMeshAgent and a Destination");
        return;
    }
    a->speed = speed;
    // The goal's position is read once: if it moves later, distance follows it but the route does
    // not.
    a->SetDestination(goal->transform().position());
}

void NavMeshMove::Update() {
    if (GameObject* goal = Destination.Get())
        distance = walkers::FlatDistance(transform().position(), goal->transform().position());
}

}  // namespace mf
