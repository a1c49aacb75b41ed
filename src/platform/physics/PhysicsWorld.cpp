/*
 * Mirrors scene colliders, Rigidbodies and capsule movers into one Bullet world, steps it, and
 * turns overlaps with triggers into enter, stay and exit callbacks. Each registered component gets
 * a slot whose address is stored as Bullet's user pointer, so a query result leads back to its
 * scene object. In a step, transforms are copied into Bullet, body settings applied, the world
 * advanced, moved bodies written back, and trigger pairs compared with those of the step before.
 * Transform versions decide what is copied, so code that places a Bullet object also stores the
 * version it belongs to. Slots own their shapes and Bullet objects, which have to leave the world
 * before they are freed.
 */
#include "platform/physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <unordered_map>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeOverlap.h"

namespace mf {
namespace {

// Collision groups. Queries use kQuery, so every kind that queries may find lists it in its mask.
constexpr int kStatic = 1, kBody = 2, kTrigger = 4, kCharacter = 8, kQuery = 16;
// Bullet lets a query see an object only if each side's group is in the other's mask. This is the
// mask of queries that want blocking things: 1 | 2 | 8 = 11, which lacks the trigger bit 4.
constexpr int kSolid = kStatic | kBody | kCharacter;

// Tells which slot type an Entry may be cast to, since Bullet's untyped user pointer cannot.
enum class EntryKind { Collider, Body };

struct BodySlot;

// Slots are cast to Entry* before they are stored as a user pointer, because the way back from
// void* has to name that same type. It has no virtual destructor, so slots are owned through
// pointers to their own type.
struct Entry {
    EntryKind kind;
    GameObject* object = nullptr;
    // Colliders and bodies draw from one counter and a serial is not handed out again, so a serial
    // kept in a trigger pair cannot come to mean a later slot, even one at the same address.
    uint64_t serial = 0;
    explicit Entry(EntryKind k) : kind(k) {}
};

struct ColliderSlot : Entry {
    ColliderSlot() : Entry(EntryKind::Collider) {}
    Collider* collider = nullptr;
    std::unique_ptr<btCollisionShape> shape;        // null when the collider is unusable
    std::unique_ptr<btCollisionObject> standalone;  // statics and triggers
    BodySlot* body = nullptr;                       // set while it is part of a Rigidbody
    uint64_t version = ~uint64_t(0);
    int poseNode = -1;  // its transform in the world's pose tree
    // From here on the slot remembers what its shape was built from. Scale is baked into the
    // shape, so a difference in one of these values calls for a rebuild, not just a new pose.
    glm::vec3 scale{1.0f};
    glm::vec4 params{0.0f};
    glm::vec3 center{0.0f};
    bool trigger = false;
    // Reported at the next sync, so a shape filled in right after it was added does not warn.
    std::string problem;
};

struct BodyProps {
    // No positive mass equals -1, so a dynamic body with a proper mass sees its settings as
    // changed at the first comparison. SetGravity uses the same value to force another round.
    float mass = -1.0f;
    bool kinematic = false, gravity = true, freeze = false;
    bool operator==(const BodyProps&) const = default;
};

// Holds one of two things: for a Rigidbody, rigid and body are set; for a mover, mover, capsule
// and source. Both kinds share one list, so loops over it test which one they have before touching
// those fields.
struct BodySlot : Entry {
    BodySlot() : Entry(EntryKind::Body) {}
    Component* owner = nullptr;
    Rigidbody* rigid = nullptr;  // null for movers
    // Rigid bodies.
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionShape> placeholder;  // a body without solid colliders
    // Not owned: each part is a collider slot whose shape is a child of the compound.
    // RemoveCollider takes a slot out of here before freeing it.
    std::vector<ColliderSlot*> parts;
    BodyProps applied;
    // Start of the path swept for triggers after the step.
    btTransform beforeStep;
    // Movers.
    std::unique_ptr<btCollisionObject> mover;
    std::unique_ptr<btCapsuleShape> capsule;
    std::function<PhysicsWorld::Capsule()> source;
    PhysicsWorld::Capsule size;
    // Marks a capsule that gives way when a Rigidbody is added to its object, and that is parked
    // while the object is inactive.
    bool standIn = false;
    bool parked = false;  // a stand-in out of the world while its object is inactive
    glm::vec3 offset{0.0f};
    // Both.
    uint64_t version = ~uint64_t(0);
    // Kept as serials, not pointers, because a trigger may be removed between the sweep and the
    // next step; PhysicsStep skips serials it no longer finds.
    std::vector<uint64_t> touched;  // triggers passed since the last step

