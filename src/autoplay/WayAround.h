#pragma once
// The navigation mesh is built from the floors only: a thin wall standing on one floor, or a
// shop's wall between two floors that meet, is not cut out of it, so a path along the mesh can
// run straight into the wall. A player sees the wall and goes round it, through the doorway.
//
// Clear tells whether a person walks from one point to another without meeting anything solid
// (looked at along three lines, the middle and both shoulders). FindWayAround searches a grid
// of small steps round such walls, over ground the mesh holds, and returns the corners of the
// shortest way it finds, ending at the goal.
#include <glm/vec3.hpp>
#include <vector>

namespace mf {

class Engine;
class GameObject;

struct WayAroundLimits {
    float step = 0.5f;       // metres between two grid points
    float shoulder = 0.3f;   // half the width a person needs
    float margin = 10.0f;    // how far the search may stray beyond the start and goal's box
    int maxExpanded = 4000;  // grid points looked at before giving up
};

// Nothing solid (characters aside) between the two points at a walker's knee height; self is
// the walker, whose own body is no obstacle.
bool Clear(Engine& engine, const glm::vec3& from, const glm::vec3& to, const GameObject* self,
           float shoulder = WayAroundLimits{}.shoulder);

// A goal is often a spot at a table or a shelf, or inside a bed: the last stretch to it is not
// looked at. This is where that stretch begins on the way from from.
constexpr float kGoalReach = 0.6f;
glm::vec3 ShortOf(const glm::vec3& from, const glm::vec3& goal);

// The corners of a way from start to goal round what stands between (the goal last), or an
// empty list when none is found within the limits.
std::vector<glm::vec3> FindWayAround(Engine& engine, const glm::vec3& start, const glm::vec3& goal,
                                     const GameObject* self, const WayAroundLimits& limits = {});

}  // namespace mf
