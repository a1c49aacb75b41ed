#pragma once
// Lines drawn over the scene for one frame while the F3 overlay is up: colliders, navigation
// meshes, paths. Callers may test enabled() first to skip the work when nobody is looking; the
// physics and navigation worlds' own lines are added by the renderer.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "platform/physics/DebugLines.h"

namespace mf {

class DebugDraw {
public:
    static bool enabled();
    static void Line(const glm::vec3& a, const glm::vec3& b,
                     const glm::vec4& color = {0.2f, 1.0f, 0.3f, 1.0f});
    // A box's twelve edges.
    static void Box(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                    const glm::vec4& color = {0.2f, 1.0f, 0.3f, 1.0f});

    // For the renderer: switched on with the overlay; the lines of one frame, then cleared.
    static void SetEnabled(bool on);
    static std::vector<DebugLine>& Lines();
};

}  // namespace mf
