#include "autoplay/PathWalker.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "autoplay/WayAround.h"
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
    around_ = false;
    noWayAround_ = false;
}

void PathWalker::Plan(Engine& engine, const glm::vec3& player, const glm::vec3& goal,
                      const GameObject* self) {
    // A way round a wall is kept while its next stretch is still clear.
    if (around_ && !corners_.empty() && Clear(engine, player, ShortOf(player, corners_.front()), self))
        return;
    around_ = false;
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
    if (noWayAround_) return;
    // A stretch of the mesh's path through something solid: the way round it instead.
    glm::vec3 at = player;
    bool blocked = false;
    for (const glm::vec3& corner : corners_) {
        const bool last = &corner == &corners_.back();
        if (!Clear(engine, at, last ? ShortOf(at, corner) : corner, self)) {
            blocked = true;
            break;
        }
        at = corner;
    }
    if (!blocked) return;
    std::vector<glm::vec3> way = FindWayAround(engine, player, goal, self);
    if (way.empty()) {
        noWayAround_ = true;  // the goal is walled in: the walk goes on as the mesh says, and stalls
        return;
    }
    corners_ = std::move(way);
    around_ = true;
}

glm::vec2 PathWalker::Push(Engine& engine, const glm::vec3& player, const glm::vec3& goal, float yawDegrees,
                           double now, const GameObject* self) {
    if (Ground(goal, goal_) > 0.5f) {
        Reset();
        goal_ = goal;
        bestAt_ = now;
    }
    if (now - plannedAt_ >= kReplanSeconds) {
        Plan(engine, player, goal, self);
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