    btCollisionObject* Object() const {
        return body ? static_cast<btCollisionObject*>(body.get()) : mover.get();
    }
};

Entry* EntryOf(const btCollisionObject* o) { return o ? static_cast<Entry*>(o->getUserPointer()) : nullptr; }

// Walks up from the object, so the root itself counts as well as its descendants. A null object or
// a null root gives false.
bool IsSelfOrBelow(const GameObject* object, const GameObject* root) {
    for (const GameObject* o = object; o; o = o->Parent())
        if (o == root) return true;
    return false;
}

const GameObject& RootOf(const GameObject& o) {
    const GameObject* r = &o;
    while (r->Parent()) r = r->Parent();
    return *r;
}

// Collects every trigger a shape overlaps.
struct TriggerOverlaps : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self;
    std::vector<const btCollisionObject*> found;
    explicit TriggerOverlaps(const btCollisionObject* s) : self(s) {
        m_collisionFilterGroup = kQuery;
        m_collisionFilterMask = kTrigger;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // Bullet can also report points where the shapes are still slightly apart; a positive
        // distance is a near miss, not an overlap.
        if (cp.getDistance() > 0) return 0;
        const btCollisionObject* other =
            a->getCollisionObject() == self ? b->getCollisionObject() : a->getCollisionObject();
        // One pair can yield several contact points, so a trigger already noted is not added
        // again.
        if (std::find(found.begin(), found.end(), other) == found.end()) found.push_back(other);
        return 0;
    }
};

// Collects every trigger an object overlaps: the broadphase's candidates are tested yes/no, and
// only pairs that test cannot answer go through Bullet's contact test.
struct TriggerCandidates : btBroadphaseAabbCallback {
    btCollisionWorld* world;
    btCollisionObject* self;
    TriggerOverlaps* overlaps;
    bool process(const btBroadphaseProxy* proxy) override {
        auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
        // The broadphase hands over whatever box touches, without looking at groups, so the
        // two-sided filter is applied here by hand.
        if (other == self || !(proxy->m_collisionFilterGroup & kTrigger) ||
            !(proxy->m_collisionFilterMask & kQuery))
            return true;
        switch (ShapesOverlap(*self->getCollisionShape(), self->getWorldTransform(),
                              *other->getCollisionShape(), other->getWorldTransform())) {
            case ShapeOverlap::Yes:
                if (std::find(overlaps->found.begin(), overlaps->found.end(), other) == overlaps->found.end())
                    overlaps->found.push_back(other);
                break;
            case ShapeOverlap::No:
                break;
            case ShapeOverlap::Unknown:
                // The answer arrives through the callback, which adds to the same list as the
                // quick test and drops duplicates too.
                world->contactPairTest(self, other, *overlaps);
                break;
        }
        return true;
    }
};

// Uses the object's whole shape at its current pose, so for a Rigidbody one call covers the
// compound with its children. The bounds are computed here and do not depend on the mover's or
// body's stored box.
void FindTriggerOverlaps(btCollisionWorld& world, btCollisionObject& self, TriggerOverlaps& overlaps) {
    btVector3 lo, hi;
    self.getCollisionShape()->getAabb(self.getWorldTransform(), lo, hi);
    TriggerCandidates candidates;
    candidates.world = &world;
    candidates.self = &self;
    candidates.overlaps = &overlaps;
    world.getBroadphase()->aabbTest(lo, hi, candidates);
}

// Collects every trigger a swept shape passes: the closest fraction is never narrowed.
struct TriggerSweep : btCollisionWorld::ConvexResultCallback {
    std::vector<const btCollisionObject*>* found;
    explicit TriggerSweep(std::vector<const btCollisionObject*>& f) : found(&f) {
        m_collisionFilterGroup = kQuery;
        m_collisionFilterMask = kTrigger;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
        if (std::find(found->begin(), found->end(), r.m_hitCollisionObject) == found->end())
            found->push_back(r.m_hitCollisionObject);
        return m_closestHitFraction;
    }
};

// The nearest solid hit that is not the mover itself and that it is not leaving.
// A mover rests a skin away from what it touches, so every sweep starts next to the floor (and
// often a wall), and Bullet's cast against a shape that close falls into its slow penetration
// solver. Only a shape the swept capsule's box reaches into can be hit, so those it merely touches
// from the side it moves away from (the floor under a sideways or upward move, a wall along which
// it slides) are left out before the cast.
struct MoverSweep : btCollisionWorld::ClosestConvexResultCallback {
    const btCollisionObject* self;
    btVector3 direction;
    btVector3 sweptMin, sweptMax;
    // The two points have to differ, since the direction between them is normalized. SweepMover
    // turns away moves shorter than about 1e-6 before building this.
    MoverSweep(const btCollisionObject* s, const btConvexShape& shape, const btVector3& from,
               const btVector3& to)
        : ClosestConvexResultCallback(from, to), self(s), direction((to - from).normalized()) {
        m_collisionFilterGroup = kQuery;
        m_collisionFilterMask = kSolid;
        btVector3 mn, mx;
        shape.getAabb(btTransform(btQuaternion::getIdentity(), from), sweptMin, sweptMax);
        shape.getAabb(btTransform(btQuaternion::getIdentity(), to), mn, mx);
        sweptMin.setMin(mn);
        sweptMax.setMax(mx);
        const btVector3 slack(1e-4f, 1e-4f, 1e-4f);
        // Shrinks the swept box by 0.0001 on each side, because Bullet's box test counts mere
        // touching as overlap. With the box's bottom at 0.5 and a floor's top at 0.5, the bottom
        // becomes 0.5001 and the floor is left out.
        sweptMin += slack;
        sweptMax -= slack;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ClosestConvexResultCallback::needsCollision(proxy)) return false;
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!other || other == self) return false;
        btVector3 mn, mx;
        other->getCollisionShape()->getAabb(other->getWorldTransform(), mn, mx);
        return TestAabbAgainstAabb2(sweptMin, sweptMax, mn, mx);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // Returning 1 without calling the base records nothing, so the sweep goes on as if this
        // object were not there. Bodies without solid colliders have no contact response and are
        // passed over the same way.
        if (r.m_hitCollisionObject == self || !r.m_hitCollisionObject->hasContactResponse()) return 1.0f;
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Only a surface facing against the move can block it. Moving along (1,0,0), a wall with
        // normal (-1,0,0) gives -1 and is kept, while a floor with normal (0,1,0) gives 0 and is
        // ignored, so a mover can slide along it or step away from it.
        if (n.dot(direction) > -1e-3f) return 1.0f;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

struct RayIgnoring : btCollisionWorld::ClosestRayResultCallback {
    const GameObject* ignore;
    RayIgnoring(const btVector3& from, const btVector3& to, const GameObject* ig)
        : ClosestRayResultCallback(from, to), ignore(ig) {
        m_collisionFilterGroup = kQuery;
        m_collisionFilterMask = kSolid;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Entry* e = EntryOf(r.m_collisionObject);
        // Handing back the unchanged fraction keeps the ray as long as it was, so a solid behind
        // the ignored object can still be the nearest hit. Ignoring an object also ignores its
        // descendants.
        if (!e || (ignore && IsSelfOrBelow(e->object, ignore))) return m_closestHitFraction;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

enum class TriggerPhase { Enter, Stay, Exit };

struct TriggerEvent {
    TriggerPhase phase;
    // Held as Ref because an earlier callback may destroy either object before this event's turn;
    // Emit resolves them again just before delivery.
    Ref<GameObject> trigger, body;
};

}  // namespace

struct PhysicsWorld::Impl {
    // The order of these members matters: the dispatcher takes the configuration and the world
    // takes all four, so the world has to be built after them and destroyed before them.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};

    uint64_t nextSerial = 1;
    // These two lists own the slots; the maps below only point at them. Each slot is a separate
    // allocation, so its address holds while the lists grow or shrink, which the maps and Bullet's
    // user pointers rely on.
    std::vector<std::unique_ptr<ColliderSlot>> colliders;  // in registration order
    std::vector<std::unique_ptr<BodySlot>> bodies;         // in registration order
    std::unordered_map<const Collider*, ColliderSlot*> colliderOf;
    std::unordered_map<const Component*, BodySlot*> bodyOf;
    std::unordered_map<const GameObject*, BodySlot*> rigidOn;  // the Rigidbody on an object
    std::unordered_map<uint64_t, Entry*> bySerial;

    // Trigger pairs inside each other: (trigger serial, body serial).
    std::map<std::pair<uint64_t, uint64_t>, std::pair<Ref<GameObject>, Ref<GameObject>>> inside;
    // The events being delivered. While dispatching is set, new ones are appended here and sent by
    // the delivery already running.
    std::vector<TriggerEvent> pending;
    bool dispatching = false;
    // Set between BeforeSceneUnload and SceneLoaded or the next step; meanwhile, callbacks reach
    // only objects whose root survives the load.
    bool unloading = false;
    // Has to change with every trigger added to or taken from the world: at zero NoteSweep does
    // nothing, so a count too low would lose triggers that are passed through.
    int triggers = 0;  // standalone trigger objects in the world (no sweeps needed without any)

    // The colliders' transforms and all their parents, each once and parents first, so that a
    // sync reads every transform's own version once instead of walking up from each collider.
    // Each node also heads the list of colliders on its own transform, so a sync visits only the
    // colliders under transforms written since the last one.
    struct PoseNode {
        const Transform* transform;
        int parent;          // index, -1 for a root
        int colliders = -1;  // first index into poseColliders, -1 for none
    };
    struct PoseCollider {
        ColliderSlot* slot;
        int next;  // the next collider on the same node, -1 at the end
    };
    std::vector<PoseNode> poseNodes;
    std::vector<PoseCollider> poseColliders;
    std::vector<uint64_t> poseVersions;  // newest write along each node's parents, at the last sync
    std::vector<ColliderSlot*> posed;    // the colliders a sync looks at, reused
    int problems = 0;                    // colliders whose problem is still to be reported
    uint64_t colliderListVersion = 0;    // goes up as colliders come and go
    // Starts different from colliderListVersion, so that the first sync builds the tree.
    uint64_t poseTreeListVersion = ~uint64_t(0);
    uint64_t poseTreeParenting = ~uint64_t(0);

