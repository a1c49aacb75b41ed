// The teacher's points: patrol watch counts the teacher's passes (warning at the 4th, the stop
// with the look-around and radar at the 6th, then round again); arrival swaps the character
// walked by the held button for a seated one; the player crossing either changes nothing.
#include "../tasks/TriggerBody.h"
#include "WalkerWorld.h"
#include "characters/AI_Bot_Manual.h"
#include "characters/Patrol.h"
#include "characters/Teacher.h"

namespace mf::test {
namespace {

// A watch point at the origin, 1 wide along x and 6 deep along z, with the teacher patrolling
// between x = -5 and x = 5, so that each leg crosses the box once. The argument adds fields to the
// Teacher component, such as lists of objects to switch on and off.
struct Watch : TestWorld {
    explicit Watch(const Json& lists = Json::object()) {
        Json fields = {{"teacher", true},
                       {"position", "@pose"},
                       {"actionAnimation", "LookAround"},
                       {"alert", "@alert"},
                       {"radar", "@radar"}};
        // Merges the caller's keys into the defaults; a key present in both takes the caller's
        // value.
        fields.update(lists);
        Json point = Obj("watch", {Comp("BoxCollider", {{"size", {1, 2, 6}}, {"isTrigger", true}}),
                                   Comp("Teacher", fields)});
        Json pose = At(Obj("pose"), 0, 0, 0);
        pose["rotation"] = {0, 90, 0};
        // Alert, radar and getUp start hidden and hiding starts shown, so a switch in either
        // direction can be seen.
        Load({Floor(), point, pose, Inactive(Obj("alert")), Inactive(Obj("radar")), Inactive(Obj("getUp")),
              Obj("hiding"), Marker("p0", -5, 0), Marker("p1", 5, 0), Body("player", "Player"),
              WalkerAt("teacher", -5, 0, {Comp("Patrol", {{"points", {"@p1", "@p0"}}})}, Json::object(),
                       "AI_Bot")});
    }
    int Count() { return Get<Teacher>("watch").teacherCount; }
    // Frames until the count changes; the seconds that took.
    float UntilNextPass() {
        // Waits for any change, not for an increase: the sixth pass takes the count from 5 to 0
        // and must end the wait too. When nothing changes within the bound, the failure is
        // recorded but the test carries on with 0.
        const int before = Count();
        for (int i = 1; i < 1500; ++i) {
            Frames(1);
            if (Count() != before) return static_cast<float>(i) * Clock::kFixedDeltaTime;
        }
        ADD_FAILURE() << "no pass after " << before;
        return 0.0f;
    }
};

TEST(Teacher, PatrolWatchWarnsAtTheFourthPassAndStopsTheTeacherAtTheSixth) {
    Watch w;
    for (int pass = 1; pass <= 3; ++pass) w.UntilNextPass();
    EXPECT_FALSE(w.Shown("alert"));
    w.UntilNextPass();  // 4
    EXPECT_TRUE(w.Shown("alert"));
    w.UntilNextPass();  // 5
    EXPECT_TRUE(w.Shown("alert"));
    EXPECT_FALSE(w.Shown("radar"));
    w.UntilNextPass();  // 6
    // The sixth pass starts the count afresh, so the warning of the next round comes four passes
    // from here.
    EXPECT_EQ(w.Count(), 0);
    w.Frames(1);
    EXPECT_FALSE(w.Shown("alert"));
    EXPECT_LT(Flat(w.Get("teacher").transform().position(), {0, 0, 0}), 0.05f) << "at its pose";
    EXPECT_EQ(AnimatorOn(w, "teacher").currentStateName(), "LookAround");
    EXPECT_FALSE(w.Get<Patrol>("teacher").enabled());
    // The checks bracket the radar's times, measured from the stop: still hidden at 0.9 s, shown
    // at 1.1 s, still shown at 11.8 s and hidden again by 12.1 s.
    w.Seconds(0.9f);
    EXPECT_FALSE(w.Shown("radar"));
    w.Seconds(0.2f);
    EXPECT_TRUE(w.Shown("radar"));
    // Taken during the scan and used twice: the teacher must not leave this place before the radar
    // goes, and must be more than 1 away a second after its patrol resumes.
    const glm::vec3 standing = w.Get("teacher").transform().position();
    w.Seconds(10.7f);
    EXPECT_TRUE(w.Shown("radar"));
    EXPECT_LT(Flat(w.Get("teacher").transform().position(), standing), 0.01f) << "it stands while it looks";
    w.Seconds(0.3f);
    EXPECT_FALSE(w.Shown("radar"));
    EXPECT_TRUE(w.Get<Patrol>("teacher").enabled());
    // It walks off from inside the volume: that is no pass.
    w.Seconds(1.0f);
    EXPECT_EQ(w.Count(), 0);
    EXPECT_GT(Flat(w.Get("teacher").transform().position(), standing), 1.0f);
    // Passes are numbered through from the start, so 7 to 9 are counts 1 to 3 of the second round
    // and 10 is its fourth, where the alert returns.
    for (int pass = 7; pass <= 9; ++pass) w.UntilNextPass();
    EXPECT_FALSE(w.Shown("alert"));
    w.UntilNextPass();  // 10
    EXPECT_EQ(w.Count(), 4);
    EXPECT_TRUE(w.Shown("alert"));
}

TEST(Teacher, TheTeacherLooksAroundForTheWholeScanAndWalksOnAfterIt) {
    Watch w;
    for (int pass = 1; pass <= 6; ++pass) w.UntilNextPass();
    Animator& teacher = AnimatorOn(w, "teacher");
    // Six seconds is about the middle of the scan; 6.5 more makes 12.5, shortly after the radar
    // has gone and the patrol has resumed.
    w.Seconds(6.0f);
    EXPECT_EQ(teacher.currentStateName(), "LookAround") << "the pose holds while it stands";
    w.Seconds(6.5f);
    EXPECT_FALSE(w.Shown("radar"));
    EXPECT_EQ(teacher.currentStateName(), "Walk") << "no walking on in the look-around pose";
}

TEST(Teacher, AWatchPointsListsSwitchWhenTheScanEnds) {
    // getUp is in both lists, so it must appear at onTime and vanish again at offTime, while
    // hiding is only switched off.
    Watch w({{"enableObject", true},
             {"onObjects", {"@getUp"}},
             {"onTime", 0.5},
             {"disableObject", true},
             {"offObjects", {"@hiding", "@getUp"}},
             {"offTime", 2.0}});
    for (int pass = 1; pass <= 6; ++pass) w.UntilNextPass();
    EXPECT_FALSE(w.Shown("getUp")) << "nothing at the warning or the stop";
    // The radar has just gone at 12.2 s, and both delays run from its end. At 12.7 s the 0.5 has
    // passed and getUp is shown; at 14.2 s the 2.0 has passed and both objects are off.
    w.Seconds(12.2f);
    ASSERT_FALSE(w.Shown("radar"));
    EXPECT_FALSE(w.Shown("getUp"));
    EXPECT_TRUE(w.Shown("hiding"));
    w.Seconds(0.5f);
    EXPECT_TRUE(w.Shown("getUp")) << "onTime after the radar";
    w.Seconds(1.5f);
    EXPECT_FALSE(w.Shown("getUp"));
    EXPECT_FALSE(w.Shown("hiding"));
}

TEST(Teacher, ThePlayerCrossingAWatchPointIsNoPass) {
    Watch w;
    w.Move("teacher", -15, 0, 10);
    w.Get<Patrol>("teacher").SetEnabled(false);
    // With its patrol and its agent both off, the teacher stays outside the box and cannot add a
    // pass of its own.
    walkers::SetAgentOn(w.Find("teacher"), false);
    for (int i = 0; i < 6; ++i) {
        // The player enters at the centre and leaves to z = -20, far beyond the box's half depth
        // of 3; the frames after each move let the trigger notice it.
        w.Move("player", 0, 1, 0);
        w.Frames(2);
        w.Move("player", 0, 1, -20);
        w.Frames(2);
    }
    EXPECT_EQ(w.Count(), 0);
    EXPECT_FALSE(w.Shown("alert"));
}

// An arrival point at x = 6 with the friend starting at x = -4, sent to a marker in the middle of
// the box by a held button. Its stopping distance of 0.2 is less than the box's half width of 0.5,
// so it halts inside. The seated character and the "after" object start hidden.
struct Arrival : TestWorld {
    Arrival() {
        Json button = Obj("Hold", {Comp("RectTransform"), Comp("Image")});
        Json point = At(Obj("arrival", {Comp("BoxCollider", {{"size", {1, 2, 1}}, {"isTrigger", true}}),
                                        Comp("Teacher", {{"reach", true},
                                                         {"teacher", true},
                                                         {"sittingPlayer", "@seated"},
                                                         {"sittingPlayerAnimation", "Sit"},
                                                         {"sittingPlayerAnimationWait", 0.5},
                                                         {"enableObject", true},
                                                         {"onObjects", {"@after"}},
                                                         {"onTime", 1.5}})}),
                        6, 0, 0);
        Load({Floor(), Obj("hud", {Comp("RectTransform"), Comp("Canvas")}, {button}), point,
              Inactive(WalkerAt("seated", 6, 1, Json::array(), Json::object(), "Untagged")),
              Inactive(Obj("after")), Body("player", "Player"), Marker("bed", 6, 0),
              WalkerAt("friend", -4, 0,
                       {Comp("AI_Bot_Manual", {{"actionButton", "@Hold"}, {"destination", "@bed"}})},
                       {{"stoppingDistance", 0.2}}, "AI_Bot_Player")});
        Frames(1);
    }
};

TEST(Teacher, ArrivalSwapsTheWalkedCharacterForTheSeatedOne) {
    Arrival w;
    // The player stands in the box for two seconds first; the point must neither go away nor show
    // the seated character. It is moved out again before the friend sets off.
    w.Move("player", 6, 1, 0);
    w.Seconds(2.0f);
    ASSERT_NE(w.Find("arrival"), nullptr) << "the player is not the one to arrive";
    EXPECT_FALSE(w.Shown("seated"));
    w.Move("player", 0, 1, -30);
    // Pressed without a release, so the button counts as held for the whole walk.
    w.Get<AI_Bot_Manual>("friend").OnPointerDownDelegate();
    // A flag rather than a time: it becomes 1 once the point has recorded the character that
    // arrived, which also ends the loop.
    float arrived = 0.0f;
    for (int i = 0; i < 600 && arrived == 0.0f; ++i) {
        w.Frames(1);
        if (w.Get<Teacher>("arrival").bot.Get()) arrived = 1.0f;
    }
    ASSERT_GT(arrived, 0.0f);
    // Times from here run from the arrival: the swap falls between 0.9 and 1.1 s, the Sit state is
    // reached by 1.6 s, half a second after the swap was seen, and "after" appears between 1.6 and
    // 2.7 s.
    w.Seconds(0.9f);
    EXPECT_TRUE(w.Shown("friend")) << "under the fade still";
    w.Seconds(0.2f);
    EXPECT_FALSE(w.Shown("friend"));
    EXPECT_FALSE(w.Shown("Hold"));
    EXPECT_TRUE(w.Shown("seated"));
    EXPECT_NE(AnimatorOn(w, "seated").currentStateName(), "Sit");
    w.Seconds(0.5f);
    EXPECT_EQ(AnimatorOn(w, "seated").currentStateName(), "Sit");
    EXPECT_FALSE(w.Shown("after"));
    w.Seconds(1.1f);
    EXPECT_TRUE(w.Shown("after")) << "the lists run before the point goes";
    // The point removes itself once its lists have run, so it is looked up again a little later.
    w.Frames(2);
    EXPECT_EQ(w.Find("arrival"), nullptr);
}

}  // namespace
}  // namespace mf::test
