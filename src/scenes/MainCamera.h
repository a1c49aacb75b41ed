#pragma once
// The follow camera of the play scene: orbits behind and above its target, steered by dragging,
// and turns the target to its heading while the joystick is in use.
#include <vector>

#include "platform/Component.h"
#include "platform/physics/PhysicsWorld.h"

namespace mf {

class MainCamera : public Component {
public:
    // The drag axes turn by a fixed share per frame, not per second.
    static constexpr float kDragFactor = 0.02f;
    // How far in front of a wall the camera stops.
    static constexpr float kWallGap = 0.1f;

    Ref<GameObject> target;
    float targetHeight = 1.2f;
    float targetSide = -0.15f;
    float distance = 4.0f;
    float maxDistance = 6.0f;
    float minDistance = 1.0f;
    float xSpeed = 250.0f;
    float ySpeed = 120.0f;
    float yMinLimit = -10.0f;
    float yMaxLimit = 70.0f;
    float zoomRate = 80.0f;
    float rotationDampening = 3.0f;
    std::vector<float> LevelRotation;  // starting yaw per level

    static void Describe(Schema<MainCamera>& s) {
        s.Field("target", &MainCamera::target)
            .Field("targetHeight", &MainCamera::targetHeight)
            .Field("targetSide", &MainCamera::targetSide)
            .Field("distance", &MainCamera::distance)
            .Field("maxDistance", &MainCamera::maxDistance)
            .Field("minDistance", &MainCamera::minDistance)
            .Field("xSpeed", &MainCamera::xSpeed)
            .Field("ySpeed", &MainCamera::ySpeed)
            .Field("yMinLimit", &MainCamera::yMinLimit)
            .Field("yMaxLimit", &MainCamera::yMaxLimit)
            .Field("zoomRate", &MainCamera::zoomRate)
            .Field("rotationDampening", &MainCamera::rotationDampening)
            .Field("LevelRotation", &MainCamera::LevelRotation);
    }

    // Brings an angle that went past a full turn back once, then clamps it to [min, max].
    static float ClampAngle(float angle, float min, float max);

    float yaw() const { return x; }
    float pitch() const { return y; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

protected:
    float x = 0;  // current yaw in degrees (unbounded)
    float y = 0;  // current pitch in degrees, within the limits after a frame

private:
    // Takes the level's starting yaw; false while the level controller is not there yet.
    bool TakeLevelYaw();

    RaycastHit hit;
    bool yawTaken_ = false;
};

}  // namespace mf
