#pragma once
// The close-up camera of the camera-mode tasks. It sits beside the follow camera on the main
// camera's object, takes the camera from it, glides to a pose, glides back and hands it over again.
// Tasks drive it through flags: they set endPoint and cameraWait, start the glide and watch reach
// and reachBack, clearing each when they act on it.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/Component.h"

namespace mf {

class MainActionCamera : public Component {
public:
    static inline Ref<MainActionCamera> Instance;
    // Each frame covers frame time / kGlideSeconds of the remaining way.
    static constexpr float kGlideSeconds = 0.75f;
    static constexpr float kBackDelay = 1.0f;

    float cameraWait = 0.0f;
    Ref<GameObject> endPoint;
    bool reach = false;
    bool reachBack = false;
    Ref<GameObject> startPoint;

    static void Describe(Schema<MainActionCamera>& s);

    void Awake() override;
    void OnActionCamera();
    void OffActionCamera();
    Sequence ActionCameraMove();
    Sequence ActionCameraMoveBack();

private:
    void SetFollowCamera(bool on);
    // One frame's step of the remaining way toward the pose.
    void StepToward(const glm::vec3& position, const glm::quat& rotation);

    float elapsedTime = 0.0f;
    // Where the glide out began; kept here too so a scene without startPoint still glides back.
    glm::vec3 startPosition_{0.0f};
    glm::quat startRotation_{1, 0, 0, 0};
};

}  // namespace mf
