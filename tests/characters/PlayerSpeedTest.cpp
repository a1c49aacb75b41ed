/*
 * Plays rows of per-frame input into a PlayerRig and compares the movement speed and the sprint
 * flag after each frame. The speeds are 6 for walking, 12 for sprinting and 0 when halted by fire.
 * State carries over from row to row, so the order of the rows is part of a case. The last test
 * instead gates the inputs in the middle of a sprint and checks that the player comes to rest.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayerRig.h"

namespace mf::test {
namespace {

// One frame of input (buttons held during it) and the speed state after it.
struct Step {
    float v;
    bool sprintHeld;
    bool fireHeld;
    bool shiftHeld;
    float speed;
    bool sprinting;
};

struct SpeedCase {
    const char* name;
    std::vector<Step> steps;
};

class PlayerSpeedTest : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(PlayerSpeedTest, FollowsTheWalkSprintHaltTable) {
    // One rig serves the whole case, so a row starts from the state the row before it left.
    PlayerRig rig;
    int frame = 0;
    for (const Step& s : GetParam().steps) {
        // The lambda holds s by reference; s refers to an element of the test parameter, which
        // outlives the frame stepped below.
        rig.Next([&s](InputState& in) {
            in.SetAxis("Vertical", s.v);
            in.SetButton("Sprint", s.sprintHeld);
            in.SetButton("Fire1", s.fireHeld);
            in.SetKey("LeftShift", s.shiftHeld);
        });
        rig.Frames();
        EXPECT_FLOAT_EQ(rig.move->speed, s.speed) << "frame " << frame;
        EXPECT_EQ(rig.speed->sprint, s.sprinting) << "frame " << frame;
        ++frame;
    }
}

// Columns: v, Sprint held, Fire1 held, left shift held -> speed, sprinting.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerSpeedTest,
    ::testing::Values(
        SpeedCase{"WalksAtStartAndWhileStanding", {{0.5f, 0, 0, 0, 6, 0}, {0, 0, 0, 0, 6, 0}}},
        SpeedCase{
            "SprintNeedsTheStickPastThreshold",
            {{0.9f, 1, 0, 0, 6, 0}, {1.0f, 1, 0, 0, 6, 0}, {-1.0f, 0, 0, 0, 6, 0}, {-1.0f, 1, 0, 0, 6, 0}}},
        SpeedCase{"SprintFromTheNextFrameUntilTheStickIsLetGo",
                  {{1, 0, 0, 0, 6, 0},
                   {1, 1, 0, 0, 6, 1},
                   {1, 1, 0, 0, 12, 1},
                   {0.5f, 1, 0, 0, 12, 1},
                   {0.02f, 1, 0, 0, 12, 1},
                   {0.01f, 1, 0, 0, 6, 0},
                   {1, 1, 0, 0, 6, 0}}},
        SpeedCase{"ReleasingSprintEndsItThatFrame",
                  {{1, 1, 0, 0, 6, 1}, {1, 1, 0, 0, 12, 1}, {1, 0, 0, 0, 6, 0}}},
        SpeedCase{"ReleasingLeftShiftEndsIt", {{1, 1, 0, 1, 6, 1}, {1, 1, 0, 1, 12, 1}, {1, 1, 0, 0, 6, 0}}},
        SpeedCase{"FireHaltsWhileSprinting", {{1, 1, 0, 0, 6, 1}, {1, 1, 0, 0, 12, 1}, {1, 1, 1, 0, 0, 0}}},
        SpeedCase{
            "FireHaltsUntilTheStickIsLetGo",
            {{0.5f, 0, 0, 0, 6, 0}, {0.5f, 0, 1, 0, 0, 0}, {0.5f, 0, 0, 0, 0, 0}, {0.01f, 0, 0, 0, 6, 0}}},
        SpeedCase{"HaltedToSprinting", {{0.5f, 0, 1, 0, 0, 0}, {1, 1, 0, 0, 0, 1}, {1, 1, 0, 0, 12, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerSpeed, HidingTheControlsEndsTheSprintAndStopsThePlayer) {
    PlayerRig rig;
    rig.Frames(3);  // settle on the floor
    rig.Next([](InputState& in) {
        in.SetAxis("Vertical", 1);
        in.SetButton("Sprint", true);
    });
    rig.Frames(2);
    ASSERT_FLOAT_EQ(rig.move->speed, 12.0f);
    ASSERT_TRUE(rig.animator->GetBool("walk"));
    // The axis is not set back to 0 here; gating alone has to make the stick and the button read
    // as released.
    rig.Next([](InputState& in) {
        for (const char* name : {"Horizontal", "Vertical", "Sprint"}) in.SetGated(name, true);
    });
    rig.Frames();
    EXPECT_FALSE(rig.speed->sprint);
    // 6 is the walking speed, not actual motion; that the player stands still is shown by the
    // distance covered over the next five frames.
    EXPECT_FLOAT_EQ(rig.move->speed, 6.0f);
    const glm::vec3 before = rig.At();
    rig.Frames(5);
    EXPECT_NEAR(glm::length(rig.At() - before), 0.0f, 0.01f);
    EXPECT_FALSE(rig.animator->GetBool("walk"));
}

}  // namespace
}  // namespace mf::test
