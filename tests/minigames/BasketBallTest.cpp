// Basketball: the checkpoint opens the set, the ball is thrown on a real rigid body along the
// frozen aim, the hoop and miss volumes judge each throw, five goals finish the level.
#include <gtest/gtest.h>

#include "BasketBallCourt.h"
#include "minigames/LineController.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Rigidbody.h"

namespace mf::test {
namespace {

// The fixed step of the clock. Time checks allow two or three of these, since a change can only be
// seen on a frame boundary.
constexpr float kFrame = Clock::kFixedDeltaTime;

// Frames until the hoop or the miss picture shows; the seconds it took or -1.
float UntilJudged(CourtRig& rig, float limit = 12.0f) {
    // Either picture ends the wait, so a caller that cares which one it was has to check it
    // afterwards.
    return rig.Until([&] { return rig.w.Active("goalPicture") || rig.w.Active("missPicture"); }, limit);
}

TEST(BasketBallTest, TheCheckpointPlacesThePlayerAndTheSetFadesInWithTheAimRunning) {
    CourtRig rig;
    // Enter() and not Begin(), which would wait for the throw button and skip past the state at
    // the moment of entry.
    rig.Enter();
    EXPECT_TRUE(rig.Gone("bb"));
    EXPECT_TRUE(rig.w.Active("court"));
    EXPECT_FALSE(rig.Controls());
    EXPECT_FALSE(rig.MapShown());
    // The x of the "spot" object, which the checkpoint names as its position setter.
    EXPECT_NEAR(rig.w.Get("player").transform().position().x, 0.8f, 1e-4f);
    EXPECT_FALSE(rig.ThrowShown());
    EXPECT_NEAR(rig.Until([&] { return rig.ThrowShown(); }), BasketBallThrow::kFadeInSeconds, 3 * kFrame);
    EXPECT_TRUE(rig.w.Get("ball").GetComponent<MeshRenderer>()->enabled());
    EXPECT_TRUE(rig.w.Get("aim").GetComponent<Animator>()->enabled());
    EXPECT_TRUE(rig.PlayerAnimator().GetBool("basketball"));
    EXPECT_TRUE(rig.w.Active("scoreBoard"));
    EXPECT_EQ(rig.Score(), "0 / 5");
    // The line's points are read one frame after the button shows, so that the line has been
    // updated with the set running.
    rig.w.Frames(1);
    const auto line = rig.w.Get("aimLine").GetComponent<LineRenderer>()->WorldPositions();
    ASSERT_EQ(line.size(), 3u);
    EXPECT_NEAR(line[2].z, kHoopZ, 1e-4f) << "the aim line runs through the points";
}

TEST(BasketBallTest, AGoalFliesOnARealArcCountsOneAndBringsTheNextBall) {
    CourtRig rig;
    ASSERT_TRUE(rig.Begin());
    rig.Throw();
    EXPECT_FALSE(rig.ThrowShown());
    EXPECT_FALSE(rig.w.Active("playCamera"));
    // With two cameras in the list the test accepts either one.
    EXPECT_TRUE(rig.w.Active("ballCamera1") || rig.w.Active("ballCamera2"));
    EXPECT_FALSE(rig.w.Get("aim").GetComponent<Animator>()->enabled()) << "the aim is frozen";
    EXPECT_FALSE(rig.w.Get("aimLine").GetComponent<LineRenderer>()->enabled());
    // Stops two frames short of the delay, when the ball must still be at its spot although the
    // cameras have already changed.
    rig.w.Seconds(BasketBallThrow::kThrowDelay - 2 * kFrame);
    EXPECT_NEAR(rig.w.Get("ball").transform().position().z, 0.0f, 1e-4f) << "the ball waits half a second";

    float peak = 0.0f;
    const float judged = rig.Until([&] {
        // The height is sampled inside the condition because the top of the arc is long past when
        // the wait ends.
        peak = std::max(peak, rig.w.Get("ball").transform().position().y);
        return rig.w.Active("goalPicture") || rig.w.Active("missPicture");
    });
    ASSERT_GE(judged, 0.0f);
    EXPECT_TRUE(rig.w.Active("goalPicture"));
    EXPECT_GT(peak, kHoopY + 0.3f) << "the ball rises above the rim and drops in";
    // The text is compared exactly: a counted score has two spaces before the slash, the starting
    // "0 / 5" has one.
    EXPECT_EQ(rig.Score(), "1  / 5");
    EXPECT_FALSE(rig.w.Active("hoop"));
    EXPECT_FALSE(rig.w.Active("miss")) << "one throw cannot also count as a miss";

    // Timed from the judgement, as the wait above ended on the frame that showed the picture.
    EXPECT_NEAR(rig.Until([&] { return rig.ThrowShown(); }), WinOrLose::kNextBallDelay, 2 * kFrame);
    EXPECT_TRUE(rig.w.Active("playCamera"));
    EXPECT_FALSE(rig.w.Active("ballCamera1") || rig.w.Active("ballCamera2"));
    EXPECT_FALSE(rig.w.Active("goalPicture"));
    EXPECT_TRUE(rig.w.Active("hoop")) << "the volumes come back with the ball";
    EXPECT_TRUE(rig.w.Active("miss"));
    EXPECT_NEAR(glm::length(rig.w.Get("ball").transform().position() - glm::vec3(0, 1.5f, 0)), 0.0f, 1e-4f);
    // Kinematic again, or the ball would fall from its spot before the next throw.
    EXPECT_TRUE(rig.w.Get("ball").GetComponent<Rigidbody>()->isKinematic);
    EXPECT_EQ(rig.finisher->calls, 0);
}

TEST(BasketBallTest, AThrowTheMomentTheNextBallIsBackIsJudged) {
    CourtRig rig;
    ASSERT_TRUE(rig.Begin());
    rig.Throw();
    ASSERT_GE(UntilJudged(rig), 0.0f);
    ASSERT_GE(rig.Until([&] { return rig.ThrowShown(); }), 0.0f);
    // No frame passes between the button's return and this tap, so the volumes must already be
    // active again. If they came back later than the button, this shot could go uncounted and the
    // score would stay at 1.
    rig.Throw();
    ASSERT_GE(UntilJudged(rig), 0.0f);
    EXPECT_EQ(rig.Score(), "2  / 5");
}

TEST(BasketBallTest, AThrowThatNoVolumeTakesCountsAsAMissAndTheGameGoesOn) {
    struct Case {
        const char* name;
        bool floor;
    };
    for (const Case c : {Case{"the ball lands behind the player and rolls to rest", true},
                         Case{"the ball falls past the court", false}}) {
        SCOPED_TRACE(c.name);
        // The negative force sends the ball away from the hoop, where neither volume reaches: the
        // miss volume begins at z = 1. With the floor it comes to rest, without it it keeps
        // falling, and both have to end as a miss.
        CourtRig rig(Json::array({"@ballCamera1"}), -6.0f, 2.0f);
        rig.w.Get("floor").SetActive(c.floor);
        ASSERT_TRUE(rig.Begin());
        rig.Throw();
        const float judged = UntilJudged(rig);
        ASSERT_GE(judged, 0.0f);
        // Counted from the tap: the delay before the ball leaves, then the time the throw is given
        // to reach a volume, then two frames of slack.
        EXPECT_LE(judged, BasketBallThrow::kThrowDelay + BasketBallThrow::kMissSeconds + 2 * kFrame);
        EXPECT_TRUE(rig.w.Active("missPicture"));
        EXPECT_EQ(rig.Score(), "0 / 5");
        ASSERT_GE(rig.Until([&] { return rig.ThrowShown(); }), 0.0f);
        EXPECT_TRUE(rig.w.Active("hoop"));
        EXPECT_TRUE(rig.w.Active("playCamera"));
    }
}

TEST(BasketBallTest, AShortThrowLandsInTheMissVolume) {
    CourtRig rig(Json::array({"@ballCamera1"}), 6.0f, 2.0f);
    ASSERT_TRUE(rig.Begin());
    rig.Throw();
    // A timeout's -1 would also be less than this limit; the picture check that follows rules it
    // out.
    EXPECT_LT(UntilJudged(rig), BasketBallThrow::kThrowDelay + 2.0f) << "judged by the volume, not the watch";
    EXPECT_TRUE(rig.w.Active("missPicture"));
    EXPECT_FALSE(rig.w.Active("goalPicture"));
}

TEST(BasketBallTest, TheFifthGoalFinishesOnceWhileTheLastBallLiesInTheMissVolume) {
    CourtRig rig;
    ASSERT_TRUE(rig.Begin());
    for (int goal = 1; goal <= 5; ++goal) {
        SCOPED_TRACE(goal);
        // On the first pass the button is already there and this returns at once; later it waits
        // out the next-ball delay.
        ASSERT_GE(rig.Until([&] { return rig.ThrowShown(); }), 0.0f);
        rig.Throw();
        ASSERT_GE(UntilJudged(rig), 0.0f);
        EXPECT_TRUE(rig.w.Active("goalPicture"));
    }
    EXPECT_EQ(rig.Score(), "5  / 5");
    // The pose flag drops with the fifth goal itself, while the finish comes only after the delay
    // checked next.
    EXPECT_FALSE(rig.PlayerAnimator().GetBool("basketball"));
    EXPECT_NEAR(rig.Until([&] { return rig.finisher->calls > 0; }), WinOrLose::kNextBallDelay, 2 * kFrame);
    EXPECT_TRUE(rig.w.Active("victory"));
    EXPECT_TRUE(rig.w.Active("confetti"));
    EXPECT_FALSE(rig.w.Active("ballCamera1") || rig.w.Active("ballCamera2"));
    // Long enough for the last ball to drop to the floor, through the space of the miss volume.
    // Were that volume still active, a miss picture, a new ball or a second finish could follow,
    // and the checks below would show it.
    rig.w.Seconds(8.0f);
    EXPECT_LT(rig.w.Get("ball").transform().position().y, 1.0f) << "the last ball lies on the court";
    EXPECT_FALSE(rig.ThrowShown());
    EXPECT_FALSE(rig.w.Active("hoop"));
    EXPECT_FALSE(rig.w.Active("miss"));
    EXPECT_FALSE(rig.w.Active("playCamera")) << "the success camera keeps the view";
    EXPECT_FALSE(rig.w.Active("missPicture"));
    EXPECT_EQ(rig.Score(), "5  / 5");
    EXPECT_EQ(rig.finisher->calls, 1);
}

TEST(BasketBallTest, OneBallCameraFollowsEveryShotAndNoneKeepsThePlayerCamera) {
    {
        CourtRig rig(Json::array({"@ballCamera2"}));
        ASSERT_TRUE(rig.Begin());
        for (int shot = 0; shot < 3; ++shot) {
            ASSERT_GE(rig.Until([&] { return rig.ThrowShown(); }), 0.0f);
            rig.Throw();
            EXPECT_TRUE(rig.w.Active("ballCamera2"));
            EXPECT_FALSE(rig.w.Active("playCamera"));
            // With one camera in the list, 0 is the one valid index, so it must not move on
            // between shots.
            EXPECT_EQ(rig.Ball().ballCameraNo, 0);
            ASSERT_GE(UntilJudged(rig), 0.0f);
        }
    }
    // With an empty list there is nothing to switch to, so the player's camera stays on through
    // the throw and the next ball.
    CourtRig rig(Json::array());
    ASSERT_TRUE(rig.Begin());
    rig.Throw();
    EXPECT_TRUE(rig.w.Active("playCamera"));
    ASSERT_GE(UntilJudged(rig), 0.0f);
    EXPECT_EQ(rig.Score(), "1  / 5");
    ASSERT_GE(rig.Until([&] { return rig.ThrowShown(); }), 0.0f);
    EXPECT_TRUE(rig.w.Active("playCamera"));
}

TEST(BasketBallTest, ThePauseBlocksTheThrowButton) {
    CourtRig rig;
    ASSERT_TRUE(rig.Begin());
    Time::SetTimeScale(0.0f);
    // Invokes the click handler directly, so it is the handler that has to refuse the throw while
    // time stands still.
    rig.w.Get<Button>("throw").onClick.Invoke();
    rig.w.Frames(3);
    // The time scale is global; left at 0 it would stop the clock for the tests that run after
    // this one.
    Time::SetTimeScale(1.0f);
    EXPECT_TRUE(rig.ThrowShown());
    EXPECT_TRUE(rig.w.Get("ball").GetComponent<Rigidbody>()->isKinematic);
    // Longer than the half second before a throw, so a throw merely held back by the pause would
    // have moved the ball by now.
    rig.w.Seconds(2.0f);
    EXPECT_NEAR(rig.w.Get("ball").transform().position().z, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace mf::test
