#pragma once
// The navigation world of one engine, on Recast and Detour. When a scene goes live it builds a
// navmesh from the static colliders marked walkable (Collider::walkable) and keeps it for the
// life of that scene; agents walk it in one DetourCrowd.
#include <cstddef>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "platform/EngineService.h"
#include "platform/physics/DebugLines.h"

namespace mf {

class Engine;
class NavMeshAgent;
class NavMeshObstacle;

struct NavMeshSettings {
    float cellSize = 0.3f;
    float cellHeight = 0.1f;
    float agentRadius = 0.4f;  // the mesh keeps this far from walls
    float agentHeight = 1.8f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;  // degrees
    float edgeMaxLength = 12.0f;
    float edgeMaxError = 1.3f;
    int maxAgents = 128;  // agents and obstacles together
    float maxAgentRadius = 2.5f;
};

class NavigationWorld : public EngineService {
public:
    explicit NavigationWorld(Engine& engine);
    ~NavigationWorld() override;
    NavigationWorld(const NavigationWorld&) = delete;
    NavigationWorld& operator=(const NavigationWorld&) = delete;

    NavMeshSettings settings;

    // Builds the navmesh from the running scene's walkable static colliders (scene loads do this
    // by themselves). Returns false, with a warning, when there is nothing to walk on.
    bool Build();
    bool HasNavMesh() const;
    std::size_t PolygonCount() const;
    // The nearest point on the navmesh within maxDistance.
    bool SamplePosition(const glm::vec3& near, float maxDistance, glm::vec3& onMesh) const;
    // Corner points of the path from one point to another; false when no path reaches the end
    // (the corners then lead as close as the mesh allows).
    bool CalculatePath(const glm::vec3& from, const glm::vec3& to, std::vector<glm::vec3>& corners) const;

    void CollectDebugLines(std::vector<DebugLine>& out) const;

    void Animate(float dt) override;
    void SceneLoaded() override;
    void BeforeSceneUnload() override;

    // --- For the engine's own components -------------------------------------------------------
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    void AddObstacle(NavMeshObstacle& obstacle);
    void RemoveObstacle(NavMeshObstacle& obstacle);
    bool SetDestination(NavMeshAgent& agent, const glm::vec3& target);
    void ResetPath(NavMeshAgent& agent);
    bool Warp(NavMeshAgent& agent, const glm::vec3& position);
    bool HasPath(const NavMeshAgent& agent) const;
    bool PathPending(const NavMeshAgent& agent) const;
    float RemainingDistance(const NavMeshAgent& agent) const;
    glm::vec3 Velocity(const NavMeshAgent& agent) const;
    void SetVelocity(NavMeshAgent& agent, const glm::vec3& v);
    bool OnNavMesh(const NavMeshAgent& agent) const;
    glm::vec3 NextPosition(const NavMeshAgent& agent) const;
    void SetNextPosition(NavMeshAgent& agent, const glm::vec3& p);

    struct Impl;  // Detour's side, kept out of this header

private:
    Engine& engine_;
    std::unique_ptr<Impl> impl_;
};

struct Navigation {
    static NavigationWorld& Of(Engine& engine);
    static NavigationWorld* Find(const Engine& engine);
};

}  // namespace mf
