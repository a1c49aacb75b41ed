#include "autoplay/PathWalker.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/Engine.h"
#include "platform/Transform.h"
#include "platform/navigation/NavigationWorld.h"

namespace mf {
namespace {

float Ground(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

}  // namespace

glm::vec2 PathWalker::StickFor(glm::vec2 direction, float yawDegrees) {
    const float length = glm::length(direction);
    if (length <= 0.0f) return glm::vec2(0.0f);
    const glm::quat heading = QuatFromEuler(glm::vec3(0.0f, yawDegrees, 0.0f));
    const glm::vec3 local =
        glm::inverse(heading) * glm::vec3(direction.x / length, 0.0f, direction.y / length);
    return {local.x, local.z};
}

void PathWalker::Reset() {
    corners_.clear();
    goal_ = glm::vec3(1e9f);
    plannedAt_ = -1e9;
    best_ = 1e9f;
    sidestepUntil_ = -1;
    arrived_ = false;
}

void PathWalker::Plan(Engine& engine, const glm::vec3& player, const glm::vec3& goal) {
    corners_.clear();
    NavigationWorld* nav = Navigation::Find(engine);
    glm::vec3 from = player, to = goal;
    if (nav && nav->HasNavMesh()) {
        nav->SamplePosition(player, 2.0f, from);
        // The goal may stand on furniture or inside a trigger off the mesh: walk to its nearest point.
        if (!nav->SamplePosition(goal, 4.0f, to)) to = goal;
        nav->CalculatePath(from, to, corners_);
    }
    // The goal itself comes last: the trigger is entered at its middle, not at the mesh's edge.
    corners_.push_back(goal);
}

glm::vec2 PathWalker::Push(Engine& engine, const glm::vec3& player, const glm::vec3& goal, float yawDegrees,
                           double now) {
    if (Ground(goal, goal_) > 0.5f) {
        Reset();
        goal_ = goal;
        bestAt_ = now;
    }
    if (now - plannedAt_ >= kReplanSeconds) {
        Plan(engine, player, goal);
        plannedAt_ = now;
    }
    const float remaining = Ground(player, goal);
    arrived_ = remaining < kArrived;
    if (arrived_) return glm::vec2(0.0f);
    if (remaining < best_ - 0.1f) {
        best_ = remaining;
        bestAt_ = now;
    } else if (now - bestAt_ > kBlockedSeconds && now >= sidestepUntil_) {
        sidestepUntil_ = now + kSidestepSeconds;
        sidestepSign_ = -sidestepSign_;
        bestAt_ = now + kSidestepSeconds;
        best_ = remaining;
    }
    while (corners_.size() > 1 && Ground(player, corners_.front()) < kArrived)
        corners_.erase(corners_.begin());
    next_ = corners_.empty() ? goal : corners_.front();
    glm::vec2 direction(next_.x - player.x, next_.z - player.z);
    if (now < sidestepUntil_)
        direction = glm::vec2(-direction.y, direction.x) * static_cast<float>(sidestepSign_);
    glm::vec2 push = StickFor(direction, yawDegrees);
    // Slow down over the last metre so the player stops inside a small trigger.
    if (remaining < 1.0f) push *= std::max(0.35f, remaining);
    return push;
}

}  // namespace mf