    Impl() {
        world.setGravity(btVector3(0, -9.81f, 0));
        // Statics are re-posed by hand when they move; only bodies need fresh bounds every step.
        world.setForceUpdateAllAabbs(false);
    }
};

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
    // Whatever is still registered leaves Bullet before the world goes.
    auto& w = impl_->world;
    for (auto& c : impl_->colliders)
        if (c->standalone) w.removeCollisionObject(c->standalone.get());
    for (auto& b : impl_->bodies) {
        if (b->body) w.removeRigidBody(b->body.get());
        if (b->mover) w.removeCollisionObject(b->mover.get());
        if (b->rigid) b->rigid->body_ = nullptr;
    }
    for (auto& c : impl_->colliders) c->collider->world_ = nullptr;
}

PhysicsWorld& Physics::Of(Engine& engine) { return engine.OwnedService<PhysicsWorld>(); }
PhysicsWorld* Physics::Find(const Engine& engine) { return engine.FindOwnedService<PhysicsWorld>(); }

bool Physics::Linecast(const glm::vec3& from, const glm::vec3& to, RaycastHit& hit,
                       const GameObject* ignore) {
    Engine* engine = Engine::Current();
    if (!engine) return false;
    return Of(*engine).Linecast(from, to, hit, ignore);
}

glm::vec3 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::SetGravity(const glm::vec3& g) {
    impl_->gravity = g;
    impl_->world.setGravity(ToBt(g));
    // Bodies do not follow the world's gravity, since ApplyProps turns that off and gives each its
    // own. Spoiling the remembered mass makes the next ApplyProps see a difference and hand over
    // the new value.
    for (auto& b : impl_->bodies) b->applied.mass = -1.0f;  // re-applied before the next step
}

std::size_t PhysicsWorld::ColliderCount() const { return impl_->colliders.size(); }
std::size_t PhysicsWorld::BodyCount() const { return impl_->bodies.size(); }
std::size_t PhysicsWorld::TriggerPairCount() const { return impl_->inside.size(); }

// ---------------------------------------------------------------------------------------------
// Colliders
// ---------------------------------------------------------------------------------------------
namespace {

btTransform PoseOf(const Collider& c) { return ToBt(c.ShapeToWorld()); }

// A body sits at the object's pivot and carries no scale; the colliders' scaled offsets are in the
// compound's children instead.
btTransform BodyPoseOf(const GameObject& o) {
    return btTransform(ToBt(o.transform().rotation()), ToBt(o.transform().position()));
}

// Needs a built shape, and the slot must have no standalone object yet, as a second one would
// replace the first while Bullet still points at it.
void AddStandalone(PhysicsWorld::Impl& im, ColliderSlot& s) {
    btCollisionWorld& w = im.world;
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(s.shape.get());
    obj->setWorldTransform(PoseOf(*s.collider));
    obj->setUserPointer(static_cast<Entry*>(&s));
    // Statics never wake on their own; bodies touching them are what is simulated.
    obj->setActivationState(ISLAND_SLEEPING);
    if (s.trigger) {
        ++im.triggers;
        obj->setCollisionFlags(obj->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // Only queries can see a trigger. Bullet therefore makes no contacts between triggers and
        // bodies; PhysicsStep looks for the overlaps itself after the step.
        w.addCollisionObject(obj.get(), kTrigger, kQuery);
    } else {
        // Statics are missing from their own mask, so level geometry is not paired with itself.
        w.addCollisionObject(obj.get(), kStatic, kBody | kCharacter | kQuery);
    }
    s.standalone = std::move(obj);
}

}  // namespace

// Rebuilds how an object's colliders sit in the world: parts of its Rigidbody, or standalone.
static void Regroup(PhysicsWorld::Impl& im, GameObject& object, BodySlot* body);

void PhysicsWorld::AddCollider(Collider& collider) {
    if (impl_->colliderOf.count(&collider)) return;
    auto slot = std::make_unique<ColliderSlot>();
    slot->collider = &collider;
    slot->object = &collider.gameObject();
    slot->serial = impl_->nextSerial++;
    ColliderSlot& s = *slot;
    impl_->colliderOf[&collider] = &s;
    impl_->bySerial[s.serial] = &s;
    impl_->colliders.push_back(std::move(slot));
    // Makes the next sync rebuild the pose tree, which otherwise would not know this collider.
    ++impl_->colliderListVersion;
    collider.world_ = this;
    s.scale = collider.transform().lossyScale();
    std::string problem;
    s.shape = collider.MakeShape(s.scale, problem);
    // A collider without a shape stays registered, so a later change of its fields can still bring
    // it in. Its problem waits for the next sync.
    if (!s.shape) {
        s.problem = problem.empty() ? "the shape cannot be built" : problem;
        ++impl_->problems;
    }
    // Remembers what the shape was built from. As a new registration also makes the next sync look
    // at every collider, fields filled in right after this call are noticed there without a write
    // to the transform.
    s.params = collider.ShapeParams();
    s.center = collider.center;
    s.trigger = collider.isTrigger;
    s.version = collider.transform().Version();
    auto it = impl_->rigidOn.find(s.object);
    BodySlot* body = it == impl_->rigidOn.end() ? nullptr : it->second;
    // A solid collider on an object with a Rigidbody changes the body's compound, mass
    // distribution and filter, so the whole group is rebuilt. Triggers stay standalone even there.
    if (body && !collider.isTrigger)
        Regroup(*impl_, *s.object, body);
    else if (s.shape)
        AddStandalone(*impl_, s);
}

namespace {

void Emit(PhysicsWorld::Impl& im, Engine& engine, std::vector<TriggerEvent>& events);

// Leaves of every pair the entry takes part in, reported at once.
void LeaveAll(PhysicsWorld::Impl& im, Engine& engine, uint64_t serial, bool isTrigger) {
    std::vector<TriggerEvent> events;
    for (auto it = im.inside.begin(); it != im.inside.end();) {
        if ((isTrigger ? it->first.first : it->first.second) == serial) {
            events.push_back({TriggerPhase::Exit, it->second.first, it->second.second});
            // Erased before anything is delivered, so a callback that removes the other half of
            // the pair cannot report the same exit twice.
            it = im.inside.erase(it);
        } else {
            ++it;
        }
    }
    Emit(im, engine, events);
}

}  // namespace

void PhysicsWorld::RemoveCollider(Collider& collider) {
    auto it = impl_->colliderOf.find(&collider);
    if (it == impl_->colliderOf.end()) return;
    ColliderSlot* s = it->second;
    // Copied out now, because the slot is gone by the time the exits are reported.
    const uint64_t serial = s->serial;
    const bool trigger = collider.isTrigger;
    BodySlot* body = s->body;
    if (s->standalone) {
        impl_->world.removeCollisionObject(s->standalone.get());
        // Goes by the flag the standalone object was built with, since the component's own may
        // have changed after that.
        if (s->trigger) --impl_->triggers;
    }
    if (body) {
        // The body's compound still points at this shape: rebuild it without the part first.
        body->parts.erase(std::remove(body->parts.begin(), body->parts.end(), s), body->parts.end());
        s->body = nullptr;
    }
    impl_->colliderOf.erase(it);
    impl_->bySerial.erase(serial);
    GameObject* object = s->object;
    auto& list = impl_->colliders;
    // The shape is destroyed with the slot; the compound must drop it before that happens.
    std::unique_ptr<ColliderSlot> owned;
    for (auto i = list.begin(); i != list.end(); ++i)
        if (i->get() == s) {
            owned = std::move(*i);
            list.erase(i);
            break;
        }
    ++impl_->colliderListVersion;
    // Regroup gathers an object's colliders from the list, so the slot has to be out of it by now,
    // or it would become a part again.
    if (body) Regroup(*impl_, *object, body);
    owned.reset();
    collider.world_ = nullptr;
    if (trigger) LeaveAll(*impl_, engine_, serial, true);
}

// Rebuilding gives the collider a new serial and the last place in registration order. For a
// trigger, open pairs end with an exit at once and begin again with an enter if they still overlap
// at the next step.
void PhysicsWorld::RefreshCollider(Collider& collider) {
    if (!impl_->colliderOf.count(&collider)) return;
    RemoveCollider(collider);
    AddCollider(collider);
}

void PhysicsWorld::ShapeFieldsWritten(Collider& collider) {
    auto it = impl_->colliderOf.find(&collider);
    if (it == impl_->colliderOf.end()) return;
    const ColliderSlot& s = *it->second;
    if (collider.ShapeParams() != s.params || collider.center != s.center || collider.isTrigger != s.trigger)
        RefreshCollider(collider);
}

// ---------------------------------------------------------------------------------------------
// Bodies
// ---------------------------------------------------------------------------------------------
namespace {

// Runs before every step and usually ends at the comparison. Regroup passes force because a new
// set of parts changes inertia, flags and mask even when the Rigidbody's own fields are the same.
void ApplyProps(PhysicsWorld::Impl& im, BodySlot& b, bool force) {
    Rigidbody& rb = *b.rigid;
    const bool kinematic = rb.Kinematic();
    BodyProps want{rb.mass, kinematic, rb.useGravity, rb.freezeRotation};
    if (!force && want == b.applied) return;
    btRigidBody& body = *b.body;
    // Written as a negated comparison so that NaN is caught as well as zero and negative values.
    // The corrected mass goes back into the component, so the warning is not repeated each step.
    // Kinematic bodies are exempt, as theirs is not used.
    if (!kinematic && !(rb.mass > 0.0f)) {
        LogWarning(rb.DebugName() + ": mass " + std::to_string(rb.mass) + " is not positive; using 1");
        rb.mass = 1.0f;
        want.mass = 1.0f;
    }
    b.applied = want;
    // Bullet takes group and mask when a body is added, and sorts bodies into static and moving
    // ones then, so changing them means taking the body out and putting it back.
    im.world.removeRigidBody(&body);
    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    // With no solid collider, the body keeps its tiny placeholder shape, which must not push
    // anything or be found by queries; hence no contact response here and an empty mask below. It
    // still moves by its velocity and gravity.
    if (b.parts.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    int group = kBody, mask = kStatic | kBody | kCharacter | kQuery;
    if (b.parts.empty()) mask = 0;
    if (kinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.forceActivationState(DISABLE_DEACTIVATION);
        // A kinematic body is not stopped by statics, so they leave its mask. The test keeps the
        // empty mask of a body without parts empty.
        if (mask) mask = kBody | kCharacter | kQuery;
    } else {
        btVector3 inertia(0, 0, 0);
        // Without parts the inertia stays zero, which Bullet treats as a body that torques cannot
        // turn.
        if (!b.parts.empty()) body.getCollisionShape()->calculateLocalInertia(rb.mass, inertia);
        body.setMassProps(rb.mass, inertia);
        body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
    }
    body.setCollisionFlags(flags);
    // Has to be set before the body is added, since Bullet would otherwise give it the world's
    // gravity at that point and ignore useGravity.
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setAngularFactor(rb.freezeRotation ? btVector3(0, 0, 0) : btVector3(1, 1, 1));
    body.updateInertiaTensor();
    im.world.addRigidBody(&body, group, mask);
    // Comes after the mass is set, because Bullet stores gravity as a force: mass 2 with -9.81
    // gives -19.62. A later change of mass needs this call again, which the full pass through this
    // method provides.
    body.setGravity(rb.useGravity && !kinematic ? ToBt(im.gravity) : btVector3(0, 0, 0));
}

}  // namespace

static void Regroup(PhysicsWorld::Impl& im, GameObject& object, BodySlot* body) {
    std::vector<ColliderSlot*> mine;
    for (auto& c : im.colliders)
        if (c->object == &object) mine.push_back(c.get());
    // Everything is first taken apart, whatever role it had, so the code below can start from one
    // state: no standalone object and no body.
    for (ColliderSlot* s : mine) {
        if (s->standalone) {
            im.world.removeCollisionObject(s->standalone.get());
            if (s->trigger) --im.triggers;
            s->standalone.reset();
        }
        s->body = nullptr;
    }
    if (body) {
        // The body leaves the world before its shape is swapped, because Bullet keeps contact data
        // made for the old shape. ApplyProps puts it back.
        im.world.removeRigidBody(body->body.get());
        body->parts.clear();
        auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(mine.size()));
        for (ColliderSlot* s : mine) {
            if (!s->shape || s->collider->isTrigger) continue;
            if (s->collider->StaticOnly()) {
                LogWarning(s->collider->DebugName() +
                           ": a mesh collider cannot move with a Rigidbody; it is ignored");
                continue;
            }
            // The body's pose has no scale, so it goes into the offset: center (0,1,0) at scale
            // (2,2,2) sits at (0,2,0). No rotation is needed, as collider and body share the
            // object's axes.
            const glm::vec3 offset = s->collider->center * s->scale;
            compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(offset)), s->shape.get());
            body->parts.push_back(s);
            s->body = body;
        }
        btRigidBody& rb = *body->body;
        if (body->parts.empty()) {
            // Bullet needs some shape on a body, so one without parts gets this sphere; ApplyProps
            // keeps it from touching anything.
            if (!body->placeholder) body->placeholder = std::make_unique<btSphereShape>(0.01f);
            rb.setCollisionShape(body->placeholder.get());
        } else {
            rb.setCollisionShape(compound.get());
        }
        body->compound = std::move(compound);  // the old compound goes only after Bullet let go
        ApplyProps(im, *body, true);
    }
    for (ColliderSlot* s : mine)
        if (!s->body && s->shape && !(body && !s->collider->isTrigger)) AddStandalone(im, *s);
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
    if (impl_->bodyOf.count(&rb)) return;
    GameObject& object = rb.gameObject();
    if (impl_->rigidOn.count(&object)) {
        LogWarning(rb.DebugName() + ": the object already has a Rigidbody; this one is ignored");
        return;
    }
    // The body takes over from a stand-in capsule on its object, which would only shove it.
    for (auto& other : impl_->bodies)
        if (other->mover && other->standIn && other->object == &object) {
            // This edits the list being walked, so the loop has to end right here.
            RemoveMover(*other->owner);
            break;
        }
    auto slot = std::make_unique<BodySlot>();
    BodySlot& b = *slot;
    b.owner = &rb;
    b.rigid = &rb;
    b.object = &object;
    b.serial = impl_->nextSerial++;
    b.placeholder = std::make_unique<btSphereShape>(0.01f);
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, b.placeholder.get());
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(static_cast<Entry*>(&b));
    b.body->setWorldTransform(BodyPoseOf(object));
    b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
    b.body->setFriction(0.6f);
    impl_->world.addRigidBody(b.body.get());
    // The body already stands where the transform is; storing the version keeps the next sync from
    // taking it for a move by game code.
    b.version = object.transform().Version();
    impl_->bodyOf[&rb] = &b;
    impl_->rigidOn[&object] = &b;
    impl_->bySerial[b.serial] = &b;
    impl_->bodies.push_back(std::move(slot));
    rb.world_ = this;
    rb.body_ = b.body.get();
    Regroup(*impl_, object, &b);
    // RemoveBody saves the last velocities in these fields, so a body taken out and added again
    // goes on moving. They come after Regroup, which resets a kinematic body's velocities.
    b.body->setLinearVelocity(ToBt(rb.pendingVelocity_));
    b.body->setAngularVelocity(ToBt(rb.pendingAngularVelocity_));
}

