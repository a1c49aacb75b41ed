/*
 * Gives agent tests a ready navmesh: the constructor marks the floor walkable before building, so
 * agents added later find a mesh to join.
 */
#pragma once
// A 40 m square walkable floor (top at y = 0) with its navmesh built, for the agent tests.
#include <glm/vec2.hpp>
#include <string>

#include "../physics/PhysicsFixtures.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationWorld.h"

namespace mf::test {

struct AgentYard {
    static constexpr float kDt = 1.0f / 30.0f;
    Engine engine;

    AgentYard() {
        GameObject& floor = MakeBox(engine, "floor", {0, -0.5f, 0}, {40, 1, 40});
        floor.GetComponent<BoxCollider>()->walkable = true;
        Navigation::Of(engine).Build();
    }
    NavMeshAgent& Agent(const std::string& name, const glm::vec3& at) {
        GameObject& o = engine.CreateObject(name);
        o.transform().SetPosition(at);
        return o.AddComponent<NavMeshAgent>();
    }
    // The cast drops a part frame, so nothing shorter than kDt is simulated.
    void Walk(float seconds) { StepFrames(engine, static_cast<int>(seconds / kDt), kDt); }
    // Height is ignored: (0, 5, 0) to (3, 0, 4) gives 5.
    static float Flat(const glm::vec3& a, const glm::vec3& b) {
        return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
    }
};

}  // namespace mf::test
