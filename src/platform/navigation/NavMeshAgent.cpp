/*
 * Holds the component side of navmesh agents and obstacles: their settings, the agent's last
 * destination and a pointer to the NavigationWorld that plans and moves. Enabling registers with
 * that world, which sets world_; disabling unregisters and clears it. While world_ is null,
 * queries give neutral answers and commands reach no simulation. An agent may also own a capsule
 * in the physics world, which can outlast its registration with the navigation world.
 */
#include "platform/navigation/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace mf {

void NavMeshAgent::Describe(Schema<NavMeshAgent>& s) {
    s.Field("speed", &NavMeshAgent::speed)
        .Field("acceleration", &NavMeshAgent::acceleration)
        .Field("angularSpeed", &NavMeshAgent::angularSpeed)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .Field("radius", &NavMeshAgent::radius)
        .Field("height", &NavMeshAgent::height)
        .Field("autoBraking", &NavMeshAgent::autoBraking)
        .Field("isStopped", &NavMeshAgent::isStopped)
        .Field("updatePosition", &NavMeshAgent::updatePosition)
        .Field("updateRotation", &NavMeshAgent::updateRotation)
        .Operation("ResetPath", &NavMeshAgent::ResetPath);
}

void NavMeshAgent::OnEnable() {
    Engine* engine = gameObject().OwnerEngine();
    if (!engine) return;
    Navigation::Of(*engine).AddAgent(*this);
    // A walking agent counts as a body for triggers, unless its object already has one.
    if (!gameObject().GetComponent<CharacterController>() && !gameObject().GetComponent<Rigidbody>())
        Physics::Of(*engine).AddMover(
            *this,
            [this] {
                // Reads the fields at the time of the call. The centre is raised by half the
                // height so that the capsule stands on the object's origin, and the height counts
                // as at least twice the radius, the shortest a capsule can be: radius 0.5 and
                // height 0.6 give a centre at 0.5.
                return PhysicsWorld::Capsule{radius, height,
                                             glm::vec3(0.0f, 0.5f * std::max(height, 2.0f * radius), 0.0f)};
            },
            true);
}

void NavMeshAgent::OnDisable() {
    // The agent leaves the crowd in either case; only the capsule may stay behind.
    if (world_) world_->RemoveAgent(*this);
    // An agent switched off (to sit, or for a cutscene) leaves its object standing where it is:
    // for triggers it is still there, so switching it on again is no new enter. The capsule goes
    // with the object, when it is deactivated or destroyed.
    if (gameObject().activeInHierarchy() && !gameObject().IsDestroyRequested()) return;
    RemoveCapsule();
}

// An agent switched off earlier may have left its capsule standing, so it is taken out here as
// well.
void NavMeshAgent::OnDestroy() { RemoveCapsule(); }

void NavMeshAgent::RemoveCapsule() {
    if (Engine* engine = gameObject().OwnerEngine())
        if (PhysicsWorld* physics = Physics::Find(*engine)) physics->RemoveMover(*this);
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    if (!world_) {
        if (FirstWarningFor(target))
            LogWarning(DebugName() + ": SetDestination while the agent is off; ignored");
        return false;
    }
    return world_->SetDestination(*this, target);
}

// Only the latest destination is remembered, and it is compared exactly: setting A again and again
// warns once, but A, B, A warns three times.
bool NavMeshAgent::FirstWarningFor(const glm::vec3& destination) {
    if (warned_ && warnedFor_ == destination) return false;
    warned_ = true;
    warnedFor_ = destination;
    return true;
}

void NavMeshAgent::ResetPath() {
    // Cleared even while the agent is off, so that switching it on again does not resume the old
    // trip.
    hasDestination_ = false;
    if (world_) world_->ResetPath(*this);
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
    if (!world_) return false;
    return world_->Warp(*this, position);
}

bool NavMeshAgent::hasPath() const { return world_ && world_->HasPath(*this); }
bool NavMeshAgent::pathPending() const { return world_ && world_->PathPending(*this); }
float NavMeshAgent::remainingDistance() const { return world_ ? world_->RemainingDistance(*this) : 0.0f; }
glm::vec3 NavMeshAgent::velocity() const { return world_ ? world_->Velocity(*this) : glm::vec3(0.0f); }
void NavMeshAgent::SetVelocity(const glm::vec3& v) {
    if (world_) world_->SetVelocity(*this, v);
}
bool NavMeshAgent::isOnNavMesh() const { return world_ && world_->OnNavMesh(*this); }
glm::vec3 NavMeshAgent::nextPosition() const {
    return world_ ? world_->NextPosition(*this) : transform().position();
}
void NavMeshAgent::SetNextPosition(const glm::vec3& p) {
    if (world_) world_->SetNextPosition(*this, p);
}

void NavMeshObstacle::Describe(Schema<NavMeshObstacle>& s) {
    s.Field("shape", &NavMeshObstacle::shape)
        .Field("center", &NavMeshObstacle::center)
        .Field("size", &NavMeshObstacle::size)
        .Field("radius", &NavMeshObstacle::radius)
        .Field("height", &NavMeshObstacle::height);
}

void NavMeshObstacle::OnEnable() {
    if (Engine* engine = gameObject().OwnerEngine()) Navigation::Of(*engine).AddObstacle(*this);
}

void NavMeshObstacle::OnDisable() {
    if (world_) world_->RemoveObstacle(*this);
}

// Gives a circle for either shape. A box takes half the diagonal of its scaled base, which covers
// the corners however it is turned: 3 by 4 gives 2.5. A cylinder takes the larger of the two
// horizontal scales. Absolute values keep mirrored objects positive, and the floor of 0.05 keeps a
// flattened one from vanishing.
float NavMeshObstacle::FootprintRadius() const {
    const glm::vec3 s = glm::abs(transform().lossyScale());
    if (shape == 1) return std::max(0.05f, radius * std::max(s.x, s.z));
    return std::max(0.05f, 0.5f * std::sqrt(size.x * s.x * size.x * s.x + size.z * s.z * size.z * s.z));
}

}  // namespace mf
