#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/PhysicsWorld.h"

// The mover works in three passes per chunk of motion, the way console-era character movers did:
// lift by the step height, slide sideways along whatever blocks, then drop back down (plus the
// downward part of the motion). Long moves are cut into chunks short enough that the lift clears
// any slope we are allowed to walk, so walls never need to be told apart from walkable ramps.

namespace mf {
namespace {
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr float kTiny = 1e-6f;

float SlopeDegrees(const glm::vec3& n) { return glm::degrees(std::acos(std::clamp(n.y, -1.0f, 1.0f))); }
bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

struct CharacterController::Pass {
    PhysicsWorld* world;
    glm::vec3 pos;
    uint8_t flags = kCollidedNone;
    bool grounded = false;
    glm::vec3 groundNormal{kUp};
};

void CharacterController::Describe(Schema<CharacterController>& s) {
    s.Field("center", &CharacterController::center)
        .Field("radius", &CharacterController::radius)
        .Field("height", &CharacterController::height)
        .Field("stepOffset", &CharacterController::stepOffset)
        .Field("slopeLimit", &CharacterController::slopeLimit)
        .Field("skinWidth", &CharacterController::skinWidth);
}

void CharacterController::OnEnable() {
    Engine* engine = gameObject().OwnerEngine();
    if (!engine) return;
    if (!(radius > 0) || !(height > 0)) {
        LogWarning(DebugName() + ": radius " + std::to_string(radius) + " and height " +
                   std::to_string(height) + " make no capsule; the controller will not move its object");
        return;
    }
    world_ = &Physics::Of(*engine);
    world_->AddMover(*this, [this] { return PhysicsWorld::Capsule{radius, height, center}; });
}

void CharacterController::OnDisable() {
    if (world_) world_->RemoveMover(*this);
    world_ = nullptr;
}

glm::vec3 CharacterController::CapsuleCenter() const {
    return world_ ? world_->MoverCenter(*this) : transform().position() + transform().rotation() * center;
}

namespace {

// Moves the capsule toward pos + motion up to the first blocking surface, keeping the skin gap.
bool Travel(PhysicsWorld& world, const Component& self, float skin, glm::vec3& pos, const glm::vec3& motion,
            PhysicsWorld::SweepHit& hit, float& travelled) {
    const float len = glm::length(motion);
    travelled = 0;
    if (len < kTiny) return false;
    const glm::vec3 dir = motion / len;
    if (!world.SweepMover(self, pos, pos + motion, hit)) {
        pos += motion;
        travelled = len;
        return false;
    }
    const float facing = std::max(-glm::dot(dir, hit.normal), 0.2f);
    travelled = std::max(0.0f, hit.fraction * len - skin / facing);
    pos += dir * travelled;
    return true;
}

}  // namespace

// A steep contact normal under the capsule may only be the rounded bottom resting on the edge of a
// step. Just past the contact point a short ray tells the surface itself.
bool CharacterController::WalkableUnder(const PhysicsWorld::SweepHit& hit) const {
    if (SlopeDegrees(hit.normal) <= slopeLimit) return true;
    glm::vec3 outward(hit.normal.x, 0.0f, hit.normal.z);
    if (glm::length(outward) < 1e-4f) return true;
    outward = -glm::normalize(outward) * 0.02f;
    RaycastHit under;
    const glm::vec3 from = hit.point + outward + kUp * 0.1f;
    if (!world_->Linecast(from, from - kUp * 0.2f, under, &gameObject())) return false;
    return SlopeDegrees(under.normal) <= slopeLimit;
}

bool CharacterController::MoveChunk(Pass& pass, const glm::vec3& horizontal, float vertical, bool allowStep) {
    const glm::vec3 start = pass.pos;
    const Pass before = pass;
    const float across = glm::length(horizontal);
    const bool step = allowStep && across > kTiny && vertical <= 0 && stepOffset > 0 && pass.grounded;
    PhysicsWorld::SweepHit hit;
    float travelled = 0;

    // Up: the upward part of the motion plus the step lift, as far as the ceiling allows.
    const float lift = step ? stepOffset : 0.0f;
    const float rise = std::max(vertical, 0.0f) + lift;
    float risen = 0;
    if (rise > 0) {
        if (Travel(*pass.world, *this, skinWidth, pass.pos, kUp * rise, hit, risen))
            pass.flags |= kCollidedAbove;
    }
    const float liftUsed = std::min(lift, risen);

    // Sideways: slide along what blocks, at most a few times per chunk.
    glm::vec3 remaining = horizontal;
    for (int i = 0; i < 4 && glm::length(remaining) > kTiny; ++i) {
        const float len = glm::length(remaining);
        if (!Travel(*pass.world, *this, skinWidth, pass.pos, remaining, hit, travelled)) break;
        glm::vec3 n = hit.normal;
        if (SlopeDegrees(n) > slopeLimit) {
            // A wall, or a slope too steep to walk: it pushes back only sideways.
            n.y = 0;
            if (glm::length(n) < 1e-4f) break;
            n = glm::normalize(n);
            pass.flags |= kCollidedSides;
        }
        const glm::vec3 left = remaining * (1.0f - travelled / len);
        remaining = left - n * glm::dot(left, n);
        if (glm::dot(remaining, horizontal) <= 0) break;
    }

    // Down: the downward part of the motion, the lift, and a short probe that keeps us on the
    // ground over small bumps without making a standing character fall.
    const float drop = std::max(-vertical, 0.0f) + liftUsed;
    const float probe = vertical <= 0 ? 2.0f * skinWidth + 0.005f : 0.0f;
    if (drop + probe > 0) {
        if (Travel(*pass.world, *this, skinWidth, pass.pos, -kUp * (drop + probe), hit, travelled)) {
            pass.flags |= kCollidedBelow;
            pass.grounded = true;
            pass.groundNormal = hit.normal;
            // A step that lands higher than stepOffset, or on a slope we may not walk, is no step:
            // do the chunk without it.
            const float footAtStart = start.y - 0.5f * std::max(height, 2.0f * radius) - skinWidth;
            const bool tooHigh = hit.point.y - footAtStart > stepOffset + 0.01f;
            if (step && pass.pos.y > start.y + 1e-3f && (tooHigh || !WalkableUnder(hit))) {
                pass = before;
                return MoveChunk(pass, horizontal, vertical, false);
            }
        } else {
            pass.pos = pass.pos - kUp * (drop + probe) + kUp * probe;
            pass.grounded = false;
        }
    } else {
        pass.grounded = false;
    }
    return true;
}

uint8_t CharacterController::Move(const glm::vec3& delta) {
    if (!world_) {
        if (!warned_)
            LogWarning(DebugName() +
                       ": Move called while the controller is off or has no valid capsule; ignored");
        warned_ = true;
        return kCollidedNone;
    }
    if (!Finite(delta)) {
        if (!warned_)
            LogWarning(DebugName() + ": Move called with a motion that is not a finite number; ignored");
        warned_ = true;
        return kCollidedNone;
    }
    if (!(radius > 0) || !(height > 0)) {
        if (!warned_) LogWarning(DebugName() + ": radius and height make no capsule; Move ignored");
        warned_ = true;
        return kCollidedNone;
    }
    world_->SyncPoses();
    Pass pass{world_, world_->MoverCenter(*this)};
    pass.grounded = isGrounded();
    pass.groundNormal = groundNormal_;
    const glm::vec3 start = pass.pos;
    pass.pos = world_->Depenetrate(*this, pass.pos);

    const glm::vec3 horizontal(delta.x, 0.0f, delta.z);
    const float slopeTan = std::tan(glm::radians(std::clamp(slopeLimit, 1.0f, 89.0f)));
    float chunk = stepOffset > 0 ? 0.9f * stepOffset / slopeTan : radius;
    chunk = std::clamp(chunk, 0.02f, std::max(radius, 0.02f));
    const int chunks = std::clamp(static_cast<int>(std::ceil(glm::length(horizontal) / chunk)), 1, 256);
    for (int i = 0; i < chunks; ++i)
        MoveChunk(pass, horizontal / float(chunks), delta.y / float(chunks), true);

    transform().SetPosition(pass.pos - transform().rotation() * center);
    world_->PlaceMover(*this, pass.pos, true);
    collisionFlags_ = pass.flags;
    groundNormal_ = pass.grounded ? pass.groundNormal : kUp;
    const Clock& clock = world_->engine().clock();
    const float dt = clock.inFixedStep ? Clock::kFixedDeltaTime : clock.deltaTime;
    velocity_ = dt > 0 ? (pass.pos - start) / dt : glm::vec3(0.0f);
    return collisionFlags_;
}

}  // namespace mf
