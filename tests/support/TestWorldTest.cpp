// The shared test world runs what the game runs: its animators and clip players advance by the
// game's scaled clock, as they do in the headless game.
#include "TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../platform/physics/PhysicsFixtures.h"
#include "platform/animation/Animator.h"

namespace mf::test {
namespace {

TEST(TestWorld, ClipPlayersMoveWhatTheirClipsKey) {
    // Level 2's crossing traffic: the car comes down the lane from z 26 to z -8 in 4.5 s.
    TestWorld w;
    WarningLog warnings;
    w.Load(Json::array({Obj(
        "traffic", {Comp("Animation", {{"clips", "animation/Traffic.clips.json"}, {"clip", "CrossingLane"}})},
        {Obj("CarLoop")})}));
    w.Frames(1);
    const float start = w.Get("CarLoop").transform().localPosition().z;
    EXPECT_NEAR(start, 26.0f, 0.5f);
    w.Seconds(2.25f);  // half way down the lane
    EXPECT_NEAR(w.Get("CarLoop").transform().localPosition().z, 9.0f, 0.5f);
    // Paused, the clip waits where it is.
    Time::SetTimeScale(0.0f);
    w.Seconds(1.0f);
    EXPECT_NEAR(w.Get("CarLoop").transform().localPosition().z, 9.0f, 0.5f);
    Time::SetTimeScale(1.0f);
    w.Seconds(2.5f);
    EXPECT_NEAR(w.Get("CarLoop").transform().localPosition().z, -8.0f, 0.01f);
    EXPECT_EQ(warnings.lines, std::vector<std::string>{});
}

TEST(TestWorld, AnimatorsFollowTheirParametersAndPoseTheModel) {
    TestWorld w;
    w.Load(Json::array({{{"prefab", "prefabs/Character"}, {"id", "kid"}}}));
    w.Frames(2);
    Animator& animator = w.Get<Animator>("kid");
    ASSERT_EQ(animator.currentStateName(), "Idle");
    GameObject* hand = w.Get("kid").FindChild("Hips/Spine/LeftShoulder/LeftElbow/LeftHand");
    ASSERT_NE(hand, nullptr);
    animator.SetBool("walk", true);
    w.Seconds(0.5f);
    EXPECT_EQ(animator.currentStateName(), "Walk");
    // A walking arm swings: the hand does not stay where one frame left it.
    const glm::vec3 before = hand->transform().position();
    w.Seconds(0.3f);
    EXPECT_GT(glm::distance(hand->transform().position(), before), 0.01f);
}

}  // namespace
}  // namespace mf::test
