/*
 * Turns pointer movement into a yaw and a pitch and keeps the camera on the orbit they describe
 * around its target. Update only changes the two angles; LateUpdate turns them into a rotation and
 * a position, so both must run each frame. The starting yaw depends on the game manager's level
 * and is looked up in Awake, with Start as the second chance.
 */
#include "scenes/MainCamera.h"

#include <algorithm>
#include <string>

#include "core/GameManager.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace mf {

float MainCamera::ClampAngle(float angle, float min, float max) {
    // With limits -10 to 70, 365 becomes 5 and is kept, while -50 is simply held at -10.
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return std::clamp(angle, min, max);
}

bool MainCamera::TakeLevelYaw() {
    GameManager* manager = GameManager::Instance.Get();
    if (!manager) return false;
    const int level = manager->LevelID;
    // A level outside the list still counts as taken: x keeps its value and Start neither retries
    // nor warns again.
    if (level >= 0 && static_cast<std::size_t>(level) < LevelRotation.size()) {
        x = LevelRotation[static_cast<std::size_t>(level)];
    } else {
        LogWarning(DebugName() + ": no LevelRotation entry for level " + std::to_string(level) +
                   "; starting at yaw 0");
    }
    return true;
}

void MainCamera::Awake() {
    y = 0.0f;
    yawTaken_ = TakeLevelYaw();
    if (auto* body = gameObject().GetComponent<Rigidbody>()) body->freezeRotation = true;
}

void MainCamera::Start() {
    // The level controller may come to life after the camera; take its yaw once it is there.
    if (!yawTaken_) yawTaken_ = TakeLevelYaw();
}

void MainCamera::Update() {
    x += Input::GetAxis("Mouse X") * xSpeed * kDragFactor;
    y -= Input::GetAxis("Mouse Y") * ySpeed * kDragFactor;
    y = ClampAngle(y, yMinLimit, yMaxLimit);
}

void MainCamera::LateUpdate() {
    const glm::quat r = QuatFromEuler(glm::vec3(y, x, 0.0f));
    transform().SetRotation(r);
    GameObject* followed = target.Get();
    if (!followed) return;
    Transform& t = followed->transform();
    // Only the yaw is passed on, so looking up or down does not tilt the target.
    if (Input::GetAxis("Horizontal") != 0.0f || Input::GetAxis("Vertical") != 0.0f)
        t.SetRotation(QuatFromEuler(glm::vec3(0.0f, x, 0.0f)));

    // targetSide is scaled by distance, targetHeight is not: at yaw and pitch 0 the defaults give
    // an offset of (0.6, 1.2, -4).
    const glm::vec3 place =
        t.position() - r * glm::vec3(targetSide, 0.0f, 1.0f) * distance + glm::vec3(0.0f, targetHeight, 0.0f);
    transform().SetPosition(place);

    // The aim point sits inside the target's own capsule, so the target never counts as a wall.
    const glm::vec3 aim = t.position() + glm::vec3(-targetSide, targetHeight, 0.0f);
    if (Physics::Linecast(aim, place, hit, followed) && hit.gameObject && hit.gameObject->CompareTag("Wall"))
        transform().SetPosition(hit.point + hit.normal * kWallGap);
}

}  // namespace mf
