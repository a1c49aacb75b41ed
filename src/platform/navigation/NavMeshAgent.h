#pragma once
// A character that walks the navmesh in the crowd. It moves its object each frame (in the
// animation step) unless updatePosition is off: then animation code drives the motion (root
// motion) and reads nextPosition and velocity, and the agent only plans. Switched off it neither
// plans nor moves, but its object still counts as a body for triggers, where it stands.
#include <glm/vec3.hpp>

#include "platform/Component.h"

namespace mf {

class NavigationWorld;

class NavMeshAgent : public Component {
public:
    float speed = 3.5f;           // metres per second at most
    float acceleration = 8.0f;    // metres per second squared
    float angularSpeed = 120.0f;  // degrees per second the object turns toward its heading
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    bool autoBraking = true;  // slow down for the destination rather than stop dead on it
    bool isStopped = false;   // holds the agent where it is; the path is kept for resuming
    bool updatePosition = true;
    bool updateRotation = true;

    static void Describe(Schema<NavMeshAgent>& s);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Plans a path there. A destination off the navmesh or out of reach is replaced by the nearest
    // point the agent can get to (with a warning); false when there is nowhere to go at all.
    bool SetDestination(const glm::vec3& target);
    void ResetPath();
    // Puts the agent (and its object) at position on the navmesh at once.
    bool Warp(const glm::vec3& position);

    glm::vec3 destination() const { return destination_; }
    bool hasPath() const;
    bool pathPending() const;
    // Along the planned path; infinity while the path is being planned, 0 without a destination.
    float remainingDistance() const;
    glm::vec3 velocity() const;
    // Overrides the simulated velocity for this frame; the agent then steers back to its path.
    void SetVelocity(const glm::vec3& v);
    bool isOnNavMesh() const;
    // Where the simulation has the agent (its object's position unless updatePosition is off).
    glm::vec3 nextPosition() const;
    // Moves the simulated position (kept on the mesh), e.g. after root motion moved the object.
    void SetNextPosition(const glm::vec3& p);

private:
    friend class NavigationWorld;
    // A destination that cannot be taken up is reported once, not every frame it is set again.
    bool FirstWarningFor(const glm::vec3& destination);
    void RemoveCapsule();

    NavigationWorld* world_ = nullptr;
    glm::vec3 destination_{0.0f};
    bool hasDestination_ = false;
    glm::vec3 warnedFor_{0.0f};
    bool warned_ = false;
};

// Something agents steer around, such as a cart or a standing crowd of pupils.
class NavMeshObstacle : public Component {
public:
    int shape = 0;  // 0 = box, 1 = cylinder
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};  // box
    float radius = 0.5f;   // cylinder
    float height = 2.0f;   // cylinder

    static void Describe(Schema<NavMeshObstacle>& s);

    void OnEnable() override;
    void OnDisable() override;
    // The circle agents keep out of, in the ground plane.
    float FootprintRadius() const;

private:
    friend class NavigationWorld;
    NavigationWorld* world_ = nullptr;
};

}  // namespace mf
