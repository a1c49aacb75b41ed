// Whether two collision shapes overlap, touching included, without working out how deep.
#pragma once

class btCollisionShape;
class btTransform;

namespace mf {

enum class ShapeOverlap { No, Yes, Unknown };

// Convex shapes and compounds of them are answered by GJK alone (no penetration depth); Unknown
// for any other pair (triangle meshes), which the caller leaves to a full contact test.
ShapeOverlap ShapesOverlap(const btCollisionShape& a, const btTransform& ta, const btCollisionShape& b,
                           const btTransform& tb);

}  // namespace mf
