#pragma once
// An upright capsule moved by game code rather than by forces: it slides along walls, climbs
// steps up to stepOffset and refuses slopes steeper than slopeLimit. Triggers never block it, but
// it counts as a body for them.
#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/Component.h"
#include "platform/physics/PhysicsWorld.h"

namespace mf {

class PhysicsWorld;

enum CollisionFlags : uint8_t {
    kCollidedNone = 0,
    kCollidedSides = 1,
    kCollidedAbove = 2,
    kCollidedBelow = 4,
};

class CharacterController : public Component {
public:
    glm::vec3 center{0.0f, 1.0f, 0.0f};  // capsule middle, from the pivot (usually the feet)
    float radius = 0.5f;
    float height = 2.0f;  // end to end
    float stepOffset = 0.3f;
    float slopeLimit = 45.0f;  // degrees
    float skinWidth = 0.02f;   // gap kept to every surface

    static void Describe(Schema<CharacterController>& s);

    void OnEnable() override;
    void OnDisable() override;

    // Moves by delta (world axes) as far as the level allows; returns the collision flags.
    uint8_t Move(const glm::vec3& delta);

    bool isGrounded() const { return (collisionFlags_ & kCollidedBelow) != 0; }
    uint8_t collisionFlags() const { return collisionFlags_; }
    // Distance actually travelled by the last Move, per second of the frame it ran in.
    glm::vec3 velocity() const { return velocity_; }
    // Normal of the ground touched by the last Move (up when there was none).
    glm::vec3 groundNormal() const { return groundNormal_; }

    // World position of the capsule's middle.
    glm::vec3 CapsuleCenter() const;

private:
    friend class PhysicsWorld;
    struct Pass;
    bool MoveChunk(Pass& pass, const glm::vec3& horizontal, float vertical, bool allowStep);
    bool WalkableUnder(const PhysicsWorld::SweepHit& hit) const;

    PhysicsWorld* world_ = nullptr;
    uint8_t collisionFlags_ = kCollidedNone;
    bool warned_ = false;
    glm::vec3 velocity_{0.0f};
    glm::vec3 groundNormal_{0.0f, 1.0f, 0.0f};
};

}  // namespace mf
