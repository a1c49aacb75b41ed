// The watering checkpoint: the can picked up and carried, the pour with its stream and looping
// sound, the controls while carrying; and plants that grow and bloom when switched on.
#include <gtest/gtest.h>

#include "ItemTaskRig.h"
#include "platform/render/RenderComponents.h"
#include "tasks/Watering.h"

namespace mf::test {
namespace {

// One fixed step, the unit in which the time tolerances below are given.
constexpr float kFrame = Clock::kFixedDeltaTime;

// Takes the fields by value, so a caller's set stays unchanged, and the three shared keys replace
// any it already has. The next checkpoint, the lamp and the stream start inactive, so a test can
// tell from their switching on how far the task has come.
Json Scene(Json fields) {
    fields["nextCheckpoint"] = "@next";
    fields["actionButton"] = "@hud/ActionButton";
    fields["onItems"] = {"@lamp"};
    return Json::array({ItemCheckpointAt("wt", "Watering", fields), Inactive(Obj("next")),
                        At(Obj("close"), 0, 3, -3), Inactive(Obj("lamp")), At(Obj("can"), 2, 0.3f, 1),
                        Inactive(Obj("stream", {Comp("ParticleSystem")}))});
}

// Merges the close-up keys into a copy of the task's own fields. Tests that skip this helper run
// the same checkpoint without a close-up.
Json CloseUp(Json fields) {
    fields["pickOrDrop"] = true;
    fields["targetPoint"] = "@close";
    fields["cameraWait"] = 0.2;
    return fields;
}

// False both with the controls off and with sprint showing, so it tells the carrying state from
// either.
bool Walking(ItemRig& rig) { return rig.w.Active("joystick") && !rig.w.Active("sprint"); }

TEST(WateringTest, TheCloseUpPourHoldsTheCanThenPoursForTwoSecondsWithTheLoopingStream) {
    ItemRig rig(Scene(
        CloseUp({{"watering", true}, {"water", "@stream#ParticleSystem"}, {"waterSound", "water_stream"}})));
    Animator& player = rig.PlayerAnimator();
    rig.Enter();
    rig.Press();
    EXPECT_TRUE(player.GetBool("pickcan")) << "the can is in hand from the action on";
    EXPECT_FALSE(rig.w.Active("stream"));

    // A negative result ends the test here, because the checks below read the state at the very
    // moment the stream appears.
    ASSERT_GE(rig.Until([&] { return rig.w.Active("stream"); }), 0.0f);
    EXPECT_FALSE(player.GetBool("pickcan"));
    EXPECT_TRUE(player.GetBool("watering"));
    EXPECT_EQ(rig.LoopSource().clip.name, "water_stream");
    EXPECT_TRUE(rig.LoopSource().loop);

    // Timed from the frame the stream appeared, where the previous wait stopped.
    EXPECT_NEAR(rig.Until([&] { return !rig.w.Active("stream"); }), Watering::kPourSeconds, 2 * kFrame);
    EXPECT_TRUE(player.GetBool("pickcan"));
    EXPECT_FALSE(player.GetBool("watering"));
    // The stream and the pose are checked in the frame the pour ends; the sound gets one frame
    // more to be cleared.
    rig.w.Frames(1);
    EXPECT_TRUE(rig.LoopSource().clip.name.empty());
    EXPECT_FALSE(rig.LoopSource().loop);

    EXPECT_FALSE(rig.MapShown());
    // The frame run above has already used up part of the delay, so one frame is taken off the
    // expected wait.
    EXPECT_NEAR(rig.Until([&] { return rig.MapShown(); }), ItemCheckpoint::kShowMapDelay - kFrame,
                3 * kFrame);
    ASSERT_GE(rig.Until([&] { return rig.Active("next"); }), 0.0f);
    EXPECT_TRUE(Walking(rig)) << "the carrying player walks on, no sprint";
    EXPECT_TRUE(player.GetBool("pickcan")) << "and keeps the carrying pose";
}

TEST(WateringTest, OutsideTheCloseUpCarryingGivesTheJoystickBackAtTheListsEvenWhenKeptOff) {
    struct Case {
        const char* name;
        Json fields;
    };
    // Neither case goes through CloseUp, and the first one sets its own item_Pick.
    const Case cases[] = {
        {"can pick-up",
         {{"pickCan", true},
          {"item", "@can"},
          {"item_Pick", true},
          {"itemPositionPick", "@hand"},
          {"itemWait", 0.2}}},
        {"watering", {{"watering", true}, {"actionAnimation", "Watering"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json fields = c.fields;
        fields["playerControlsOff"] = true;
        ItemRig rig(Scene(fields));
        rig.Enter();
        rig.Press();
        EXPECT_FALSE(rig.w.Active("joystick"));
        ASSERT_GE(rig.Until([&] { return rig.w.Active("lamp"); }), 0.0f);
        // No frame runs between the lamp lighting and this check, so a joystick returned even one
        // step later would fail.
        EXPECT_TRUE(Walking(rig)) << "in the same step as the lists";
        // Waits on, so that a later step switching the controls off again would be noticed.
        rig.w.Seconds(2);
        EXPECT_TRUE(rig.Active("next"));
        EXPECT_TRUE(Walking(rig));
    }
}

TEST(WateringTest, TheCloseUpCanPickUpTakesTheCarryingPoseBeforeThePick) {
    ItemRig rig(Scene(
        CloseUp({{"pickCan", true}, {"item", "@can"}, {"itemPositionPick", "@hand"}, {"itemWait", 0.3}})));
    rig.Enter();
    rig.Press();
    EXPECT_FALSE(rig.PlayerAnimator().GetBool("pickcan")) << "outside the pour the flag waits for the camera";
    // The pick shows as the can becoming a child of the hand, so the pose is checked in the frame
    // that happens.
    ASSERT_GE(
        rig.Until([&] { return rig.w.Get("can").transform().parent() == &rig.w.Get("hand").transform(); }),
        0.0f);
    EXPECT_TRUE(rig.PlayerAnimator().GetBool("pickcan"));
    ASSERT_GE(rig.Until([&] { return rig.Active("next"); }), 0.0f);
    EXPECT_TRUE(Walking(rig));
}

TEST(WateringTest, InTheCloseUpKeptOffControlsStayAsTheyAre) {
    ItemRig rig(Scene(CloseUp({{"pickCan", true},
                               {"item", "@can"},
                               {"itemPositionPick", "@hand"},
                               {"itemWait", 0.2},
                               {"playerControlsOff", true}})));
    rig.Enter();
    rig.Press();
    ASSERT_GE(rig.Until([&] { return rig.Active("next"); }), 0.0f);
    // Two more seconds would reveal controls handed back late, after the next checkpoint is
    // already on.
    rig.w.Seconds(2);
    EXPECT_FALSE(rig.w.Active("joystick"));
    EXPECT_FALSE(rig.w.Active("sprint"));
}

TEST(PlantsTest, ASwitchedOnPlantGrowsAtOnceAndBloomsAfterASecondAndAHalf) {
    // Red 1 against the flower's own 0.3 makes the bloom visible in a single channel.
    const Json fresh = {{"color", {1, 0.2, 0.6, 1}}};
    Json plant = Inactive(
        Obj("plant", {Comp("Plants", {{"plantBase", "@stem"}, {"plant", "@flower"}, {"freshFlower", fresh}})},
            {Obj("stem", {{{"type", "Animator"},
                           {"enabled", false},
                           {"fields", {{"controller", "animation/Door.controller.json"}}}}}),
             Obj("flower",
                 {Comp("MeshRenderer",
                       {{"materials", {{{"color", {0.3, 0.5, 0.2, 1}}}, {{"color", {0, 0, 1, 1}}}}}})})}));
    TestWorld w;
    w.Load(Json::array({plant}));
    // Longer than the bloom delay, so a timer running while the plant is off would already have
    // turned the flower red at the check after switching on.
    w.Seconds(3);
    Animator& growth = *w.Get("stem").GetComponent<Animator>();
    MeshRenderer& flower = *w.Get("flower").GetComponent<MeshRenderer>();
    EXPECT_FALSE(growth.enabled()) << "nothing happens while the plant is off";

    w.Get("plant").SetActive(true);
    w.Frames(1);
    EXPECT_TRUE(growth.enabled());
    EXPECT_FLOAT_EQ(flower.materials[0].color.r, 0.3f);
    // With the frame above this stops just short of 1.5 s, and the next 0.2 s goes just past it.
    w.Seconds(1.4f);
    EXPECT_FLOAT_EQ(flower.materials[0].color.r, 0.3f);
    w.Seconds(0.2f);
    EXPECT_FLOAT_EQ(flower.materials[0].color.r, 1.0f);
    // Must hold before the second material is indexed. Its blue is 1, while the fresh colour has
    // 0.6, so an overwritten slot would show.
    ASSERT_EQ(flower.materials.size(), 2u);
    EXPECT_FLOAT_EQ(flower.materials[1].color.b, 1.0f) << "the other materials stay";
}

}  // namespace
}  // namespace mf::test