namespace {

// Only undoes the bookkeeping in bodies, bodyOf and bySerial. The Bullet object is still in the
// world, so the caller has to remove it before letting the returned slot go.
std::unique_ptr<BodySlot> TakeBody(PhysicsWorld::Impl& im, const Component& owner) {
    auto it = im.bodyOf.find(&owner);
    if (it == im.bodyOf.end()) return nullptr;
    BodySlot* b = it->second;
    im.bodyOf.erase(it);
    im.bySerial.erase(b->serial);
    std::unique_ptr<BodySlot> owned;
    for (auto i = im.bodies.begin(); i != im.bodies.end(); ++i)
        if (i->get() == b) {
            owned = std::move(*i);
            im.bodies.erase(i);
            break;
        }
    return owned;
}

}  // namespace

void PhysicsWorld::SyncBody(Rigidbody& rb) {
    auto it = impl_->bodyOf.find(&rb);
    if (it != impl_->bodyOf.end()) ApplyProps(*impl_, *it->second, false);
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
    std::unique_ptr<BodySlot> b = TakeBody(*impl_, rb);
    if (!b) return;
    rb.pendingVelocity_ = FromBt(b->body->getLinearVelocity());
    rb.pendingAngularVelocity_ = FromBt(b->body->getAngularVelocity());
    impl_->world.removeRigidBody(b->body.get());
    impl_->rigidOn.erase(b->object);
    rb.body_ = nullptr;
    rb.world_ = nullptr;
    // Its colliders stand still from now on.
    Regroup(*impl_, *b->object, nullptr);
    const uint64_t serial = b->serial;
    // The slot owns the compound that held the colliders' shapes, so it goes only after Regroup
    // has made them standalone. The exits come last, when game code called by them finds the body
    // fully gone.
    b.reset();
    LeaveAll(*impl_, engine_, serial, false);
}

