// Exam cheating: the held button walks the player to the desk where the statement types out,
// the walk back to the seat ends the task, watchers send the player back to start over.
#include <gtest/gtest.h>

#include "ExamRoom.h"
#include "characters/PlayerMove.h"
#include "minigames/CheatTarget.h"

namespace mf::test {
namespace {

// Plays attempts at the exam checkpoint in an ExamRig and checks what they leave behind. A typical
// test sits the player down, holds the button and polls with Until for the next state: at the
// desk, typed out, back on the seat. The task's object is gone once it has handed over, so a null
// Task() is the sign of the hand-over. An attempt that is let go or caught must end on the seat
// instead, with the button offered again. Each test builds its own rig, so no scene objects carry
// over between them.
constexpr float kFrame = Clock::kFixedDeltaTime;
const std::string kStatement = "Q3 is B, Q4 is 12";

// Fields in extra replace the defaults of the same name, so a test states only what differs from a
// plain cheat with a successor.
Json Task(Json extra = Json::object()) {
    Json fields = {{"nextCheckpoint", "@next"}, {"cheatStatement", kStatement}, {"playerControlsOff", true}};
    for (auto& [k, v] : extra.items()) fields[k] = v;
    return fields;
}

// One interval per character, the last one included: the 17 characters of kStatement take 17 *
// kLetterSeconds.
float TypingSeconds() { return kStatement.size() * CheatTarget::kLetterSeconds; }

TEST(CheatingTest, HeldThroughTheWholeStatementTheCheatSucceedsAndTheReturnToTheSeatHandsOver) {
    struct Case {
        const char* name;
        bool next;
    };
    for (const Case c : {Case{"with a next checkpoint", true}, Case{"as the level's last task", false}}) {
        SCOPED_TRACE(c.name);
        Json fields = Task();
        // Without a successor there is nothing to switch on, so the hand-over has to reach the
        // level's finisher instead.
        if (!c.next) fields.erase("nextCheckpoint");
        ExamRig rig(fields);
        rig.SitDown();
        ASSERT_TRUE(rig.Task());
        EXPECT_TRUE(rig.OnSeat());
        EXPECT_TRUE(rig.ButtonShown());
        EXPECT_TRUE(rig.w.Active("hint"));
        EXPECT_FALSE(rig.w.Active("status"));
        EXPECT_FALSE(rig.w.Active("joystick"));
        EXPECT_FALSE(rig.PlayerHas<PlayerMove>()) << "the task drives the player, not its own mover";
        EXPECT_FALSE(rig.PlayerHas<NavMeshObstacle>());

        rig.Hold();
        EXPECT_TRUE(rig.Model().GetBool("stand"));
        EXPECT_FALSE(rig.w.Active("hint"));
        rig.w.Frames(2);
        EXPECT_TRUE(rig.Model().GetBool("walk"));
        // Until gives -1 when the time limit passes, so "at least 0" means the state was reached
        // at all.
        ASSERT_GE(rig.Until([&] { return rig.Task()->cheating; }), 0.0f);
        EXPECT_TRUE(rig.AtDesk());
        EXPECT_TRUE(rig.Model().GetBool("idle"));
        EXPECT_FALSE(rig.Model().GetBool("walk")) << "at the desk the player stops walking";
        EXPECT_TRUE(rig.w.Active("status"));
        EXPECT_EQ(rig.Statement(), kStatement.substr(0, 1)) << "the first letter at once";

        // The first letter already stands, yet all 17 intervals are still to run, because the last
        // letter must be held for its own interval too. Two frames of slack cover the frame on
        // which each change is noticed.
        EXPECT_NEAR(rig.Until([&] { return rig.Task()->endCheating; }), TypingSeconds() - kFrame, 2 * kFrame);
        rig.w.Frames(1);
        EXPECT_FALSE(rig.ButtonShown());
        EXPECT_FALSE(rig.w.Active("status"));
        EXPECT_TRUE(rig.AtDesk()) << "the done animation plays at the desk first";
        // Stops a tenth of a second before the pause is over, so a walk back that starts too early
        // is caught here.
        rig.w.Seconds(Cheating::kSuccessPause - 0.1f);
        EXPECT_TRUE(rig.AtDesk());
        ASSERT_GE(rig.Until([&] { return rig.Task() == nullptr; }), 0.0f);
        EXPECT_TRUE(rig.OnSeat());
        EXPECT_FALSE(rig.w.Active("seat"));
        EXPECT_FALSE(rig.w.Active("desk"));
        EXPECT_EQ(rig.w.Active("next"), c.next);
        EXPECT_EQ(rig.finisher->calls, c.next ? 0 : 1);
        EXPECT_TRUE(rig.PlayerHas<PlayerMove>()) << "the player's own driving is back at the hand-over";
        EXPECT_TRUE(rig.PlayerHas<NavMeshObstacle>());
        EXPECT_FALSE(rig.PlayerHas<NavMeshAgent>());
        EXPECT_FALSE(rig.w.Active("joystick")) << "the controls stay off for the next task";
        // Waits on after the hand-over, so that a second call of the finisher would show up in the
        // count.
        rig.w.Seconds(2);
        EXPECT_EQ(rig.finisher->calls, c.next ? 0 : 1);
    }
}

TEST(CheatingTest, LettingGoDuringTheLastLetterLosesTheAttemptAndTheSeatOffersTheButtonAgain) {
    ExamRig rig(Task());
    rig.SitDown();
    rig.Hold();
    // The whole text is visible here, but the last letter's interval is still running, so the
    // attempt isn't won yet.
    ASSERT_GE(rig.Until([&] { return rig.Statement() == kStatement; }), 0.0f);
    rig.Release();
    rig.w.Frames(3);
    EXPECT_FALSE(rig.Task()->endCheating);
    ASSERT_GE(rig.Until([&] { return rig.OnSeat() && rig.ButtonShown(); }), 0.0f);
    // Gives a success left over from the broken attempt time to show itself before the checks that
    // nothing was handed over.
    rig.w.Seconds(2);
    EXPECT_TRUE(rig.Task());
    EXPECT_FALSE(rig.w.Active("next"));
    EXPECT_EQ(rig.Statement(), "");

    rig.Hold();
    ASSERT_GE(rig.Until([&] { return rig.Task() == nullptr; }), 0.0f) << "a second attempt still succeeds";
    EXPECT_TRUE(rig.w.Active("next"));
}

TEST(CheatingTest, ACatchAtTheDeskStopsTheTypingAndTheNextAttemptTypesFromTheStart) {
    ExamRig rig(Task());
    rig.SitDown();
    rig.Hold();
    ASSERT_GE(rig.Until([&] { return rig.Statement().size() >= 5; }), 0.0f);
    // The watcher's volume lies over the desk, where the player is standing, so switching it on is
    // the catch.
    rig.w.Get("watcher").SetActive(true);
    rig.w.Frames(3);
    EXPECT_FALSE(rig.Task()->pressed);
    EXPECT_FALSE(rig.ButtonShown());
    const std::string stopped = rig.Statement();
    rig.w.Frames(5);
    // The text may stay as it was or be cleared on the way back; it just must not grow.
    EXPECT_LE(rig.Statement().size(), stopped.size()) << "the typing stopped";
    rig.w.Get("watcher").SetActive(false);
    ASSERT_GE(rig.Until([&] { return rig.OnSeat() && rig.ButtonShown(); }), 0.0f);
    EXPECT_EQ(rig.Statement(), "");
    EXPECT_FALSE(rig.Task()->endCheating);

    // The catch ended the press inside the task while the button was never let go, so the release
    // comes first and the next Hold is a fresh press.
    rig.Release();
    rig.Hold();
    ASSERT_GE(rig.Until([&] { return rig.Task()->cheating; }), 0.0f);
    EXPECT_EQ(rig.Statement(), kStatement.substr(0, 1));
    ASSERT_GE(rig.Until([&] { return rig.Task() == nullptr; }), 0.0f);
}

TEST(CheatingTest, ACatchWhileSeatedLeavesTheButtonOfferedOnTheSeat) {
    ExamRig rig(Task());
    rig.SitDown();
    // Brings the watcher from the desk to the seat before it is switched on, so it catches a
    // player who hasn't left.
    rig.w.Move("watcher", 0, 0, 0);
    rig.w.Get("watcher").SetActive(true);
    rig.w.Frames(5);
    EXPECT_TRUE(rig.OnSeat());
    EXPECT_TRUE(rig.ButtonShown()) << "no new seat entry is coming to bring it back";
    rig.w.Get("watcher").SetActive(false);
    rig.w.Frames(2);
    rig.Hold();
    ASSERT_GE(rig.Until([&] { return rig.Task() == nullptr; }), 0.0f);
}

TEST(CheatingTest, WatchersSeeNothingBeforeTheTaskStarts) {
    ExamRig rig(Task());
    // This is where the player stands at the start. SitDown isn't called, so the overlap happens
    // before the task has begun.
    rig.w.Move("watcher", 0, 0, -6);
    rig.w.Get("watcher").SetActive(true);
    rig.w.Frames(5);
    EXPECT_FALSE(rig.Task()->pressed);
    EXPECT_FALSE(rig.w.Active("panel"));
    EXPECT_TRUE(rig.PlayerHas<PlayerMove>());
}

TEST(CheatingTest, WithoutTheCheatTheCheckpointAppliesItsListsAndHandsOverAtOnce) {
    // The panel is in both lists: left on at the end, it would mean that the closing list wasn't
    // applied after the opening one.
    ExamRig rig(Task({{"cheat", false}, {"EnableSt", {"@panel"}}, {"DisableEnd", {"@panel"}}}));
    rig.SitDown();
    EXPECT_EQ(rig.Task(), nullptr);
    EXPECT_TRUE(rig.w.Active("next"));
    EXPECT_FALSE(rig.ButtonShown());
    EXPECT_FALSE(rig.w.Active("panel"));
}

TEST(CheatingTest, AnAgentThatStopsShortOfTheVolumesIsReportedAndStillReachesThem) {
    ExamRig rig(Task());
    NavMeshAgent& agent = rig.w.Get("player").AddComponent<NavMeshAgent>();
    // Stopping 1.5 m short of the desk at x = 4 would leave the player at 2.5, while the desk's
    // volume begins at 3.5. The agent is added before SitDown so that the task meets this setting.
    agent.stoppingDistance = 1.5f;
    agent.SetEnabled(false);
    rig.SitDown();
    rig.Hold();
    // Half the width of a target volume is 0.5 m, so a smaller distance brings the player inside
    // it.
    EXPECT_LT(agent.stoppingDistance, 0.5f);
    bool reported = false;
    for (const auto& line : rig.w.log) reported |= line.find("stops") != std::string::npos;
    EXPECT_TRUE(reported);
    ASSERT_GE(rig.Until([&] { return rig.Task() == nullptr; }), 0.0f);
}

TEST(CheatingTest, ThePauseBlocksTheCheatButton) {
    ExamRig rig(Task());
    rig.SitDown();
    rig.w.Get("pauseBox").SetActive(true);
    // Hold calls the button's listeners directly, so the pause has to be respected by the task
    // itself and not by the interface's hit test.
    rig.Hold();
    rig.w.Seconds(1);
    EXPECT_FALSE(rig.Task()->pressed);
    EXPECT_TRUE(rig.OnSeat());
    rig.Release();
    rig.w.Get("pauseBox").SetActive(false);
    rig.Hold();
    EXPECT_TRUE(rig.Task()->pressed);
}

}  // namespace
}  // namespace mf::test
