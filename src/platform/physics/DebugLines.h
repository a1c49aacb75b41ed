#pragma once
// Line segments the renderer can show behind a debug key: colliders, triggers, the navmesh and
// agents' paths. Producers only append; nothing here draws.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace mf {

class Engine;

struct DebugLine {
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    glm::vec4 color{1.0f};  // RGBA, 0..1
};

namespace debug_colors {
inline constexpr glm::vec4 kCollider{0.2f, 0.9f, 0.3f, 1.0f};
inline constexpr glm::vec4 kTrigger{1.0f, 0.85f, 0.1f, 1.0f};
inline constexpr glm::vec4 kBody{0.3f, 0.6f, 1.0f, 1.0f};
inline constexpr glm::vec4 kCharacter{0.9f, 0.4f, 1.0f, 1.0f};
inline constexpr glm::vec4 kNavMesh{0.1f, 0.7f, 0.9f, 0.6f};
inline constexpr glm::vec4 kAgentPath{1.0f, 0.3f, 0.2f, 1.0f};
inline constexpr glm::vec4 kObstacle{1.0f, 0.5f, 0.0f, 1.0f};
}  // namespace debug_colors

// Everything the engine's physics and navigation worlds can show (worlds not made yet add nothing).
void CollectDebugLines(Engine& engine, std::vector<DebugLine>& out);

}  // namespace mf
