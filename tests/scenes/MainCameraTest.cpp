/*
 * Checks a follow camera: its starting yaw, the limits of dragging, when it turns its target,
 * where it sits and what pulls it closer. CameraRig builds the objects in code; a test then sets
 * input axes, which hold their value from frame to frame, steps the engine and reads back yaw,
 * pitch or position. The level reaches the camera through the static GameManager::Instance, which
 * the rig sets before the camera starts and clears when it goes.
 */
#include "scenes/MainCamera.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../characters/PlayerRig.h"
#include "core/GameManager.h"

namespace mf::test {
namespace {

struct ClampCase {
    float angle, min, max, expected;
};

// At most one full turn is taken off or added before the limits apply: 380 becomes 20 and -370
// becomes -10, but 800 only comes down to 440.
TEST(MainCamera, ClampAngleUnwindsOnceThenClamps) {
    for (ClampCase c :
         {ClampCase{380, -10, 70, 20}, ClampCase{-370, -10, 70, -10}, ClampCase{30, -10, 70, 30},
          ClampCase{-20, -10, 70, -10}, ClampCase{80, -10, 70, 70}, ClampCase{400, -999, 999, 40},
          ClampCase{-400, -999, 999, -40}, ClampCase{800, -999, 999, 440}})
        EXPECT_FLOAT_EQ(MainCamera::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
}

// A follow camera behind a target at the origin, with the level controller on level 1.
struct CameraRig : TestWorld {
    InputState& input = runtime.input();
    GameObject* target = nullptr;
    MainCamera* camera = nullptr;
    explicit CameraRig(int level = 1, std::vector<float> rotations = {10.0f, 30.0f}) {
        auto& manager = engine.CreateObject("GameManager").AddComponent<GameManager>();
        manager.LevelID = level;
        GameManager::Instance = &manager;
        target = &engine.CreateObject("player");
        GameObject& cam = engine.CreateObject("camera");
        // Kept off while the component is filled in, so that the camera starts with its rotations
        // and target already set.
        cam.SetActive(false);
        camera = &cam.AddComponent<MainCamera>();
        camera->LevelRotation = std::move(rotations);
        camera->target = target;
        cam.SetActive(true);
    }
    ~CameraRig() override { GameManager::Instance.Reset(); }
    glm::vec3 CameraAt() const { return camera->transform().position(); }
};

TEST(MainCamera, StartsAtTheLevelsYawAndSurvivesAMissingEntry) {
    for (int level : {1, 5}) {
        CameraRig rig(level);
        StepFrames(rig.engine, 1, kFrame);
        EXPECT_FLOAT_EQ(rig.camera->yaw(), level == 1 ? 30.0f : 0.0f) << level;
        EXPECT_EQ(rig.engine.FaultCount(), 0u);
    }
}

TEST(MainCamera, DragPitchStaysWithinTheLimitsAndYawIsNeverWrapped) {
    CameraRig rig;
    rig.input.SetAxis("Mouse Y", 1.0f);  // dragging up lowers the pitch
    StepFrames(rig.engine, 1, kFrame);
    EXPECT_FLOAT_EQ(rig.camera->pitch(), -2.4f);
    StepFrames(rig.engine, 10, kFrame);
    EXPECT_FLOAT_EQ(rig.camera->pitch(), -10.0f);
    rig.input.SetAxis("Mouse Y", -1.0f);
    // From -10 at 2.4 degrees a frame the upper limit is 34 frames away, so 40 frames run into it.
    StepFrames(rig.engine, 40, kFrame);
    EXPECT_FLOAT_EQ(rig.camera->pitch(), 70.0f);
    rig.input.SetAxis("Mouse Y", 0.0f);
    rig.input.SetAxis("Mouse X", 1.0f);  // 5 degrees a frame
    StepFrames(rig.engine, 74, kFrame);
    EXPECT_NEAR(rig.camera->yaw(), 30.0f + 370.0f, 1e-3f);
}

TEST(MainCamera, TurnsTheTargetOnlyWhileTheJoystickIsOffCentre) {
    struct Case {
        float h, v;
        bool turns;
    };
    // Either axis alone is enough, and the target takes the camera's yaw of 30 whichever way the
    // stick points.
    for (Case c : {Case{0, 0, false}, Case{0.3f, 0, true}, Case{0, -0.2f, true}}) {
        CameraRig rig;
        rig.input.SetAxis("Horizontal", c.h);
        rig.input.SetAxis("Vertical", c.v);
        StepFrames(rig.engine, 1, kFrame);
        const float yaw = rig.target->transform().eulerAngles().y;
        EXPECT_NEAR(yaw, c.turns ? 30.0f : 0.0f, 1e-3f) << c.h << "," << c.v;
    }
}

TEST(MainCamera, SitsBehindAndAboveTheTarget) {
    CameraRig rig(0);  // yaw 10
    StepFrames(rig.engine, 1, kFrame);
    const glm::quat r = QuatFromEuler({0, 10, 0});
    // Four units back along a slightly slanted direction, which also moves the camera 0.6 to its
    // right, then 1.2 up. It looks parallel to its yaw, not at the target itself.
    const glm::vec3 expected = -(r * glm::vec3(-0.15f, 0, 1)) * 4.0f + glm::vec3(0, 1.2f, 0);
    EXPECT_NEAR(glm::length(rig.CameraAt() - expected), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(rig.camera->transform().forward() - r * glm::vec3(0, 0, 1)), 0.0f, 1e-4f);
}

TEST(MainCamera, OnlyAWallTaggedWallPullsTheCameraIn) {
    for (const char* tag : {"Wall", "Untagged"}) {
        CameraRig rig(0, {0.0f});  // the camera would sit at (0.6, 1.2, -4)
        GameObject& wall = MakeBox(rig.engine, "wall", {0, 1, -2}, {10, 10, 0.2f});
        wall.tag = tag;
        StepFrames(rig.engine, 1, kFrame);
        const glm::vec3 at = rig.CameraAt();
        if (std::string(tag) == "Wall") {
            // The wall is 0.2 thick around z = -2, so its face towards the target is at -1.9; the
            // camera stops 0.1 in front of that.
            EXPECT_NEAR(at.z, -1.9f + 0.1f, 1e-3f);
        } else {
            EXPECT_NEAR(at.z, -4.0f, 1e-3f);
        }
        EXPECT_NEAR(at.y, 1.2f, 1e-3f) << tag;
    }
}

}  // namespace
}  // namespace mf::test
