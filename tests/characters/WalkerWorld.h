#pragma once
// Walking characters on a 40 m walkable floor in the shared test world: the game's own walker
// prefab (agent, capsule, kinematic body, the walker controller) with the components a test
// gives it, and small markers for waypoints and poses.
#include <string>

#include "../support/TestWorld.h"
#include "characters/Walkers.h"
#include "platform/animation/Animator.h"
#include "platform/navigation/NavMeshAgent.h"

namespace mf::test {

inline Json Floor() {
    return At(Obj("floor", {Comp("BoxCollider", {{"size", {40, 1, 40}}, {"walkable", true}})}), 0, -0.5f, 0);
}

// A character from prefabs/Walker at (x, z) with extra components; agent fields may be overridden.
inline Json WalkerAt(const std::string& id, float x, float z, Json components = Json::array(),
                     Json agent = Json::object(), const std::string& tag = "AI_Bot") {
    Json w = {{"prefab", "prefabs/Walker"}, {"id", id},   {"name", id},
              {"position", {x, 0, z}},      {"tag", tag}, {"components", std::move(components)}};
    if (!agent.empty()) w["overrides"] = {{"root", {{"fields", {{"NavMeshAgent", std::move(agent)}}}}}};
    return w;
}

inline Json Marker(const std::string& id, float x, float z) { return At(Obj(id), x, 0, z); }

// A trigger box at (x, z) with one component.
inline Json Point(const std::string& id, float x, float z, Json component, float size = 1.0f) {
    return At(Obj(id, {Comp("BoxCollider", {{"size", {size, 2, size}}, {"isTrigger", true}}),
                       std::move(component)}),
              x, 0, z);
}

inline Animator& AnimatorOn(TestWorld& w, const std::string& id) {
    Animator* a = walkers::AnimatorOf(&w.Get(id));
    if (!a) throw std::runtime_error("no animator on " + id);
    return *a;
}

inline float Flat(const glm::vec3& a, const glm::vec3& b) { return walkers::FlatDistance(a, b); }

}  // namespace mf::test
