/*
 * Finds a walkable way round solid things by an A* search over a grid of points laid from the
 * start. Two tests decide where it may go: the navigation mesh, when there is one, says which
 * points are ground, and physics lines at knee height say whether a body fits between two points.
 * The points found are then thinned to the few corners where the way has to turn. An empty result
 * means no way was found within the limits.
 */
#include "autoplay/WayAround.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <queue>
#include <unordered_map>

#include "platform/Engine.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/PhysicsWorld.h"

namespace mf {
namespace {

// Looked at above the height a person steps over and below the top of a counter.
constexpr float kKneeHeight = 0.6f;
// A character on the line is looked past this many times (they move out of the way).
constexpr int kLookPast = 4;

// Tells whether something other than a character stands between two points. A hit without a
// collider is a character, and the line starts again 5 cm behind it: hit at 1 m of 3 m, the next
// look covers the last 1.95 m.
bool SolidOnLine(PhysicsWorld& physics, glm::vec3 from, const glm::vec3& to, const GameObject* self) {
    for (int look = 0; look <= kLookPast; ++look) {
        RaycastHit hit;
        if (!physics.Linecast(from, to, hit, self)) return false;
        if (hit.collider) return true;
        // A character's capsule: go on behind it.
        const glm::vec3 along = to - from;
        const float left = glm::length(along);
        // The character stands at the very end, so nothing is left to look at.
        if (hit.distance + 0.05f >= left) return false;
        from += along * ((hit.distance + 0.05f) / left);
    }
    // Five characters in a row, with no wall seen so far, count as open.
    return false;
}

}  // namespace

// Pulls the goal back towards the walker by kGoalReach along the ground, keeping the goal's
// height, so that a goal inside or against something solid does not block the test of the way to
// it.
glm::vec3 ShortOf(const glm::vec3& from, const glm::vec3& goal) {
    const glm::vec3 along(goal.x - from.x, 0.0f, goal.z - from.z);
    const float length = glm::length(along);
    if (length <= kGoalReach) return from;
    return goal - along * (kGoalReach / length);
}

namespace {

struct Cell {
    int x = 0, z = 0;
    bool operator==(const Cell&) const = default;
};
struct CellHash {
    std::size_t operator()(const Cell& c) const {
        // The cast to unsigned keeps a negative z from spreading its sign bits over x in the upper
        // half.
        return std::hash<long long>()((static_cast<long long>(c.x) << 32) ^ static_cast<unsigned>(c.z));
    }
};

}  // namespace

bool Clear(Engine& engine, const glm::vec3& from, const glm::vec3& to, const GameObject* self,
           float shoulder) {
    PhysicsWorld* physics = Physics::Find(engine);
    // Without physics nothing can block the way.
    if (!physics) return true;
    const glm::vec3 a(from.x, from.y + kKneeHeight, from.z);
    // Takes the height of the start, so the line runs level whatever the height of the end.
    glm::vec3 b(to.x, from.y + kKneeHeight, to.z);
    // The ground direction turned by a right angle, and as long as the way itself. From (0, 0) to
    // (0, 2) it is (2, 0), which a shoulder of 0.3 scales to (0.3, 0); the end then moves on to
    // (0, 2.3).
    glm::vec3 side(b.z - a.z, 0.0f, a.x - b.x);
    const float length = glm::length(side);
    // Also keeps the divisions by length below from dividing by zero.
    if (length < 1e-4f) return true;
    side *= shoulder / length;
    // The body reaches a shoulder's width past the point it stops at: a point on a wall's face
    // is not clear.
    b += (b - a) * (shoulder / length);
    // Three parallel lines stand for the body: its middle and both shoulders.
    return !SolidOnLine(*physics, a, b, self) && !SolidOnLine(*physics, a + side, b + side, self) &&
           !SolidOnLine(*physics, a - side, b - side, self);
}

std::vector<glm::vec3> FindWayAround(Engine& engine, const glm::vec3& start, const glm::vec3& goal,
                                     const GameObject* self, const WayAroundLimits& limits) {
    const NavigationWorld* nav = Navigation::Find(engine);
    const bool mesh = nav && nav->HasNavMesh();
    const float step = limits.step;
    // The grid is laid from the start, in steps; the goal's point is the one nearest it.
    auto pointOf = [&](const Cell& c) {
        return glm::vec3(start.x + static_cast<float>(c.x) * step, start.y,
                         start.z + static_cast<float>(c.z) * step);
    };
    // With a step of 0.5, a goal 3.2 m along x lies at cell 6, since 6.4 rounds down.
    const Cell target{static_cast<int>(std::lround((goal.x - start.x) / step)),
                      static_cast<int>(std::lround((goal.z - start.z) / step))};
    const int reach = static_cast<int>(std::ceil(limits.margin / step));
    // The box spans start and goal plus the margin on each side, and bounds the search. For target
    // x 6 and a reach of 4 cells it runs from -4 to 10.
    const int minX = std::min(0, target.x) - reach, maxX = std::max(0, target.x) + reach;
    const int minZ = std::min(0, target.z) - reach, maxZ = std::max(0, target.z) + reach;
    std::unordered_map<Cell, bool, CellHash> ground;
    auto onGround = [&](const Cell& c) {
        if (c.x < minX || c.x > maxX || c.z < minZ || c.z > maxZ) return false;
        if (!mesh) return true;
        // Each cell asks the mesh once; later visits read the stored answer.
        auto [it, fresh] = ground.try_emplace(c, false);
        if (fresh) {
            // The mesh point must lie within half a step sideways and a metre in height, or the
            // cell would stand for ground that belongs to a neighbour.
            const glm::vec3 p = pointOf(c);
            glm::vec3 on;
            it->second = nav->SamplePosition(p, 1.0f, on) &&
                         glm::length(glm::vec2(on.x - p.x, on.z - p.z)) < step * 0.5f &&
                         std::abs(on.y - p.y) < 1.0f;
        }
        return it->second;
    };
    auto heuristic = [&](const Cell& c) {
        // The straight distance is never longer than a way over the grid, so the estimate does not
        // overshoot.
        return static_cast<float>(std::hypot(c.x - target.x, c.z - target.z)) * step;
    };

    struct Open {
        float f;
        int order;  // ties go to the earlier point, so the search is the same every run
        Cell cell;
        bool operator>(const Open& o) const { return f != o.f ? f > o.f : order > o.order; }
    };
    std::priority_queue<Open, std::vector<Open>, std::greater<Open>> open;
    std::unordered_map<Cell, float, CellHash> cost;
    std::unordered_map<Cell, Cell, CellHash> from;
    int order = 0;
    open.push({heuristic({}), order++, {}});
    cost[{}] = 0.0f;
    int expanded = 0;
    bool found = false;
    Cell last{};
    while (!open.empty() && expanded < limits.maxExpanded) {
        const Open top = open.top();
        open.pop();
        // A cell is pushed again when a cheaper way to it turns up, and its older, dearer entry is
        // dropped here.
        if (top.f > cost[top.cell] + heuristic(top.cell) + 1e-4f) continue;  // a stale entry
        ++expanded;
        const glm::vec3 here = pointOf(top.cell);
        // The goal is seldom on a grid point, so the search ends at a cell within two steps that
        // has a clear line to just short of it.
        if (heuristic(top.cell) <= step * 2.0f &&
            Clear(engine, here, ShortOf(here, goal), self, limits.shoulder)) {
            found = true;
            last = top.cell;
            break;
        }
        for (int dx = -1; dx <= 1; ++dx)
            for (int dz = -1; dz <= 1; ++dz) {
                if (dx == 0 && dz == 0) continue;
                const Cell next{top.cell.x + dx, top.cell.z + dz};
                if (!onGround(next)) continue;
                const float g =
                    cost[top.cell] + std::hypot(static_cast<float>(dx), static_cast<float>(dz)) * step;
                auto known = cost.find(next);
                // The start costs 0, so it never gets a predecessor, and the walk back below ends
                // there.
                if (known != cost.end() && known->second <= g) continue;
                // Tested last because it casts several physics lines.
                if (!Clear(engine, here, pointOf(next), self, limits.shoulder)) continue;
                cost[next] = g;
                from[next] = top.cell;
                open.push({g + heuristic(next), order++, next});
            }
    }
    if (!found) return {};
    std::vector<glm::vec3> points{goal};
    // Walks back from the last cell, so the list runs from goal to start until it is reversed.
    for (Cell c = last; !(c == Cell{}); c = from[c]) points.push_back(pointOf(c));
    points.push_back(start);
    std::reverse(points.begin(), points.end());
    // Pulled tight: from each corner straight on as far as the way stays in clear view.
    std::vector<glm::vec3> corners;
    std::size_t at = 0;
    while (at + 1 < points.size()) {
        // The next point is taken without a test, as the search has already cleared that stretch;
        // this also moves the loop on each time.
        std::size_t far = at + 1;
        while (far + 1 < points.size() && Clear(engine, points[at], points[far + 1], self, limits.shoulder))
            ++far;
        corners.push_back(points[far]);
        at = far;
    }
    // The start is left out and the goal is the last corner.
    return corners;
}

}  // namespace mf