namespace {

void Reshape(PhysicsWorld::Impl& im, BodySlot& b, const PhysicsWorld::Capsule& size, bool inWorld) {
    if (inWorld) im.world.removeCollisionObject(b.mover.get());
    b.size = size;
    b.offset = size.offset;
    const float radius = std::max(size.radius, 0.01f);
    // Bullet's capsule height counts only the straight part between the hemispheres. Radius 0.5
    // and height 2 give 1; height 0.6 is first raised to 1, which leaves 0, a sphere.
    const float height = std::max(size.height, 2.0f * radius);
    // Frees the old capsule while the mover still points at it. That is possible because the mover
    // is out of the world here and gets the new pointer on the next line.
    b.capsule = std::make_unique<btCapsuleShape>(radius, height - 2.0f * radius);
    b.mover->setCollisionShape(b.capsule.get());
    const Transform& t = b.object->transform();
    b.mover->setWorldTransform(
        btTransform(btQuaternion::getIdentity(), ToBt(t.position() + t.rotation() * b.offset)));
    // Statics and other movers are not in the mask, so Bullet's step makes no contacts between
    // them and a mover. Walls stop it only through SweepMover and Depenetrate.
    im.world.addCollisionObject(b.mover.get(), kCharacter, kBody | kQuery);
    b.version = t.Version();
}

}  // namespace

void PhysicsWorld::AddMover(Component& owner, std::function<Capsule()> source, bool standIn) {
    if (impl_->bodyOf.count(&owner)) return;
    auto slot = std::make_unique<BodySlot>();
    BodySlot& b = *slot;
    b.owner = &owner;
    b.standIn = standIn;
    b.object = &owner.gameObject();
    b.serial = impl_->nextSerial++;
    // Called once below and then at every sync, so a change of size is picked up without a notice
    // from the owner. What it refers to has to last until RemoveMover.
    b.source = std::move(source);
    b.mover = std::make_unique<btCollisionObject>();
    b.mover->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
    b.mover->setActivationState(DISABLE_DEACTIVATION);
    b.mover->setUserPointer(static_cast<Entry*>(&b));
    Reshape(*impl_, b, b.source(), false);
    impl_->bodyOf[&owner] = &b;
    impl_->bySerial[b.serial] = &b;
    impl_->bodies.push_back(std::move(slot));
}

void PhysicsWorld::RemoveMover(Component& owner) {
    std::unique_ptr<BodySlot> b = TakeBody(*impl_, owner);
    if (!b) return;
    if (!b->parked) impl_->world.removeCollisionObject(b->mover.get());
    const uint64_t serial = b->serial;
    b.reset();
    LeaveAll(*impl_, engine_, serial, false);
}

bool PhysicsWorld::HasMover(const Component& owner) const {
    auto it = impl_->bodyOf.find(&owner);
    return it != impl_->bodyOf.end() && it->second->mover;
}

namespace {

// Notes triggers along the way that a test at the end pose would miss: at 30 units per second and
// a step of 0.02 a body travels 0.6 and can jump clean over a trigger 0.1 thick. Moves shorter
// than 1e-5 are skipped.
void NoteSweep(PhysicsWorld::Impl& im, BodySlot& b, const btConvexShape& shape, const btTransform& from,
               const btTransform& to) {
    if (im.triggers == 0 || (to.getOrigin() - from.getOrigin()).length2() < 1e-10f) return;
    std::vector<const btCollisionObject*> found;
    TriggerSweep sweep(found);
    im.world.convexSweepTest(&shape, from, to, sweep);
    for (const btCollisionObject* o : found)
        if (Entry* e = EntryOf(o)) b.touched.push_back(e->serial);
}

}  // namespace

// Without sweep the mover jumps, and triggers between the two places are not noted. The center is
// the capsule's middle, not the object's pivot.
void PhysicsWorld::PlaceMover(Component& owner, const glm::vec3& center, bool sweep) {
    auto it = impl_->bodyOf.find(&owner);
    if (it == impl_->bodyOf.end() || !it->second->mover) return;
    BodySlot& b = *it->second;
    btTransform from = b.mover->getWorldTransform();
    btTransform to(btQuaternion::getIdentity(), ToBt(center));
    if (sweep) NoteSweep(*impl_, b, *b.capsule, from, to);
    b.mover->setWorldTransform(to);
    impl_->world.updateSingleAabb(b.mover.get());
    // Marks the mover as up to date with the transform, so a caller that also writes the transform
    // has to do that first; written afterwards, it would make the next sync place the mover again
    // from there.
    b.version = owner.transform().Version();
}

glm::vec3 PhysicsWorld::MoverCenter(const Component& owner) const {
    auto it = impl_->bodyOf.find(&owner);
    if (it == impl_->bodyOf.end() || !it->second->mover) return owner.transform().position();
    return FromBt(it->second->mover->getWorldTransform().getOrigin());
}

// Only asks; the mover itself is not moved, and from may be somewhere other than where it stands.
// When nothing blocks the way, hit is left untouched.
bool PhysicsWorld::SweepMover(const Component& owner, const glm::vec3& from, const glm::vec3& to,
                              SweepHit& hit) const {
    auto it = impl_->bodyOf.find(&owner);
    if (it == impl_->bodyOf.end() || !it->second->mover) return false;
    const BodySlot& b = *it->second;
    const btVector3 a = ToBt(from), z = ToBt(to);
    if ((z - a).length2() < 1e-12f) return false;
    MoverSweep cb(b.mover.get(), *b.capsule, a, z);
    impl_->world.convexSweepTest(b.capsule.get(), btTransform(btQuaternion::getIdentity(), a),
                                 btTransform(btQuaternion::getIdentity(), z), cb);
    if (!cb.hasHit()) return false;
    hit.fraction = cb.m_closestHitFraction;
    hit.normal = glm::normalize(FromBt(cb.m_hitNormalWorld));
    hit.point = FromBt(cb.m_hitPointWorld);
    return true;
}

