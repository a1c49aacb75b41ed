#include "characters/Walkers.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "platform/animation/Animator.h"
#include "platform/navigation/NavMeshAgent.h"

namespace mf::walkers {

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

void PlayState(Animator* animator, const std::string& state) {
    if (animator && !state.empty()) animator->Play(state);
}

float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

bool Arrived(const NavMeshAgent& agent, const glm::vec3& point) {
    return FlatDistance(agent.transform().position(), point) <= agent.stoppingDistance + kArrivalSlack;
}

void SetAgentOn(GameObject* character, bool on) {
    if (NavMeshAgent* agent = AgentOf(character)) agent->SetEnabled(on);
}

}  // namespace mf::walkers
