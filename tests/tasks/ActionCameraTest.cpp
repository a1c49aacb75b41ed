// The close-up camera: it takes the main camera from the follow camera, glides to a pose, reports
// the arrival, glides back after a second and hands the camera back.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "../support/TestWorld.h"
#include "game/GameTypes.h"
#include "platform/Clock.h"
#include "scenes/MainCamera.h"
#include "tasks/MainActionCamera.h"

namespace mf {
namespace {

// One camera object carries both the follow camera and the close-up camera, which starts disabled;
// the target pose lies at x 10, turned 90 degrees. `world` has to stay ahead of `engine`, because
// members are initialised in declaration order and the reference binds into it.
struct CameraRig {
    test::TestWorld world;
    Engine& engine = world.engine;
    GameObject* camera = nullptr;
    MainActionCamera* action = nullptr;
    MainCamera* follow = nullptr;
    GameObject* end = nullptr;
    GameObject* bookmark = nullptr;

    CameraRig() {
        const Json scene = {{"objects",
                             {{{"id", "camera"},
                               {"position", {0, 2, 0}},
                               {"components",
                                {{{"type", "Camera"}},
                                 {{"type", "MainCamera"}},
                                 {{"type", "MainActionCamera"},
                                  {"enabled", false},
                                  {"fields", {{"startPoint", "@bookmark"}}}}}}},
                              {{"id", "end"}, {"position", {10, 2, 0}}, {"rotation", {0, 90, 0}}},
                              {{"id", "bookmark"}}}}};
        EXPECT_EQ(test::LoadSceneText(engine, scene.dump()), "");
        camera = test::FindBySceneId(engine, "camera");
        end = test::FindBySceneId(engine, "end");
        bookmark = test::FindBySceneId(engine, "bookmark");
        action = camera->GetComponent<MainActionCamera>();
        follow = camera->GetComponent<MainCamera>();
        Frame();
    }
    // This body runs before `world` is torn down, so the static reference is cleared while the
    // camera it names still exists, and the next test starts without it.
    ~CameraRig() { MainActionCamera::Instance.Reset(); }
    void Frame(int n = 1) { test::StepFrames(engine, n, Clock::kFixedDeltaTime); }
    float X() const { return camera->transform().position().x; }
    // Pose and duration must be set before the call, since a zero glide already reports its
    // arrival inside OnActionCamera.
    void Start(float seconds) {
        action->endPoint = end;
        action->cameraWait = seconds;
        action->OnActionCamera();
    }
};

TEST(ActionCamera, IsTheOneInstanceAndStartsIdle) {
    CameraRig rig;
    EXPECT_EQ(MainActionCamera::Instance.Get(), rig.action);
    EXPECT_FALSE(rig.action->enabled());
    EXPECT_TRUE(rig.follow->enabled());
}

TEST(ActionCamera, GlidesOutReportsTheArrivalThenGlidesBackAndHandsTheCameraBack) {
    CameraRig rig;
    rig.Start(1.0f);
    EXPECT_TRUE(rig.action->enabled());
    EXPECT_FALSE(rig.follow->enabled());
    // Starting has moved the bookmark, which the scene left without a position, to where the
    // camera stood.
    EXPECT_NEAR(glm::distance(rig.bookmark->transform().position(), glm::vec3(0, 2, 0)), 0.0f, 1e-5f);

    float last = rig.X();
    for (int i = 0; i < 40; ++i) {  // 0.8 s: still on the way, every frame nearer
        rig.Frame();
        EXPECT_GT(rig.X(), last);
        last = rig.X();
    }
    EXPECT_FALSE(rig.action->reach);
    // 55 frames, 1.1 s, have now passed: just beyond the one-second glide.
    rig.Frame(15);
    ASSERT_TRUE(rig.action->reach);
    const float out = rig.X();
    // Each frame covers a share of the remaining way: near the pose, never past it.
    EXPECT_GT(out, 5.0f);
    EXPECT_LT(out, 10.0f);
    EXPECT_GT(rig.camera->transform().eulerAngles().y, 45.0f);
    rig.Frame(10);
    EXPECT_TRUE(rig.action->reach);  // stays up until a task clears it
    EXPECT_EQ(rig.X(), out);

    rig.action->OffActionCamera();
    rig.Frame(45);  // the second before the glide back
    EXPECT_EQ(rig.X(), out);
    EXPECT_FALSE(rig.action->reachBack);
    // 115 frames, 2.3 s, since OffActionCamera: a second of waiting, a second of gliding and 0.3 s
    // to spare. The check asks for less than half the distance, not for x 0.
    rig.Frame(70);
    EXPECT_TRUE(rig.action->reachBack);
    EXPECT_LT(rig.X(), out * 0.5f);
    EXPECT_TRUE(rig.follow->enabled());
    EXPECT_FALSE(rig.action->enabled());
}

TEST(ActionCamera, AZeroGlideArrivesAtOnceAndComesBackAfterTheSecond) {
    CameraRig rig;
    rig.Start(0.0f);
    // No frame has run since the start, so the flag comes from the call itself. The camera is
    // still at x 0 a frame later: a zero glide reports without reaching the pose.
    EXPECT_TRUE(rig.action->reach);
    rig.Frame();
    EXPECT_EQ(rig.X(), 0.0f);
    rig.action->OffActionCamera();
    rig.Frame(45);
    EXPECT_FALSE(rig.action->reachBack);
    EXPECT_FALSE(rig.follow->enabled());
    // 55 frames, 1.1 s, after the release.
    rig.Frame(10);
    EXPECT_TRUE(rig.action->reachBack);
    EXPECT_EQ(rig.X(), 0.0f);
    EXPECT_TRUE(rig.follow->enabled());
}

TEST(ActionCamera, WithoutAPoseItHoldsStillAndStillReports) {
    CameraRig rig;
    // With no pose there is nothing to glide to, but the time still counts: 30 frames are 0.6 s,
    // past the 0.5 s wait.
    rig.action->endPoint.Reset();
    rig.action->cameraWait = 0.5f;
    rig.action->OnActionCamera();
    rig.Frame(30);
    EXPECT_TRUE(rig.action->reach);
    EXPECT_EQ(rig.X(), 0.0f);
}

}  // namespace
}  // namespace mf
