/*
 * Walks a character along its waypoint list: in every update with an enabled agent, the agent is
 * sent to the current entry and the animator flags follow from whether it has arrived. Arriving
 * does not move the list on; that takes a call to AdvanceWaypoint from elsewhere, such as an
 * action point. Start looks up the agent and animator once, and Update relies on those references.
 */
#include "characters/AI_Bot.h"

#include "characters/Walkers.h"
#include "platform/Log.h"
#include "platform/animation/Animator.h"
#include "platform/navigation/NavMeshAgent.h"

namespace mf {

void AI_Bot::Describe(Schema<AI_Bot>& s) {
    s.Field("runend", &AI_Bot::runend)
        .Field("run", &AI_Bot::run)
        .Field("wp_no", &AI_Bot::wp_no)
        .Field("waypoints", &AI_Bot::waypoints)
        .Operation("AdvanceWaypoint", &AI_Bot::AdvanceWaypoint);
}

void AI_Bot::Awake() { Instance = Ref<AI_Bot>(this); }

void AI_Bot::OnDestroy() {
    // A walker created later has taken Instance over in its Awake, so an older one being destroyed
    // must not clear it.
    if (Instance.Get() == this) Instance = Ref<AI_Bot>();
}

void AI_Bot::Start() {
    agent = Ref<NavMeshAgent>(walkers::AgentOf(&gameObject()));
    animator = Ref<Animator>(walkers::AnimatorOf(&gameObject()));
    if (!agent.Get()) LogWarning(DebugName() + ": no NavMeshAgent to walk with");
    if (!runend)
        walkers::SetBool(animator.Get(), "walk", true);
    else if (run)
        walkers::SetBool(animator.Get(), "run", true);
}

GameObject* AI_Bot::CurrentWaypoint() const {
    // A negative index cast to size_t would become huge, so it is turned away first.
    if (wp_no < 0) return nullptr;
    for (std::size_t i = static_cast<std::size_t>(wp_no); i < waypoints.size(); ++i)
        if (GameObject* point = waypoints[i].Get()) return point;
    return nullptr;
}

void AI_Bot::AdvanceWaypoint() {
    // With wp_no 1 and entry 2 empty, the search starts at 2 and settles on 3. When no filled
    // entry is left, wp_no keeps its value.
    for (std::size_t i = static_cast<std::size_t>(std::max(wp_no, -1) + 1); i < waypoints.size(); ++i)
        if (waypoints[i].Get()) {
            wp_no = static_cast<int>(i);
            return;
        }
}

void AI_Bot::Update() {
    NavMeshAgent* a = agent.Get();
    // Switched off (an action point holds the character), the agent stays where it is.
    if (!a || !a->isActiveAndEnabled()) return;
    GameObject* point = CurrentWaypoint();
    if (!point) {
        if (!reportedRange_)
            LogWarning(DebugName() + ": waypoint " + std::to_string(wp_no) + " of " +
                       std::to_string(waypoints.size()) + " is not there; the character stands");
        reportedRange_ = true;
        return;
    }
    const glm::vec3 target = point->transform().position();
    // Set again on each update, so a waypoint that moves is followed.
    a->SetDestination(target);
    Animator* anim = animator.Get();
    if (!walkers::Arrived(*a, target)) {
        if (run)
            walkers::SetBool(anim, "run", true);
        else if (runend)
            walkers::SetBool(anim, "runend", false);
        else
            walkers::SetBool(anim, "walk", true);
        return;
    }
    if (run) {
        walkers::SetBool(anim, "run", false);
        // A runner starts with "walk" set too; arrived, it stands instead of walking on the spot.
        walkers::SetBool(anim, "walk", false);
    } else if (runend) {
        walkers::SetBool(anim, "runend", true);
        // Switched off, the component gets no more updates, so the stop pose is set once.
        SetEnabled(false);
    } else {
        walkers::SetBool(anim, "walk", false);
    }
}

}  // namespace mf
