#pragma once
// The follow camera of the play scene: orbits behind and above its target, steered by dragging,
// and turns the target to its heading while the joystick is in use.
#include <vector>

#include "platform/Component.h"

namespace mf {

class MainCamera : public Component {
public:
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

protected:
    float x = 0;  // current yaw in degrees (unbounded)
    float y = 0;  // current pitch in degrees, within the limits after a frame
};

}  // namespace mf
