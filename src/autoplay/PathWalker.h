#pragma once
// Walks the player to a point along the navigation mesh: asks Detour for the path's corners and
// pushes the stick towards the next one, in the follow camera's heading (the player walks in its
// own axes, which turn to the camera's yaw while the stick is pushed). A player that stops
// moving while pushed steps sideways for a moment, as a person does at a doorpost. Where the
// mesh's path runs into a wall it does not know, the walk goes round it (WayAround.h).
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace mf {

class Engine;
class GameObject;

class PathWalker {
public:
    // Closer than this (metres, on the ground) counts as there.
    static constexpr float kArrived = 0.25f;
    // The path is asked for again this often (game seconds), or when the goal moves.
    static constexpr float kReplanSeconds = 0.5f;
    // Pushed but no nearer for this long: a sideways step of kSidestepSeconds.
    static constexpr float kBlockedSeconds = 1.0f;
    static constexpr float kSidestepSeconds = 0.6f;

    // The stick push from where the player stands towards the goal, for a camera yawed so many
    // degrees; (0, 0) once there. now is the game's unscaled clock; self is the player's object.
    glm::vec2 Push(Engine& engine, const glm::vec3& player, const glm::vec3& goal, float yawDegrees,
                   double now, const GameObject* self = nullptr);
    // Forgets the path (a new level, a new goal).
    void Reset();
    bool Arrived() const { return arrived_; }
    // The corner the player walks to now (the goal itself without a mesh).
    glm::vec3 NextCorner() const { return next_; }

    // The push that walks along a ground direction (x, z) for a camera of that yaw.
    static glm::vec2 StickFor(glm::vec2 direction, float yawDegrees);

private:
    void Plan(Engine& engine, const glm::vec3& player, const glm::vec3& goal, const GameObject* self);

    std::vector<glm::vec3> corners_;
    glm::vec3 goal_{1e9f}, next_{0};
    double plannedAt_ = -1e9, bestAt_ = 0, sidestepUntil_ = -1;
    float best_ = 1e9f;
    bool arrived_ = false;
    bool around_ = false;       // the corners are a way round a wall the mesh does not know
    bool noWayAround_ = false;  // none was found for this goal
    int sidestepSign_ = 1;
};

}  // namespace mf
