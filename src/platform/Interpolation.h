#pragma once
// The blends every glide in the game uses, in one place so that they all agree. Factors are
// clamped to 0..1 unless the name says Unclamped.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace mf {

float Clamp01(float t);
float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
// Where value lies between a and b, clamped to 0..1 (0 when a equals b).
float InverseLerp(float a, float b, float value);
glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t);
glm::vec3 LerpUnclamped(const glm::vec3& a, const glm::vec3& b, float t);

// Normalised linear blend of rotations along the shorter arc.
glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t);
glm::quat LerpUnclamped(const glm::quat& a, const glm::quat& b, float t);

// Spherical blend of vectors: the direction turns by the fraction t of the angle between them
// and the length goes linearly from |a| to |b|.
glm::vec3 Slerp(const glm::vec3& a, const glm::vec3& b, float t);
// Spherical blend of rotations along the shorter arc.
glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t);

// A straight step from current toward target of at most maxDelta; never overshoots.
float MoveTowards(float current, float target, float maxDelta);
glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta);
// Turns by at most maxDegrees toward target.
glm::quat RotateTowards(const glm::quat& current, const glm::quat& target, float maxDegrees);

}  // namespace mf
