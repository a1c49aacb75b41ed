/*
 * Passes game code's pushes and velocity writes on to a Bullet body that the physics world owns.
 * Enabling registers the component with its engine's world, and disabling takes it out again.
 * Calls that push or set a velocity sync changed settings first, then stop if there is no body or
 * it is kinematic, and otherwise change the body and wake it. A driver, while set, takes impulses
 * and velocity changes in the body's place.
 */
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsWorld.h"

namespace mf {

void Rigidbody::Describe(Schema<Rigidbody>& s) {
    s.Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("freezeRotation", &Rigidbody::freezeRotation)
        .Operation("WakeUp", &Rigidbody::WakeUp);
}

void Rigidbody::OnEnable() {
    if (Engine* engine = gameObject().OwnerEngine()) Physics::Of(*engine).AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->RemoveBody(*this);
}

void Rigidbody::SetDriver(std::function<void(const glm::vec3&)> push) {
    driver_ = std::move(push);
    // Having a driver makes Kinematic() true, so the body is synced now instead of at the next
    // step.
    if (world_) world_->SyncBody(*this);
}

void Rigidbody::ClearDriver() {
    if (!driver_) return;
    driver_ = nullptr;
    if (world_) world_->SyncBody(*this);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    // Force and Acceleration are not handed to the driver; they fall through and are dropped
    // below, because a driven body counts as kinematic.
    if (driver_ && (mode == ForceMode::Impulse || mode == ForceMode::VelocityChange)) {
        // The driver expects a change of velocity: an impulse of 10 on mass 2 arrives as 5. The
        // floor on mass avoids dividing by zero.
        driver_(mode == ForceMode::Impulse ? force / std::max(mass, 1e-3f) : force);
        return;
    }
    if (world_) world_->SyncBody(*this);
    if (!body_ || Kinematic()) return;
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            body_->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides by mass again, so an acceleration of 3 on mass 2 goes in as force 6
            // and comes out as 3.
            body_->applyCentralForce(f * mass);
            break;
        case ForceMode::Impulse:
            body_->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            body_->applyCentralImpulse(f * mass);
            break;
    }
    // Bullet does not wake a sleeping body when a force is applied.
    body_->activate(true);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (world_) world_->SyncBody(*this);
    if (!body_ || Kinematic() || freezeRotation) return;
    const btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force:
            body_->applyTorque(t);
            break;
        case ForceMode::Impulse:
            body_->applyTorqueImpulse(t);
            break;
        // The mass-free modes change the spin directly (over one fixed step for Acceleration).
        case ForceMode::Acceleration:
            body_->setAngularVelocity(body_->getAngularVelocity() + t * Clock::kFixedDeltaTime);
            break;
        case ForceMode::VelocityChange:
            body_->setAngularVelocity(body_->getAngularVelocity() + t);
            break;
    }
    body_->activate(true);
}

void Rigidbody::AddRelativeForce(const glm::vec3& force, ForceMode mode) {
    AddForce(transform().rotation() * force, mode);
}

void Rigidbody::AddRelativeTorque(const glm::vec3& torque, ForceMode mode) {
    AddTorque(transform().rotation() * torque, mode);
}

glm::vec3 Rigidbody::velocity() const {
    return body_ ? FromBt(body_->getLinearVelocity()) : pendingVelocity_;
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
    // Kept before the early return, so velocity() can report it while there is no body.
    pendingVelocity_ = v;
    if (world_) world_->SyncBody(*this);
    if (!body_ || Kinematic()) return;
    body_->setLinearVelocity(ToBt(v));
    body_->activate(true);
}

glm::vec3 Rigidbody::angularVelocity() const {
    return body_ ? FromBt(body_->getAngularVelocity()) : pendingAngularVelocity_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
    pendingAngularVelocity_ = w;
    if (world_) world_->SyncBody(*this);
    if (!body_ || Kinematic()) return;
    body_->setAngularVelocity(ToBt(w));
    body_->activate(true);
}

void Rigidbody::WakeUp() {
    if (body_) body_->activate(true);
}

// Without a body this is false.
bool Rigidbody::IsSleeping() const { return body_ && !body_->isActive(); }

}  // namespace mf
