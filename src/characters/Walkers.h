#pragma once
// What the walking characters share: their animator (on the character or its model below it),
// null-checked parameter writes, and distances measured on the ground plane as the agent measures
// its arrival.
#include <glm/vec3.hpp>
#include <string_view>

#include "platform/Component.h"

namespace mf {

class Animator;
class NavMeshAgent;

namespace walkers {

// An agent stops within its stopping distance give or take this much.
inline constexpr float kArrivalSlack = 0.1f;

Animator* AnimatorOf(GameObject* character);
NavMeshAgent* AgentOf(GameObject* character);
void SetBool(Animator* animator, std::string_view name, bool value);
// Plays the named state and holds it: the bool that leads into it from any state goes on with it
// and those into the other such states go off, so a pose whose way out waits for its bool to be
// false (a fall, the look-around) lasts until the character is sent on. An empty name plays nothing.
void PlayState(Animator* animator, const std::string& state);
// Lets a held state go: every bool that leads into a state from any state goes off.
void ReleaseState(Animator* animator);
float FlatDistance(const glm::vec3& a, const glm::vec3& b);
// Within the agent's stopping distance of the point (the slack included).
bool Arrived(const NavMeshAgent& agent, const glm::vec3& point);
// Switches the character's agent on or off (a character without one is left alone).
void SetAgentOn(GameObject* character, bool on);

}  // namespace walkers
}  // namespace mf
