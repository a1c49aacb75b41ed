/*
 * Stores a pose relative to the parent and works out world values on demand by walking up the
 * parents, with no cached matrix to keep current. World setters convert their argument into the
 * parent's space and end in the local setters, which stamp the transform with a new version.
 * Rotations are kept as quaternions; Euler angles are converted on the way in and out.
 */
#include "platform/Transform.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "platform/GameObject.h"

namespace mf {
namespace {
// One clock serves all transforms so that Version() can take a maximum. With separate counters, a
// child going from 3 to 4 under a parent at 10 would still read 10; here a new stamp exceeds every
// earlier one.
uint64_t gTransformClock = 0;

// fmod keeps the sign, so -90 becomes 270. Values just under a full turn snap to 0, so rounding
// noise such as -0.0001 does not read as 359.9999.
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 359.9995f) d = 0.0f;
    return d;
}
}  // namespace

glm::quat QuatFromEuler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;  // roll first, then pitch, then yaw
}

glm::vec3 EulerFromQuat(const glm::quat& q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    auto R = [&](int row, int col) { return m[col][row]; };
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    const float sx = std::clamp(-R(1, 2), -1.0f, 1.0f);
    float x = std::asin(sx), y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(R(0, 2), R(2, 2));
        z = std::atan2(R(1, 0), R(1, 1));
    } else {
        // Near 90 degrees of pitch either way, yaw and roll turn about the same axis and cannot be
        // separated. Roll is set to 0 and yaw takes the whole turn: (90, 50, 20) reads back as
        // (90, 30, 0).
        y = std::atan2(-R(2, 0), R(0, 0));
        z = 0.0f;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

void Transform::Touched() { version_ = ++gTransformClock; }

uint64_t Transform::Version() const {
    uint64_t v = version_;
    for (Transform* p = parent(); p; p = p->parent()) v = std::max(v, p->version_);
    return v;
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    Touched();
}
void Transform::SetLocalRotation(const glm::quat& q) {
    // Repeated products drift away from unit length, which the rotation formulas rely on.
    localRotation_ = glm::normalize(q);
    Touched();
}
void Transform::SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    Touched();
}
glm::vec3 Transform::localEulerAngles() const { return EulerFromQuat(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(QuatFromEuler(degrees)); }

glm::mat4 Transform::localToWorldMatrix() const {
    // Applied right to left: scale, rotate, move. With scale 2, no rotation and position (1, 0,
    // 0), the local point (1, 0, 0) lands on (3, 0, 0).
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
    Transform* p = parent();
    return p ? p->localToWorldMatrix() * local : local;
}

glm::vec3 Transform::position() const {
    Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

glm::quat Transform::rotation() const {
    Transform* p = parent();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

glm::vec3 Transform::lossyScale() const {
    Transform* p = parent();
    return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const glm::vec3& p) {
    Transform* parentT = parent();
    SetLocalPosition(parentT ? parentT->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const glm::quat& q) {
    Transform* parentT = parent();
    // World rotation is parent * local, so the parent's inverse goes on the left.
    SetLocalRotation(parentT ? glm::inverse(parentT->rotation()) * q : q);
}

glm::vec3 Transform::eulerAngles() const { return EulerFromQuat(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }

void Transform::Translate(const glm::vec3& delta, Space space) {
    // A Self delta is turned but not scaled, so its length is in world units.
    SetPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space space) {
    const glm::quat turn = QuatFromEuler(eulerDegrees);
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * turn);
    else
        SetRotation(turn * rotation());
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    // For example, (1, 0, 0) turned 90 degrees about +Y around the origin goes to (0, 0, -1). The
    // axis must not be zero, as it is normalized.
    SetPosition(point + turn * (position() - point));
    SetRotation(turn * rotation());
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 direction = target - position();
    if (glm::length(direction) < 1e-6f) return;
    direction = glm::normalize(direction);
    glm::vec3 up = worldUp;
    // An up parallel to the direction would give a zero cross product and no right vector. With
    // the default worldUp this happens when looking straight up or down.
    if (std::abs(glm::dot(direction, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
    // Forward is +Z: build the basis by hand rather than through a camera convention.
    const glm::vec3 right = glm::normalize(glm::cross(up, direction));
    const glm::vec3 trueUp = glm::cross(direction, right);
    SetRotation(glm::quat_cast(glm::mat3(right, trueUp, direction)));
}

void Transform::LookAt(const Transform& target, const glm::vec3& worldUp) {
    LookAt(target.position(), worldUp);
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(rotation()) * world;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    // Needs an invertible matrix, so no scale from here up to the root may be zero.
    return glm::vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(world, 1.0f));
}

Transform* Transform::parent() const {
    GameObject* p = owner_.Parent();
    return p ? &p->transform() : nullptr;
}

std::size_t Transform::childCount() const { return owner_.ChildCount(); }
Transform& Transform::GetChild(std::size_t index) const { return owner_.Child(index).transform(); }

// Returns 0 for a root object too, so 0 alone does not prove there is a parent.
std::size_t Transform::GetSiblingIndex() const {
    GameObject* p = owner_.Parent();
    if (!p) return 0;
    for (std::size_t i = 0; i < p->ChildCount(); ++i)
        if (&p->Child(i) == &owner_) return i;
    return 0;
}

}  // namespace mf
