#pragma once
// The success camera: when a level is won it starts at the level's pose and flies the level's
// moves one after another, each slowing down until it stops, always looking at its target.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/FieldCodecs.h"

namespace mf {

// Directions of travel in the camera's own axes.
enum class CameraDirection : int { right = 0, left = 1, up = 2, down = 3, forward = 4, back = 5 };

// Scene files name the direction ("up") or give its number; an unknown number is kept so the
// move simply does nothing, while an unknown name is a set-up fault the loader reports.
template <>
struct FieldCodec<CameraDirection> : PlainCopy<CameraDirection> {
    static bool Read(const Json& j, CameraDirection& v, ReadContext& ctx);
    static Json Write(CameraDirection v, WriteContext& ctx);
};

// The unit vector of a direction, or false when the value is none of the six.
bool CameraDirectionVector(CameraDirection d, glm::vec3& out);

// One move of the success camera.
struct CameraNo {
    std::string cameraName;  // for the level designer only
    Ref<GameObject> Target;  // the camera looks at this object's position
    CameraDirection currentCameraDirection = CameraDirection::right;
    float value = 0.0f;  // starting speed in units per second, used up during the move

    static void Describe(Schema<CameraNo>& s) {
        s.Field("cameraName", &CameraNo::cameraName)
            .Field("Target", &CameraNo::Target)
            .Field("currentCameraDirection", &CameraNo::currentCameraDirection)
            .Field("value", &CameraNo::value);
    }
};

// One level's success shot.
struct SuccessCamera {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float cameraWait = 0.0f;  // seconds before the result is shown
    std::vector<CameraNo> cameraNo;

    static void Describe(Schema<SuccessCamera>& s) {
        s.Field("position", &SuccessCamera::position)
            .Field("rotation", &SuccessCamera::rotation)
            .Field("cameraWait", &SuccessCamera::cameraWait)
            .Field("cameraNo", &SuccessCamera::cameraNo);
    }
};

class WinCamera : public Component {
public:
    // How fast a move loses speed, in units per second per second.
    static constexpr float kSlowDown = 0.5f;

    int count = 0;
    std::vector<SuccessCamera> successCamera;  // one entry per level

    static void Describe(Schema<WinCamera>& s) {
        s.Field("count", &WinCamera::count).Field("successCamera", &WinCamera::successCamera);
    }

    // The entry of the level being played, or nullptr when the list has none for it.
    SuccessCamera* ForLevel(int levelId);
    // The level's success time; a level without an entry shows its result at once.
    float WaitFor(int levelId);

    void Start() override;
    void Update() override;

private:
    int LevelId() const;
};

}  // namespace mf
