/*
 * Blends and steps floats, vectors and rotations, keeping no state between calls. The clamped
 * linear blends pass their factor through Clamp01 and hand over to LerpUnclamped, which also takes
 * over from both Slerps where a spherical blend is undefined or imprecise. RotateTowards turns its
 * limit in degrees into a fraction and leaves the turn to Slerp.
 */
#include "platform/Interpolation.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace mf {

float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

float InverseLerp(float a, float b, float value) {
    // Equal ends would divide by zero. Reversed ends work: from 10 to 0, the value 2.5 gives -7.5
    // / -10 = 0.75.
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

glm::vec3 LerpUnclamped(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * t; }
glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

glm::quat LerpUnclamped(const glm::quat& a, const glm::quat& b, float t) {
    // Blending toward -b instead of b takes the shorter way round.
    const glm::quat target = glm::dot(a, b) < 0.0f ? -b : b;
    glm::quat q(a.w + (target.w - a.w) * t, a.x + (target.x - a.x) * t, a.y + (target.y - a.y) * t,
                a.z + (target.z - a.z) * t);
    const float len = glm::length(q);
    if (len < 1e-8f) return a;
    return q / len;
}
glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

glm::vec3 Slerp(const glm::vec3& a, const glm::vec3& b, float t) {
    t = Clamp01(t);
    const float la = glm::length(a), lb = glm::length(b);
    const float length = la + (lb - la) * t;
    if (la < 1e-8f || lb < 1e-8f) return LerpUnclamped(a, b, t);
    const glm::vec3 da = a / la, db = b / lb;
    const float cosAngle = std::clamp(glm::dot(da, db), -1.0f, 1.0f);
    const float angle = std::acos(cosAngle);
    // Nearly parallel vectors have a cross product close to zero, which cannot be normalised into
    // an axis.
    if (angle < 1e-5f) return da * length;
    glm::vec3 axis;
    if (angle > 3.14159f) {
        // Opposite directions: any perpendicular axis will do; pick one that is stable.
        axis = glm::cross(da, std::fabs(da.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0));
    } else {
        axis = glm::cross(da, db);
    }
    // From (2,0,0) to (0,4,0) at t = 0.5, this turns by 45 of the 90 degrees and the result has
    // length 3.
    const glm::quat turn = glm::angleAxis(angle * t, glm::normalize(axis));
    return glm::normalize(turn * da) * length;
}

glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t) {
    t = Clamp01(t);
    glm::quat target = b;
    float cosAngle = glm::dot(a, b);
    if (cosAngle < 0.0f) {
        target = -b;
        cosAngle = -cosAngle;
    }
    // The sine below nears zero here and the weights would lose precision. The target already has
    // its sign chosen, so the linear blend does not flip it again.
    if (cosAngle > 0.9995f) return LerpUnclamped(a, target, t);
    const float angle = std::acos(std::min(cosAngle, 1.0f));
    const float s = std::sin(angle);
    const float wa = std::sin((1.0f - t) * angle) / s, wb = std::sin(t * angle) / s;
    return glm::normalize(glm::quat(a.w * wa + target.w * wb, a.x * wa + target.x * wb,
                                    a.y * wa + target.y * wb, a.z * wa + target.z * wb));
}

float MoveTowards(float current, float target, float maxDelta) {
    // Returning target itself rather than a sum makes the last step land on it exactly.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta) {
    const glm::vec3 gap = target - current;
    const float distance = glm::length(gap);
    if (distance <= maxDelta || distance < 1e-9f) return target;
    return current + gap / distance * maxDelta;
}

glm::quat RotateTowards(const glm::quat& current, const glm::quat& target, float maxDegrees) {
    // The dot of two unit quaternions is the cosine of half the angle between the rotations, and q
    // and -q are the same rotation. At 90 degrees apart with a limit of 30, Slerp gets 1/3.
    const float d = std::min(std::fabs(glm::dot(current, target)), 1.0f);
    const float angle = glm::degrees(2.0f * std::acos(d));
    if (angle <= maxDegrees || angle < 1e-4f) return target;
    return Slerp(current, target, maxDegrees / angle);
}

}  // namespace mf
