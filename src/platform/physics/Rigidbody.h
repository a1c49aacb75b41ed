#pragma once
// A simulated body. The object's transform follows the body after every physics step; writing
// the transform from game code teleports the body. The fields are read again before every step,
// so game code may simply change them (e.g. isKinematic = false to let a held object drop).
//
// Pushing: forces and impulses move dynamic bodies only. To push a kinematic body, make it
// dynamic first (isKinematic = false, then AddImpulse: the change applies before the impulse).
// A body on an object that a NavMeshAgent walks is driven by the agent: it is kinematic while
// the agent drives it (whatever isKinematic says), and an impulse or velocity change on it
// shoves the agent along the navmesh, which then steers back to its path. To throw such a
// character like a loose body instead, switch its agent off first and push the body.
#include <functional>
#include <glm/vec3.hpp>

#include "platform/Component.h"

class btRigidBody;

namespace mf {

class PhysicsWorld;

enum class ForceMode {
    Force,           // newtons, over the next step
    Acceleration,    // like Force, ignoring mass
    Impulse,         // newton-seconds, at once
    VelocityChange,  // like Impulse, ignoring mass
};

class Rigidbody : public Component {
public:
    float mass = 1.0f;
    float drag = 0.0f;          // linear, per second
    float angularDrag = 0.05f;  // per second
    bool useGravity = true;
    bool isKinematic = false;  // moved only by its transform; pushes but is never pushed
    bool freezeRotation = false;

    static void Describe(Schema<Rigidbody>& s);

    void OnEnable() override;
    void OnDisable() override;

    // World axes.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddImpulse(const glm::vec3& impulse) { AddForce(impulse, ForceMode::Impulse); }
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    // The body's own axes (+Z forward).
    void AddRelativeForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeImpulse(const glm::vec3& impulse) { AddRelativeForce(impulse, ForceMode::Impulse); }
    void AddRelativeTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;  // radians per second, world axes
    void SetAngularVelocity(const glm::vec3& w);
    // Keeps the body awake (a resting body sleeps and costs nothing until touched).
    void WakeUp();
    bool IsSleeping() const;

    // For the engine's own components: while set, whatever moves the object drives the body,
    // and push receives each impulse or velocity change as a change of velocity.
    void SetDriver(std::function<void(const glm::vec3& velocityChange)> push);
    void ClearDriver();
    bool driven() const { return static_cast<bool>(driver_); }
    // Not moved by the simulation: set so, or driven.
    bool Kinematic() const { return isKinematic || driven(); }

private:
    friend class PhysicsWorld;
    std::function<void(const glm::vec3&)> driver_;
    PhysicsWorld* world_ = nullptr;
    btRigidBody* body_ = nullptr;  // owned by the world while registered
    glm::vec3 pendingVelocity_{0.0f};
    glm::vec3 pendingAngularVelocity_{0.0f};
};

}  // namespace mf
