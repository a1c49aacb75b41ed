// The slot machine: the game checkpoint hands the view to the machine and pulls the lever; the
// reels spin, settle on the drawn item, the jackpot shows and the level ends.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "../tasks/ItemTaskRig.h"
#include "minigames/SlotMachine.h"
#include "platform/Random.h"
#include "platform/Transform.h"

namespace mf::test {
namespace {

constexpr float kFrame = Clock::kFixedDeltaTime;
constexpr float kSpin = 2.0f;

Json Rotated(Json object, float x, float y, float z) {
    object["rotation"] = {x, y, z};
    return object;
}

// Item k of reel r sits at k * 90 degrees about the reel's axis; items entries per reel.
Json Machine(int items) {
    // The ids are made of reel and item, so stop23 is item 3 of reel 2, and ReelOffItem builds the
    // same name to find it.
    Json stops = Json::array();
    Json lists[3] = {Json::array(), Json::array(), Json::array()};
    for (int r = 1; r <= 3; ++r)
        for (int k = 0; k < items; ++k) {
            const std::string id = "stop" + std::to_string(r) + std::to_string(k);
            // The extra 45 degrees keeps the stops off the unrotated position: item 0 lies at 45
            // and item 2 at 225. A reel that never turned would therefore not pass as settled.
            stops.push_back(Rotated(Obj(id), k * 90.0f + 45.0f, 270, 0));
            lists[r - 1].push_back("@" + id);
        }
    Json fields = {{"gameCamera", "@machineCamera#Camera"},
                   {"jackpot", "@jackpot#Text"},
                   {"jackpotParticle", "@burst#ParticleSystem"},
                   {"wow", "cheer"},
                   {"bot", "@bot"},
                   {"lever", "@lever"},
                   {"resetPosition", "@leverUp"},
                   {"leverPosition", "@leverDown"},
                   {"rotationTime", kSpin},
                   {"rotator1", "@reel1"},
                   {"speed1", 700},
                   {"decelerationSpeed1", 100},
                   {"resetrotator1", "@reset1"},
                   {"rotator1Position", lists[0]},
                   {"rotator2", "@reel2"},
                   {"speed2", 650},
                   {"decelerationSpeed2", 400},
                   {"resetrotator2", "@reset2"},
                   {"rotator2Position", lists[1]},
                   {"rotator3", "@reel3"},
                   {"speed3", 600},
                   {"decelerationSpeed3", 50},
                   {"resetrotator3", "@reset3"},
                   {"rotator3Position", lists[2]}};
    // The lever's lower position is turned 60 degrees about x from its rest; the first test
    // measures the lever against that angle.
    Json children =
        Json::array({Obj("reel1"), Obj("reel2"), Obj("reel3"), Obj("reset1"), Obj("reset2"), Obj("reset3"),
                     Obj("lever"), Obj("leverUp"), Rotated(Obj("leverDown"), 60, 0, 0),
                     Inactive(Obj("machineCamera", {Comp("Camera")})),
                     Inactive(Obj("jackpot", {Comp("RectTransform"), Comp("Text")})),
                     Inactive(Obj("burst", {Comp("ParticleSystem")})), Inactive(Obj("bot"))});
    for (auto& s : stops) children.push_back(s);
    return Obj("machine", {Comp("SlotMachine", fields)}, children);
}

// The checkpoint is always a game checkpoint, but the reference to a machine is left out on
// request, to test a start with nothing to play.
Json Scene(Json roots, bool withMachine = true) {
    Json fields = {{"game", true}, {"actionButton", "@hud/ActionButton"}};
    if (withMachine) fields["slotMachine"] = "@machine";
    roots.push_back(ItemCheckpointAt("start", "CheckpointManager", fields));
    return roots;
}

// Multiplying by the inverse gives the rotation that leads from b to a, and its angle is the
// distance. A lever at 60 degrees against the identity gives 60. The product is normalised because
// the angle is only defined for a unit quaternion.
float DegreesBetween(const glm::quat& a, const glm::quat& b) {
    return glm::degrees(glm::angle(glm::normalize(a * glm::inverse(b))));
}

struct SlotRig : ItemRig {
    explicit SlotRig(Json roots, bool withMachine = true) : ItemRig(Scene(std::move(roots), withMachine)) {}
    SlotMachine& Machine() { return w.Get<SlotMachine>("machine"); }
    // The player walks in and presses the action button; the seconds until the level ends.
    float PlayToTheEnd() {
        Enter();
        Press();
        // Callers check that the result is not negative before they look at where the reels
        // stopped.
        return Until([&] { return finisher->calls > 0; }, 30.0f);
    }
    float ReelOffItem(int reel, int item) {
        const std::string r = std::to_string(reel);
        return DegreesBetween(w.Get("reel" + r).transform().rotation(),
                              w.Get("stop" + r + std::to_string(item)).transform().rotation());
    }
};

TEST(SlotMachineTest, TheStartHandsTheViewToTheMachineThenTheLeverSpinsTheReelsOntoTheDrawnItem) {
    SlotRig rig(Json::array({Machine(4)}));
    rig.Enter();
    rig.Press();
    EXPECT_FALSE(rig.MapShown());
    EXPECT_FALSE(rig.w.Active("model")) << "the player model is off while the machine plays";
    EXPECT_FALSE(rig.w.Active("camera"));
    EXPECT_TRUE(rig.w.Active("machineCamera"));
    EXPECT_FALSE(rig.ButtonShown());
    // The view changes hands at once, but the lever waits a second longer.
    EXPECT_FALSE(rig.Machine().Pulled());
    EXPECT_NEAR(rig.Until([&] { return rig.Machine().Pulled(); }), 1.0f, 2 * kFrame);
    EXPECT_TRUE(rig.Gone("start"));

    const glm::quat before = rig.w.Get("reel1").transform().rotation();
    // Stops a tenth of a second before the lever's time is up, the last moment at which the reels
    // must still stand.
    rig.w.Seconds(SlotMachine::kLeverSeconds - 0.1f);
    EXPECT_LT(DegreesBetween(before, rig.w.Get("reel1").transform().rotation()), 0.01f)
        << "the reels wait for the lever to come down";
    EXPECT_NEAR(DegreesBetween(rig.w.Get("lever").transform().rotation(), glm::quat(1, 0, 0, 0)), 60.0f,
                1.0f);
    // This leads to 0.4 s past the end of the lever's movement: 0.5 less the 0.1 left over above.
    rig.w.Seconds(0.5f);
    EXPECT_GT(DegreesBetween(before, rig.w.Get("reel1").transform().rotation()), 1.0f);

    const float end = rig.Until([&] { return rig.w.Active("jackpot"); });
    // The 0.4 s of spinning already watched is taken off the full spin and settling time.
    EXPECT_NEAR(end, kSpin + SlotMachine::kSettleSeconds - 0.4f, 4 * kFrame);
    EXPECT_FALSE(rig.w.Active("burst"));
    EXPECT_NEAR(rig.Until([&] { return rig.w.Active("burst"); }), SlotMachine::kParticleDelay, 2 * kFrame);
    EXPECT_EQ(rig.finisher->calls, 0);
    // Measured from the burst, as each wait begins where the one before it ended.
    EXPECT_NEAR(rig.Until([&] { return rig.finisher->calls > 0; }), SlotMachine::kEndDelay, 2 * kFrame);
    EXPECT_FALSE(rig.w.Active("machineCamera"));
    EXPECT_TRUE(rig.w.Active("bot"));
    EXPECT_LT(DegreesBetween(rig.w.Get("lever").transform().rotation(), glm::quat(1, 0, 0, 0)), 0.5f)
        << "the lever is back at rest";
    // Time for a second finish to show up, if there were one.
    rig.w.Seconds(3);
    EXPECT_EQ(rig.finisher->calls, 1);
    EXPECT_FALSE(rig.warnings.Contains("SlotMachine"));
    EXPECT_FALSE(rig.warnings.Contains("CheckpointManager"));
}

TEST(SlotMachineTest, EveryDrawLeavesAllThreeReelsOnTheDrawnItem) {
    bool seen[SlotMachine::kItems] = {};
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        // Seeded before the machine is built, so nothing it draws at its start escapes the seed.
        Random::Global().Seed(seed);
        SlotRig rig(Json::array({Machine(4)}));
        const auto& angles = rig.Machine().startRotation;
        ASSERT_EQ(angles.size(), 3u);
        EXPECT_NE(angles[0], angles[1]);
        EXPECT_NE(angles[1], angles[2]);
        // The third comparison is needed: two neighbours can differ while the outer pair is equal.
        EXPECT_NE(angles[0], angles[2]);
        ASSERT_GE(rig.PlayToTheEnd(), 0.0f);
        const int item = rig.Machine().itemNumber;
        ASSERT_GE(item, 0);
        ASSERT_LT(item, SlotMachine::kItems);
        seen[item] = true;
        // The permitted error grows from reel to reel, from 0.1 over 0.5 to 5 degrees, still far
        // below the 90 degrees between items, so a neighbouring item can't pass.
        EXPECT_LT(rig.ReelOffItem(1, item), 0.1f);
        EXPECT_LT(rig.ReelOffItem(2, item), 0.5f);
        EXPECT_LT(rig.ReelOffItem(3, item), 5.0f) << "the last reel may still be a few degrees off";
    }
    // The generator is shared by the whole process; it is seeded again so later tests don't depend
    // on the last seed used here.
    Random::Global().Seed(1);
    int kinds = 0;
    for (bool s : seen) kinds += s;
    EXPECT_GE(kinds, 2) << "the draws land on different items";
}

TEST(SlotMachineTest, AShortRotationListIsReportedAndTheDrawStaysInsideIt) {
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(seed);
        Random::Global().Seed(seed);
        // Two stops per reel leave 0 and 1 as the only usable items.
        SlotRig rig(Json::array({Machine(2)}));
        EXPECT_TRUE(rig.warnings.Contains("SlotMachine", "2 item rotations")) << "reported at load";
        ASSERT_GE(rig.PlayToTheEnd(), 0.0f);
        const int item = rig.Machine().itemNumber;
        ASSERT_GE(item, 0);
        ASSERT_LT(item, 2);
        EXPECT_LT(rig.ReelOffItem(3, item), 5.0f);
    }
    Random::Global().Seed(1);
}