namespace {

struct Penetrations : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self;
    btVector3 push{0, 0, 0};
    float deepest = 0;
    explicit Penetrations(const btCollisionObject* s) : self(s) {
        m_collisionFilterGroup = kQuery;
        m_collisionFilterMask = kSolid;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        const btCollisionObject* other =
            a->getCollisionObject() == self ? b->getCollisionObject() : a->getCollisionObject();
        if (other == self || !other->hasContactResponse()) return 0;
        const float d = cp.getDistance();
        // Overlaps shallower than 0.0001 count as touching, so resting contact does not lead to
        // endless small pushes.
        if (d >= -1e-4f) return 0;
        // The normal points from the second object toward the first.
        const btVector3 n = a->getCollisionObject() == self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        // Keeps the deepest overlap alone and does not add them up, since several contacts with
        // one wall would push too far. A distance of -0.2 with the normal pointing up gives a push
        // of (0, 0.2, 0).
        if (-d > deepest) {
            deepest = -d;
            push = n * -d;
        }
        return 0;
    }
};

}  // namespace

// Returns a corrected center without placing the mover. Each round resolves the deepest overlap,
// which may open or close others, so up to four rounds are made; in a tight spot the result may
// still overlap.
glm::vec3 PhysicsWorld::Depenetrate(const Component& owner, const glm::vec3& center) const {
    auto it = impl_->bodyOf.find(&owner);
    if (it == impl_->bodyOf.end() || !it->second->mover) return center;
    btCollisionObject& mover = *it->second->mover;
    // The contact test reads the pose from the object itself, so the mover is put at each trial
    // place and set back before returning.
    const btTransform saved = mover.getWorldTransform();
    btVector3 at = ToBt(center);
    for (int i = 0; i < 4; ++i) {
        mover.setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        Penetrations cb(&mover);
        impl_->world.contactTest(&mover, cb);
        if (cb.deepest <= 0) break;
        // Goes one percent further than measured, 0.202 for a depth of 0.2, so the next round does
        // not find the same contact again through rounding.
        at += cb.push * 1.01f;
    }
    mover.setWorldTransform(saved);
    return FromBt(at);
}

// ---------------------------------------------------------------------------------------------
// Stepping
// ---------------------------------------------------------------------------------------------
namespace {

// Rebuilt when colliders come or go or an object changes parent; its transforms live while it
// stands (a destroyed object takes its colliders with it, and leaves its parent first).
void BuildPoseTree(PhysicsWorld::Impl& im) {
    im.poseNodes.clear();
    im.poseColliders.clear();
    std::unordered_map<const Transform*, int> index;
    std::vector<const Transform*> chain;
    for (auto& c : im.colliders) {
        chain.clear();
        int parent = -1;
        // Climbs only until it meets a transform already in the tree. With colliders on C and D,
        // both under B under A, the first adds A, B and C as nodes 0, 1 and 2; the second stops at
        // B and adds D as node 3 with parent 1.
        for (const Transform* t = &c->collider->transform(); t; t = t->parent()) {
            auto known = index.find(t);
            if (known != index.end()) {
                parent = known->second;
                break;
            }
            chain.push_back(t);
        }
        // The chain was gathered from child to parent, so it is added backwards: CollectPosed
        // needs a parent's version before its children's.
        for (auto t = chain.rbegin(); t != chain.rend(); ++t) {
            const int node = static_cast<int>(im.poseNodes.size());
            im.poseNodes.push_back({*t, parent});
            index.emplace(*t, node);
            parent = node;
        }
        const int node = index.at(&c->collider->transform());
        c->poseNode = node;
        PhysicsWorld::Impl::PoseNode& n = im.poseNodes[static_cast<std::size_t>(node)];
        // Links the collider in front of the others on its node, so these lists run backwards;
        // CollectPosed sorts its result.
        im.poseColliders.push_back({c.get(), n.colliders});
        n.colliders = static_cast<int>(im.poseColliders.size()) - 1;
    }
    // A fresh tree has seen no version yet: the first sync looks at every collider.
    im.poseVersions.assign(im.poseNodes.size(), ~uint64_t(0));
}

// The colliders under a transform written since the last sync (every one after a rebuild), in
// registration order. Each node's version is the newest write along its parents, as
// Transform::Version answers it; parents are read before their children.
void CollectPosed(PhysicsWorld::Impl& im, const Engine& engine) {
    if (im.poseTreeListVersion != im.colliderListVersion ||
        im.poseTreeParenting != engine.ParentingVersion()) {
        BuildPoseTree(im);
        im.poseTreeListVersion = im.colliderListVersion;
        im.poseTreeParenting = engine.ParentingVersion();
    }
    im.posed.clear();
    for (std::size_t i = 0; i < im.poseNodes.size(); ++i) {
        const PhysicsWorld::Impl::PoseNode& node = im.poseNodes[i];
        const uint64_t own = node.transform->OwnVersion();
        // A write to a parent also moves its children, so the newer version wins: a parent written
        // at 9 over a child written at 4 gives 9 for both.
        const uint64_t v =
            node.parent < 0 ? own : std::max(own, im.poseVersions[static_cast<std::size_t>(node.parent)]);
        if (v == im.poseVersions[i]) continue;
        im.poseVersions[i] = v;
        for (int c = node.colliders; c >= 0; c = im.poseColliders[static_cast<std::size_t>(c)].next)
            im.posed.push_back(im.poseColliders[static_cast<std::size_t>(c)].slot);
    }
    // Nodes are visited in tree order, while serials follow registration. Sorting keeps the order
    // of rebuilds, and so of new serials, independent of the hierarchy.
    std::sort(im.posed.begin(), im.posed.end(),
              [](const ColliderSlot* a, const ColliderSlot* b) { return a->serial < b->serial; });
}

}  // namespace

