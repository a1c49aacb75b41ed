/*
 * Shared helpers for characters that may lack an animator or an agent: the pointer-taking ones do
 * nothing, or return null, when given null. PlayState and ReleaseState work as a pair through
 * SetEntryBools, the first holding a state and the second letting it go.
 */
#include "characters/Walkers.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/navigation/NavMeshAgent.h"

namespace mf::walkers {

// The character's own animator wins over one on a child; the true argument takes in inactive
// children as well.
Animator* AnimatorOf(GameObject* character) {
    if (!character) return nullptr;
    if (Animator* own = character->GetComponent<Animator>()) return own;
    return character->GetComponentInChildren<Animator>(true);
}

NavMeshAgent* AgentOf(GameObject* character) {
    return character ? character->GetComponent<NavMeshAgent>() : nullptr;
}

void SetBool(Animator* animator, std::string_view name, bool value) {
    if (animator) animator->SetBool(name, value);
}

namespace {

// Switches every bool that leads into a state from any state: on for those into `held`, off for
// the others. A held state of the walker controllers leaves only once its bool goes false.
void SetEntryBools(Animator& animator, int held) {
    const AnimatorController* controller = animator.runtimeController();
    if (!controller) return;
    std::vector<int> on, off;
    for (const AnimatorTransition& t : controller->transitions) {
        // Only transitions from any state (a negative from) with a single "is true" condition
        // count; others are left alone.
        if (t.from >= 0 || t.conditions.size() != 1 || t.conditions[0].op != AnimatorCondition::True)
            continue;
        (t.to == held ? on : off).push_back(t.conditions[0].parameter);
    }
    const auto& parameters = controller->parameters;
    auto set = [&](int p, bool value) {
        if (p >= 0 && p < static_cast<int>(parameters.size()) &&
            !parameters[static_cast<std::size_t>(p)].isFloat)
            animator.SetBool(parameters[static_cast<std::size_t>(p)].name, value);
    };
    // A bool found in both lists stays on. If A leads into states 2 and 3 and B into 3, holding 2
    // clears B and sets A.
    for (int p : off)
        if (std::find(on.begin(), on.end(), p) == on.end()) set(p, false);
    for (int p : on) set(p, true);
}

}  // namespace

void PlayState(Animator* animator, const std::string& state) {
    if (!animator || state.empty()) return;
    // Play switches the pose now; the entry bools then keep other any-state transitions from
    // pulling the animator out of it. A name the controller does not know leaves the bools
    // unchanged.
    animator->Play(state);
    const AnimatorController* controller = animator->runtimeController();
    if (controller && controller->FindState(state) >= 0)
        SetEntryBools(*animator, controller->FindState(state));
}

void ReleaseState(Animator* animator) {
    // No state has index -1, so every entry bool lands in the off list and is cleared.
    if (animator) SetEntryBools(*animator, -1);
}

float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
    // Height is left out: (0, 0, 0) and (3, 10, 4) are 5 apart.
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

bool Arrived(const NavMeshAgent& agent, const glm::vec3& point) {
    // An agent may halt its stopping distance short of the goal, so that distance counts as
    // arrival, plus a little slack.
    return FlatDistance(agent.transform().position(), point) <= agent.stoppingDistance + kArrivalSlack;
}

void SetAgentOn(GameObject* character, bool on) {
    if (NavMeshAgent* agent = AgentOf(character)) agent->SetEnabled(on);
}

}  // namespace mf::walkers