TEST(SlotMachineTest, AGameCheckpointWithoutAMachineReportsItAndEndsTheLevelWithTheViewOn) {
    SlotRig rig(Json::array(), false);
    rig.Enter();
    rig.Press();
    // Checked straight after the press: with no machine the level ends without any wait.
    EXPECT_EQ(rig.finisher->calls, 1);
    EXPECT_FALSE(rig.warnings.lines.empty());
    EXPECT_TRUE(rig.w.Active("camera"));
    EXPECT_TRUE(rig.w.Active("model"));
}

TEST(SlotMachineTest, ASecondPullWhileTheReelsTurnChangesNothing) {
    struct Run {
        int item;
        double end;
        int finishes;
    };
    // One world at a time: each run plays in its own.
    auto play = [](bool pullAgain) {
        // Both runs use the same seed, so the second pull is the only difference between them.
        Random::Global().Seed(3);
        SlotRig rig(Json::array({Machine(4)}));
        rig.Enter();
        rig.Press();
        // The lambda returns a value, so only EXPECT can be used here: a failed ASSERT does a
        // plain return, which would not compile.
        EXPECT_GE(rig.Until([&] { return rig.Machine().Pulled(); }), 0.0f);
        rig.w.Seconds(2.0f);
        if (pullAgain) rig.Machine().LeverMove();
        EXPECT_GE(rig.Until([&] { return rig.finisher->calls > 0; }, 30.0f), 0.0f);
        // The end time is taken before the extra seconds, while the finishes are counted after
        // them, so a late second finish would be seen.
        const double end = rig.w.engine.clock().time;
        rig.w.Seconds(3.0f);
        return Run{rig.Machine().itemNumber, end, rig.finisher->calls};
    };
    const Run once = play(false);
    const Run twice = play(true);
    Random::Global().Seed(1);
    EXPECT_EQ(twice.item, once.item);
    EXPECT_NEAR(twice.end, once.end, kFrame);
    EXPECT_EQ(twice.finishes, 1);
}

TEST(SlotMachineTest, PauseFreezesTheReels) {
    SlotRig rig(Json::array({Machine(4)}));
    rig.Enter();
    rig.Press();
    // One second to the pull, then the lever's time, then half a second into the two-second spin,
    // so the reels are turning when time stops.
    rig.w.Seconds(1.0f + SlotMachine::kLeverSeconds + 0.5f);
    Time::SetTimeScale(0.0f);
    const glm::quat held = rig.w.Get("reel2").transform().rotation();
    const float spun = rig.Machine().rotatedTime;
    rig.w.Seconds(3.0f);
    EXPECT_LT(DegreesBetween(held, rig.w.Get("reel2").transform().rotation()), 0.001f);
    EXPECT_FLOAT_EQ(rig.Machine().rotatedTime, spun);
    // The time scale is global, so it has to go back to 1 for the reels to move again and for the
    // tests that follow.
    Time::SetTimeScale(1.0f);
    rig.w.Seconds(0.5f);
    EXPECT_GT(rig.Machine().rotatedTime, spun);
}

}  // namespace
}  // namespace mf::test
