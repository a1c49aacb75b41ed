#pragma once
// The physics world of one engine, on Bullet. It steps in the engine's fixed steps, keeps every
// collider's pose in line with its object, and reports trigger enters, stays and leaves.
//
// Trigger rules, as game code relies on them:
//  - a body is a Rigidbody, a CharacterController or a NavMeshAgent (kinematic bodies included);
//  - per step: every enter, then every stay, then every leave, each list ordered by the trigger's
//    and then the body's registration order;
//  - a body that passes through a trigger within one step gets the enter and then the leave;
//  - switching a collider or body off, or deactivating or destroying either object, reports the
//    leave at once (components of an object that is going away are not called); an agent
//    switched off keeps its object's place, though: the object has not left (see NavMeshAgent);
//  - each side's components are called with the other side's object.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "platform/EngineService.h"
#include "platform/physics/DebugLines.h"

namespace mf {

class Engine;
class GameObject;
class Component;
class Collider;
class Rigidbody;

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    GameObject* gameObject = nullptr;
    Collider* collider = nullptr;  // null when the hit was a character's capsule
};

class PhysicsWorld : public EngineService {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Engine& engine() const { return engine_; }

    glm::vec3 gravity() const;
    void SetGravity(const glm::vec3& g);

    // The first solid collider (or character) on the segment; triggers are skipped. Colliders on
    // ignore and its children are skipped too (pass the caster's own object).
    bool Linecast(const glm::vec3& from, const glm::vec3& to, RaycastHit& hit,
                  const GameObject* ignore = nullptr);

    void CollectDebugLines(std::vector<DebugLine>& out) const;

    std::size_t ColliderCount() const;
    std::size_t BodyCount() const;
    // Body and trigger pairs currently inside each other.
    std::size_t TriggerPairCount() const;

    void PhysicsStep(float dt) override;
    void SceneLoaded() override;
    void BeforeSceneUnload() override;

    // --- For the engine's own components -------------------------------------------------------
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void RefreshCollider(Collider& collider);
    // Rebuilds the collider if its shape fields differ from the ones it was built with.
    void ShapeFieldsWritten(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    // Applies changed mass, kinematic, gravity and rotation settings now (before an impulse).
    void SyncBody(Rigidbody& body);
    // A kinematic capsule that counts as a body (characters, agents). The source is asked for
    // the capsule before every step and query, so changed fields are picked up in place. A
    // stand-in (an agent's) gives way to a Rigidbody that joins its object.
    struct Capsule {
        float radius = 0.5f;
        float height = 2.0f;     // end to end
        glm::vec3 offset{0.0f};  // middle from the object's pivot, in the object's axes
        bool operator==(const Capsule&) const = default;
    };
    void AddMover(Component& owner, std::function<Capsule()> source, bool standIn = false);
    void RemoveMover(Component& owner);
    bool HasMover(const Component& owner) const;
    // Puts the capsule's middle at center. With sweep, triggers passed on the way are noted.
    void PlaceMover(Component& owner, const glm::vec3& center, bool sweep);
    glm::vec3 MoverCenter(const Component& owner) const;

    struct SweepHit {
        float fraction = 1.0f;
        glm::vec3 normal{0.0f};
        glm::vec3 point{0.0f};
    };
    // Sweeps the owner's capsule against solid geometry, ignoring itself, triggers and surfaces
    // it is moving away from.
    bool SweepMover(const Component& owner, const glm::vec3& from, const glm::vec3& to, SweepHit& hit) const;
    // Pushes the capsule out of anything it sinks into; returns the corrected middle.
    glm::vec3 Depenetrate(const Component& owner, const glm::vec3& center) const;
    // Picks up transform writes made since the last sync (moved statics, teleported bodies):
    // only colliders under a written transform are looked at.
    void SyncPoses();

    struct Impl;  // Bullet's side, kept out of this header

private:
    Engine& engine_;
    std::unique_ptr<Impl> impl_;
};

// Entry points for game code.
struct Physics {
    static PhysicsWorld& Of(Engine& engine);
    static PhysicsWorld* Find(const Engine& engine);
    // On the current engine.
    static bool Linecast(const glm::vec3& from, const glm::vec3& to, RaycastHit& hit,
                         const GameObject* ignore = nullptr);
};

}  // namespace mf
