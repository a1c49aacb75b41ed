/*
 * Drives a PlayerRig with scripted stick values and checks how far it walks, how it falls, that it
 * rests while paused, and which animator parameters it sets. Walking tests run a few frames first
 * so that the capsule is settled before a start position is taken. The later tests run
 * PlayerSetting: it reads the stored level, picks the model to show and passes that model to the
 * speed and animation components. That part shares the globally bound Store, which must be bound
 * before the setting wakes and unbound afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "PlayerRig.h"
#include "characters/PlayerSetting.h"
#include "platform/SettingsStore.h"

namespace mf::test {
namespace {

// One row of stick input: h and v are in the player's own axes, while travelled is in world axes.
// A yaw of 90 with v = 1 therefore expects +6 on x, not on z.
struct MoveCase {
    const char* name;
    float yaw;
    float h, v;
    glm::vec3 travelled;  // after one second
};

class PlayerMoveTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(PlayerMoveTest, WalksInItsOwnAxesAndStaysOnTheFloor) {
    const MoveCase& c = GetParam();
    PlayerRig rig;
    rig.player->transform().SetEulerAngles({0, c.yaw, 0});
    rig.Frames(3);
    const glm::vec3 start = rig.At();
    rig.Stick(c.h, c.v);
    // 50 frames of 0.02 s are one second, so the walking speed of 6 gives 6 units.
    rig.Frames(50);
    const glm::vec3 d = rig.At() - start;
    EXPECT_NEAR(d.x, c.travelled.x, 0.1f);
    EXPECT_NEAR(d.z, c.travelled.z, 0.1f);
    EXPECT_NEAR(rig.At().y, 0.0f, 0.05f);
    EXPECT_TRUE(rig.cc->isGrounded());
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerMoveTest,
                         ::testing::Values(MoveCase{"Forwards", 0, 0, 1, {0, 0, 6}},
                                           MoveCase{"Backwards", 0, 0, -1, {0, 0, -6}},
                                           MoveCase{"Sideways", 0, 1, 0, {6, 0, 0}},
                                           MoveCase{"TurnedARightAngle", 90, 0, 1, {6, 0, 0}},
                                           MoveCase{"Resting", 0, 0, 0, {0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerMove, FallingOffALedgeKeepsTheLastGroundedVelocity) {
    // The floor ends at z = 1.
    PlayerRig rig({0, 0, -4}, {10, 1, 10});
    rig.Frames(3);
    rig.Stick(0, 1);
    // At 6 * 0.02 = 0.12 per frame, the edge 1 unit ahead is about nine frames away. The bound of
    // 100 ends the loop if the player never leaves the floor, and the assertion after it then
    // reports that.
    int frames = 0;
    while (rig.cc->isGrounded() && frames++ < 100) rig.Frames();
    ASSERT_FALSE(rig.cc->isGrounded());
    const glm::vec3 leftAt = rig.At();
    // The stick now points sideways and back: steering would show as a non-zero d.x or as a d.z
    // short of the 1.2 units that ten frames at speed 6 cover.
    rig.Stick(1, -1);  // no steering in the air
    rig.Frames(10);
    const glm::vec3 d = rig.At() - leftAt;
    EXPECT_NEAR(d.x, 0.0f, 0.01f);
    // Still forwards at walking speed (the capsule's rounded foot slips a little off the edge).
    EXPECT_GT(d.z, 6.0f * 10 * kFrame - 0.05f);
    EXPECT_LT(d.z, 6.0f * 10 * kFrame + 0.3f);
    EXPECT_LT(d.y, -0.1f);
    // Gravity keeps adding up: the fall speeds up every frame.
    EXPECT_LT(rig.move->MoveDirection().y, -20.0f * 10 * kFrame);
}

TEST(PlayerMove, StandsStillWhileTheGameIsPaused) {
    PlayerRig rig;
    rig.Frames(3);
    rig.Stick(0, 1);
    // The stick stays pushed forwards while time stands still, so the player has a reason to move
    // and only the zero time scale holds it.
    rig.engine.clock().timeScale = 0.0f;
    const glm::vec3 start = rig.At();
    rig.Frames(10);
    EXPECT_NEAR(glm::length(rig.At() - start), 0.0f, 1e-4f);
}

// The test seeds walkBlend with 0.3, so an expected 0.3 means the step left the blend alone, while
// 0 and 0.5 are values it wrote. Walk is seeded with the opposite of the expected value, so it has
// to be written in each case.
struct AnimCase {
    const char* name;
    float v;
    bool sprinting;
    bool walk;
    float walkBlend;
};

class PlayerAnimationTest : public ::testing::TestWithParam<AnimCase> {};

TEST_P(PlayerAnimationTest, SetsWalkAndBlendFromTheStick) {
    const AnimCase& c = GetParam();
    PlayerRig rig;
    rig.Frames(3);
    // The sprint is started at full stick before the tested value is applied, because a stick of
    // 0.5 can keep a sprint going but cannot start one.
    if (c.sprinting) {
        rig.Next([](InputState& in) {
            in.SetAxis("Vertical", 1);
            in.SetButton("Sprint", true);
        });
        rig.Frames(2);
        ASSERT_TRUE(rig.speed->sprint);
    }
    // Values the step must overwrite.
    rig.animator->SetBool("walk", !c.walk);
    rig.animator->SetFloat("walkBlend", 0.3f);
    rig.Stick(0, c.v);
    rig.Frames();
    EXPECT_EQ(rig.animator->GetBool("walk"), c.walk);
    EXPECT_FLOAT_EQ(rig.animator->GetFloat("walkBlend"), c.walkBlend);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerAnimationTest,
                         ::testing::Values(AnimCase{"AtRest", 0.0f, false, false, 0.3f},
                                           AnimCase{"AtTheDeadZone", 0.01f, false, false, 0.3f},
                                           AnimCase{"JustPastTheDeadZone", 0.011f, false, true, 0.0f},
                                           AnimCase{"ExactlyTheRunStartStands", 0.9f, false, false, 0.3f},
                                           AnimCase{"PastTheRunStartWithoutSprint", 0.95f, false, true, 0.0f},
                                           AnimCase{"Sprinting", 0.95f, true, true, 0.5f},
                                           AnimCase{"SprintingButEased", 0.5f, true, true, 0.0f},
                                           AnimCase{"BackAtTheDeadZone", -0.01f, false, false, 0.3f},
                                           AnimCase{"Backwards", -0.5f, false, true, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerAnimation, KeepsItsParametersInTheAir) {
    PlayerRig rig({0, -50, 0});  // the floor is far below
    rig.Frames(2);
    ASSERT_FALSE(rig.cc->isGrounded());
    // On the ground a stick of 0.5 would set walk to true; in the air it must stay false.
    rig.Stick(0, 0.5f);
    rig.Frames(3);
    EXPECT_FALSE(rig.animator->GetBool("walk"));
}

TEST(PlayerSetting, ShowsEntryZeroWhateverTheLevelAndHandsItOver) {
    auto store = SettingsStore::OpenInMemory();
    Store::Bind(store.get());
    {
        // The inner block destroys the rig before the store is unbound and released.
        PlayerRig rig;  // a fresh store
        // The level is beyond the two models set up below: ID must still report 7 while entry zero
        // is the one shown.
        Store::SetInt("Level", 7);
        rig.model->SetActive(false);
        GameObject& other = rig.engine.CreateObject("otherLook", rig.player);
        other.SetActive(false);
        // The rig links this field itself, so it is cleared here; otherwise the last check would
        // pass without any handover.
        rig.animation->mainModel.Reset();
        auto& setting = rig.engine.CreateObject("GameManager").AddComponent<PlayerSetting>();
        setting.player = rig.player;
        setting.playerModel.resize(2);
        setting.playerModel[0].player = rig.model;
        setting.playerModel[1].player = &other;
        // Called by hand once the player, the models and the stored level are in place, since the
        // checks below depend on them.
        setting.Awake();
        EXPECT_EQ(setting.ID, 7);
        EXPECT_EQ(setting.ActivePlayer(), rig.player);
        EXPECT_TRUE(rig.model->activeSelf());
        EXPECT_FALSE(other.activeSelf());
        EXPECT_EQ(rig.speed->mainModel.Get(), rig.model);
        EXPECT_EQ(rig.animation->mainModel.Get(), rig.model);
    }
    Store::Bind(nullptr);
}

TEST(PlayerSetting, WithoutModelsOrPlayerNothingBreaks) {
    TestWorld world;
    Engine& engine = world.engine;
    auto& setting = engine.CreateObject("GameManager").AddComponent<PlayerSetting>();
    StepFrames(engine, 2);
    EXPECT_EQ(setting.ActivePlayer(), nullptr);
    EXPECT_EQ(engine.FaultCount(), 0u);
}

}  // namespace
}  // namespace mf::test