void PhysicsWorld::SyncPoses() {
    Impl& im = *impl_;
    CollectPosed(im, engine_);
    // Colliders whose shape or scale changed are rebuilt after the walk (rebuilding edits the list).
    std::vector<Collider*> rescaled;
    for (ColliderSlot* c : im.posed) {
        const Collider& col = *c->collider;
        // These fields are compared only for colliders the walk turned up, that is, whose
        // transform was written or whose tree is new. Other changes need Refresh or
        // ShapeFieldsWritten.
        if (col.ShapeParams() != c->params || col.center != c->center || col.isTrigger != c->trigger) {
            rescaled.push_back(c->collider);
            continue;
        }
        const uint64_t v = im.poseVersions[static_cast<std::size_t>(c->poseNode)];
        // After a tree rebuild every collider comes by here, though most may not have moved; those
        // with an unchanged version keep their pose.
        if (v == c->version) continue;
        c->version = v;
        const glm::vec3 scale = c->collider->transform().lossyScale();
        if (scale != c->scale) {
            rescaled.push_back(c->collider);
            continue;
        }
        // Parts of a body have no standalone object, as the compound carries them along.
        if (c->standalone) {
            c->standalone->setWorldTransform(PoseOf(*c->collider));
            // The world does not refresh the bounds of sleeping objects by itself, so without this
            // call the object would still be looked for at its old place.
            im.world.updateSingleAabb(c->standalone.get());
        }
    }
    for (Collider* c : rescaled) RefreshCollider(*c);
    // Comes after the rebuilds, so a shape completed since it was added has already lost its
    // problem. The count may include colliders removed meanwhile; it only decides whether the list
    // is searched.
    if (im.problems > 0) {
        for (auto& c : im.colliders)
            if (!c->problem.empty()) {
                LogWarning(c->collider->DebugName() + ": " + c->problem +
                           "; it is left out of the physics world");
                c->problem.clear();
            }
        im.problems = 0;
    }
    // A stand-in stays while its agent is merely switched off; when its object goes inactive
    // meanwhile (no component of it is told), it leaves the world with the object and comes back
    // with it.
    std::vector<uint64_t> parkedNow;
    for (auto& b : im.bodies) {
        // Active and not parked, or inactive and parked, both mean nothing has to change. Past
        // this line the two disagree: an inactive object still in the world, or an active one
        // still out of it.
        if (!b->mover || !b->standIn || b->object->activeInHierarchy() != b->parked) continue;
        b->parked = !b->parked;
        if (b->parked) {
            im.world.removeCollisionObject(b->mover.get());
            parkedNow.push_back(b->serial);
        } else {
            im.world.addCollisionObject(b->mover.get(), kCharacter, kBody | kQuery);
            b->version = ~uint64_t(0);  // placed where the object stands now
        }
    }
    for (auto& b : im.bodies) {
        if (b->parked) continue;
        if (b->mover) {
            const Capsule size = b->source();
            // The fresh capsule is also posed by Reshape, which stores the version, so the check
            // below then finds nothing to do.
            if (!(size == b->size)) Reshape(im, *b, size, true);
        }
        const Transform& t = b->object->transform();
        const uint64_t v = t.Version();
        if (v == b->version) continue;
        b->version = v;
        if (b->mover) {
            b->mover->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), ToBt(t.position() + t.rotation() * b->offset)));
            im.world.updateSingleAabb(b->mover.get());
        } else {
            // Game code wrote the transform: the body jumps there.
            btTransform pose = BodyPoseOf(*b->object);
            b->body->setWorldTransform(pose);
            // Bullet derives a kinematic body's velocity from the gap between this pose and the
            // current one; moving both keeps a jump from counting as speed.
            b->body->setInterpolationWorldTransform(pose);
            // A sleeping body is not simulated, so one moved into the air would hang there.
            b->body->activate(true);
            im.world.updateSingleAabb(b->body.get());
        }
    }
    // Exits run game code, which may add or remove bodies, so they wait until both loops over the
    // list are done.
    for (uint64_t serial : parkedNow) LeaveAll(im, engine_, serial, false);
}

namespace {

void Send(PhysicsWorld::Impl& im, Engine& engine, GameObject& to, GameObject& other, TriggerPhase phase) {
    if (to.IsDestroyRequested()) return;
    // While a scene goes away its objects hear no more callbacks; one whose root outlives the load
    // still does.
    if (im.unloading && !RootOf(to).SurvivesSceneLoad()) return;
    // Indexed by the phase's value, so the names have to stay in the order of TriggerPhase.
    static const char* const kNames[] = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"};
    // Indexes, not iterators: a callback may add components.
    for (std::size_t i = 0; i < to.Components().size(); ++i) {
        Component* c = to.Components()[i].get();
        if (!c->isActiveAndEnabled()) continue;
        engine.Guard(*c, kNames[static_cast<int>(phase)], [&] {
            switch (phase) {
                case TriggerPhase::Enter:
                    c->OnTriggerEnter(other);
                    break;
                case TriggerPhase::Stay:
                    c->OnTriggerStay(other);
                    break;
                case TriggerPhase::Exit:
                    c->OnTriggerExit(other);
                    break;
            }
        });
    }
}

void Emit(PhysicsWorld::Impl& im, Engine& engine, std::vector<TriggerEvent>& events) {
    if (events.empty()) return;
    // Leaves caused by a callback join the end of the list being delivered.
    if (im.dispatching) {
        // A callback can remove a collider or a body, which leads back here. Appending keeps the
        // events in order and avoids a second delivery inside the first.
        im.pending.insert(im.pending.end(), events.begin(), events.end());
        return;
    }
    im.dispatching = true;
    im.pending = std::move(events);
    for (std::size_t i = 0; i < im.pending.size(); ++i) {
        // Copied, because a callback may append to the list and move its storage. The size is read
        // anew each round, so events added that way are delivered in this same run.
        const TriggerEvent e = im.pending[i];
        GameObject* trigger = e.trigger.Get();
        GameObject* body = e.body.Get();
        if (!trigger || !body) continue;
        Send(im, engine, *trigger, *body, e.phase);
        // The trigger's side hears first, and its callbacks may destroy either object, so both are
        // looked up again before the body's side is told.
        body = e.body.Get();
        trigger = e.trigger.Get();
        if (trigger && body) Send(im, engine, *body, *trigger, e.phase);
    }
    im.pending.clear();
    im.dispatching = false;
}

// A trigger on the body's own object or below it, such as a sensor zone carried along, does not
// report that body.
bool SameOwner(const ColliderSlot& trigger, const BodySlot& body) {
    return IsSelfOrBelow(trigger.object, body.object);
}

}  // namespace

void PhysicsWorld::PhysicsStep(float dt) {
    Impl& im = *impl_;
    im.unloading = false;
    SyncPoses();
    for (auto& b : im.bodies) {
        if (!b->rigid) continue;
        ApplyProps(im, *b, false);
        // Taken after the sync, so a jump written by game code is already in it and only the
        // movement of the step itself is swept.
        b->beforeStep = b->body->getWorldTransform();
        if (b->rigid->Kinematic()) continue;
        // Drag as the game's tuning expects it: a per-second rate, not Bullet's clamped damping.
        btRigidBody& body = *b->body;
        // Dividing slows a body without ever turning it round, however large the drag. With drag 1
        // and dt 0.02 a speed of 10 becomes 10 / 1.02, about 9.8.
        if (b->rigid->drag > 0)
            body.setLinearVelocity(body.getLinearVelocity() / (1.0f + b->rigid->drag * dt));
        if (b->rigid->angularDrag > 0)
            body.setAngularVelocity(body.getAngularVelocity() / (1.0f + b->rigid->angularDrag * dt));
    }
    // With zero substeps Bullet takes one step of exactly dt and neither saves up leftover time
    // nor interpolates, so the poses read below are the simulated ones.
    im.world.stepSimulation(dt, 0, dt);
    bool moved = false;
    for (auto& b : im.bodies) {
        // Kinematic bodies follow their transform, not the other way round. Sleeping ones did not
        // move, and writing them would raise versions and cause needless syncing.
        if (!b->rigid || b->rigid->Kinematic() || !b->body->isActive()) continue;
        const btTransform& pose = b->body->getWorldTransform();
        Transform& t = b->object->transform();
        t.SetPosition(FromBt(pose.getOrigin()));
        t.SetRotation(FromBt(pose.getRotation()));
        // Claims the write as our own; otherwise the next sync would see a newer transform and
        // treat it as a jump by game code.
        b->version = t.Version();
        moved = true;
    }
    // Triggers riding on moved objects follow them before overlaps are taken. No game code ran
    // since the sync above, so without a moved body nothing can have changed.
    if (moved) SyncPoses();

    // Which triggers each body touched this step.
    std::map<std::pair<uint64_t, uint64_t>, bool> touched;  // pair -> still inside at the end
    for (auto& b : im.bodies) {
        if (b->parked) continue;
        btCollisionObject* self = b->Object();
        if (b->rigid) {
            // The placeholder of a body without solid colliders must not set off triggers.
            if (b->parts.empty()) continue;
            const btTransform& after = b->body->getWorldTransform();
            for (ColliderSlot* part : b->parts) {
                // Bullet can sweep convex shapes only, so each part is swept by itself and others
                // count only where they end up.
                if (!part->shape->isConvex()) continue;
                const btTransform local(btQuaternion::getIdentity(),
                                        ToBt(part->collider->center * part->scale));
                NoteSweep(im, *b, *static_cast<btConvexShape*>(part->shape.get()), b->beforeStep * local,
                          after * local);
            }
        }
        TriggerOverlaps overlaps(self);
        FindTriggerOverlaps(im.world, *self, overlaps);
        for (const btCollisionObject* o : overlaps.found) {
            Entry* e = EntryOf(o);
            if (!e || e->kind != EntryKind::Collider) continue;
            if (SameOwner(*static_cast<ColliderSlot*>(e), *b)) continue;
            // True means the overlap holds at the end of the step, as opposed to being passed on
            // the way.
            touched[{e->serial, b->serial}] = true;
        }
        for (uint64_t t : b->touched) {
            auto e = im.bySerial.find(t);
            if (e == im.bySerial.end() || e->second->kind != EntryKind::Collider) continue;
            if (SameOwner(*static_cast<ColliderSlot*>(e->second), *b)) continue;
            // Does not overwrite, so a trigger that was both swept and still overlapped keeps its
            // true.
            touched.emplace(std::make_pair(t, b->serial), false);
        }
        b->touched.clear();
    }

    using Key = std::pair<uint64_t, uint64_t>;
    std::vector<TriggerEvent> enters, stays;
    std::vector<std::pair<Key, TriggerEvent>> exits;
    auto objects = [&](const Key& key) {
        return std::make_pair(Ref<GameObject>(im.bySerial[key.first]->object),
                              Ref<GameObject>(im.bySerial[key.second]->object));
    };
    std::map<Key, std::pair<Ref<GameObject>, Ref<GameObject>>> nowInside;
    // Four cases: new and still inside gives an enter; known and still inside gives a stay; new
    // but only passed gives an enter and an exit in the same step; known but only passed gives
    // just an exit. Only the first two are carried over to the next step.
    for (auto& [key, stillInside] : touched) {
        auto was = im.inside.find(key);
        auto [trigger, body] = was != im.inside.end() ? was->second : objects(key);
        if (was == im.inside.end()) enters.push_back({TriggerPhase::Enter, trigger, body});
        if (stillInside && was != im.inside.end()) stays.push_back({TriggerPhase::Stay, trigger, body});
        if (stillInside)
            nowInside[key] = {trigger, body};
        else
            exits.push_back({key, {TriggerPhase::Exit, trigger, body}});
    }
    // Pairs from the last step that were neither overlapped nor passed in this one have ended.
    // Their stored Refs are used, as a serial may no longer lead to a slot.
    for (auto& [key, objs] : im.inside)
        if (!touched.count(key)) exits.push_back({key, {TriggerPhase::Exit, objs.first, objs.second}});
    // Exits come from two loops; sorting by trigger and then body serial gives them one steady
    // order.
    std::sort(exits.begin(), exits.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Replaced before delivery, so a callback that removes a collider or body ends the pairs of
    // this step and not those of the last.
    im.inside = std::move(nowInside);
    std::vector<TriggerEvent> all;
    all.reserve(enters.size() + stays.size() + exits.size());
    all.insert(all.end(), enters.begin(), enters.end());
    all.insert(all.end(), stays.begin(), stays.end());
    // Exits go last, so that a trigger passed within one step is entered before it is left.
    for (auto& e : exits) all.push_back(e.second);
    Emit(im, engine_, all);
}

void PhysicsWorld::SceneLoaded() { impl_->unloading = false; }
void PhysicsWorld::BeforeSceneUnload() { impl_->unloading = true; }

// ---------------------------------------------------------------------------------------------
// Queries
// ---------------------------------------------------------------------------------------------
bool PhysicsWorld::Linecast(const glm::vec3& from, const glm::vec3& to, RaycastHit& hit,
                            const GameObject* ignore) {
    // Brings in moves made by game code since the last step, so the ray meets objects where they
    // are now.
    SyncPoses();
    const btVector3 a = ToBt(from), b = ToBt(to);
    if ((b - a).length2() < 1e-12f) return false;
    RayIgnoring cb(a, b, ignore);
    impl_->world.rayTest(a, b, cb);
    if (!cb.hasHit()) return false;
    Entry* e = EntryOf(cb.m_collisionObject);
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = glm::normalize(FromBt(cb.m_hitNormalWorld));
    hit.distance = glm::length(hit.point - from);
    hit.gameObject = e->object;
    hit.collider = nullptr;
    if (e->kind == EntryKind::Collider) {
        hit.collider = static_cast<ColliderSlot*>(e)->collider;
    } else if (auto* body = static_cast<BodySlot*>(e); !body->parts.empty()) {
        // For a body the first part stands for the whole compound, whichever child the ray met. A
        // mover has no parts, so its collider stays null and only gameObject tells what was hit.
        hit.collider = body->parts.front()->collider;
    }
    return true;
}

}  // namespace mf

namespace mf {

void PhysicsWorld::CollectDebugLines(std::vector<DebugLine>& out) const {
    std::vector<glm::vec3> verts;
    std::vector<int> idx;
    for (auto& c : impl_->colliders) {
        if (!c->shape) continue;
        verts.clear();
        idx.clear();
        c->collider->AppendTriangles(verts, idx);
        const glm::vec4 color = c->collider->isTrigger ? debug_colors::kTrigger
                                : c->body              ? debug_colors::kBody
                                                       : debug_colors::kCollider;
        // Draws each triangle's edges 0-1, 1-2 and 2-0, the remainder closing the loop. Indices
        // left over at the end are ignored: seven of them make two triangles.
        for (std::size_t t = 0; t + 2 < idx.size(); t += 3)
            for (int e = 0; e < 3; ++e)
                out.push_back({verts[idx[t + e]], verts[idx[t + (e + 1) % 3]], color});
    }
    for (auto& b : impl_->bodies) {
        if (!b->mover) continue;
        const glm::vec3 c = FromBt(b->mover->getWorldTransform().getOrigin());
        // Half the straight part, without the hemispheres, so the rings drawn at plus and minus
        // this height mark where the round ends begin.
        const float r = b->capsule->getRadius(), half = b->capsule->getHalfHeight();
        constexpr int kSegments = 12;
        for (int i = 0; i < kSegments; ++i) {
            const float a0 = glm::two_pi<float>() * i / kSegments,
                        a1 = glm::two_pi<float>() * (i + 1) / kSegments;
            const glm::vec3 p0(std::cos(a0) * r, 0, std::sin(a0) * r),
                p1(std::cos(a1) * r, 0, std::sin(a1) * r);
            for (float y : {-half, half})
                out.push_back(
                    {c + p0 + glm::vec3(0, y, 0), c + p1 + glm::vec3(0, y, 0), debug_colors::kCharacter});
            // Holds for segments 0, 3, 6 and 9 of twelve, which gives four upright lines a quarter
            // turn apart, each reaching half a radius past the rings to hint at the round ends.
            if (i % 3 == 0)
                out.push_back({c + p0 + glm::vec3(0, -half - r * 0.5f, 0),
                               c + p0 + glm::vec3(0, half + r * 0.5f, 0), debug_colors::kCharacter});
        }
    }
}

}  // namespace mf
