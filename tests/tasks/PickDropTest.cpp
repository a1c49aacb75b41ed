// The pick-and-drop checkpoint: the immediate hand-over, the level end, the middle scene's fade in
// every path, picks and put-downs with and without the close-up, and the action button.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "ItemTaskRig.h"
#include "tasks/PickDrop.h"

namespace mf::test {
namespace {

// One simulated step, the unit of the tolerances below: a change made during a frame is seen only
// once that frame has run.
constexpr float kFrame = Clock::kFixedDeltaTime;

// The checkpoint "pd", its successor "next", a cup to pick, a shelf to put it on, a close-up pose
// and a lamp the item lists switch on.
Json Scene(Json fields, bool withSuccessor = true) {
    // The object "next" is in the scene either way; only the reference to it is left out, and that
    // makes the hand-over end the level instead.
    if (withSuccessor) fields["nextCheckpoint"] = "@next";
    return Json::array({ItemCheckpointAt("pd", "PickDrop", fields), Inactive(Obj("next")),
                        At(Obj("cup"), 3, 0.5f, 3), At(Obj("shelf"), 5, 1, 0), At(Obj("close"), 0, 3, -3),
                        Inactive(Obj("lamp"))});
}

// With a button set, entering the trigger only shows it and the action waits for the press.
// Without one, entering is the action.
Json WithButton(Json fields) {
    fields["actionButton"] = "@hud/ActionButton";
    return fields;
}

// With no animation, item or camera set there is nothing to wait for, so the hand-over follows
// directly on the entry or the press.
TEST(PickDropTest, WithNothingToDoItHandsOverInTheFrameOfTheActionAndLeavesTheControlsAsTheyAre) {
    for (bool button : {false, true}) {
        SCOPED_TRACE(button ? "action button" : "on entry");
        ItemRig rig(Scene(button ? WithButton({}) : Json::object()));
        // Moves the player by hand instead of calling Enter(), which runs two frames and could not
        // show that one is enough.
        rig.w.Move("player", 0, 0, 0);
        rig.w.Frames(1);
        if (button) {
            EXPECT_TRUE(rig.ButtonShown());
            EXPECT_FALSE(rig.Active("next"));
            // Invoked directly because Press() also runs a frame, and the successor has to be on
            // before any frame passes.
            rig.ActionButton().onClick.Invoke();
            EXPECT_TRUE(rig.Active("next")) << "the successor is on at once";
            rig.w.Frames(1);
        }
        EXPECT_TRUE(rig.Active("next"));
        EXPECT_TRUE(rig.Gone("pd")) << "and the checkpoint gone at the end of that frame";
        // Long enough for a delayed return of the controls to show up, had one been started.
        rig.w.Seconds(3);
        // The button took the controls away and the immediate hand-over does not give them back.
        EXPECT_EQ(rig.Controls(), !button);
        EXPECT_FALSE(rig.ButtonShown());
    }
}

// The end of the level takes the place of the hand-over. Even a middle scene skips its fade here,
// as there is no successor to show behind it.
TEST(PickDropTest, WithoutASuccessorTheHandOverEndsTheLevelOnceWithoutAFade) {
    for (bool middle : {false, true}) {
        SCOPED_TRACE(middle ? "middle scene" : "plain");
        ItemRig rig(Scene({{"middleScene", middle}}, false));
        rig.Enter();
        rig.w.Seconds(2);
        // Counted after two seconds, so a second call arriving late would be noticed as well.
        EXPECT_EQ(rig.finisher->calls, 1);
        EXPECT_TRUE(rig.Gone("pd"));
        EXPECT_FALSE(rig.w.Active("fade"));
    }
}

// The fade belongs to the hand-over and not to any one action, so each way of reaching it must
// show the same delay.
TEST(PickDropTest, AMiddleSceneFadesAndShowsTheSuccessorAQuarterSecondAfterTheSecondOfFadeInEveryPath) {
    struct Path {
        const char* name;
        Json fields;
    };
    // The rows reach the hand-over in different ways: at once, after an animation, after an item's
    // glide, and after the camera's return.
    const Path paths[] = {
        {"immediate", Json::object()},
        {"animation", {{"actionAnimation", "Grab"}}},
        {"item", {{"item", "@cup"}, {"item_Pick", true}, {"itemPositionPick", "@hand"}, {"itemWait", 0.2}}},
        {"camera", {{"pickOrDrop", true}, {"targetPoint", "@close"}, {"cameraWait", 0.2}}},
    };
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        Json fields = path.fields;
        fields["middleScene"] = true;
        ItemRig rig(Scene(fields));
        rig.Enter();
        // The paths take different times to get here, so the delay is measured from the moment the
        // fade appears.
        ASSERT_GE(rig.Until([&] { return rig.w.Active("fade"); }), 0.0f);
        EXPECT_FALSE(rig.Active("next"));
        EXPECT_FALSE(rig.Gone("pd")) << "the checkpoint waits behind the fade";
        const float handOver = rig.Until([&] { return rig.Active("next"); });
        EXPECT_NEAR(handOver, ItemCheckpoint::kFadeHandOver, 2 * kFrame);
        // The successor comes on first, and the old checkpoint is gone only at the end of the
        // frame.
        rig.w.Frames(1);
        EXPECT_TRUE(rig.Gone("pd"));
    }
}

// The cup is parented to the hand when its glide starts, not when it lands, so it moves with the
// player from then on.
TEST(PickDropTest, APickedItemBecomesAChildOfTheHandAndFollowsIt) {
    ItemRig rig(Scene({{"item", "@cup"},
                       {"item_Pick", true},
                       {"itemPositionPick", "@hand"},
                       {"itemWait", 1.0},
                       {"animWait", 0.2}}));
    GameObject& cup = rig.w.Get("cup");
    GameObject& hand = rig.w.Get("hand");
    const glm::vec3 start = cup.transform().position();
    rig.Enter();
    // Enter() ran just two frames, far less than the 0.2 s of animWait, so the cup must still be
    // loose.
    EXPECT_NE(cup.transform().parent(), &hand.transform()) << "the item waits for the animation";
    EXPECT_NEAR(rig.Until([&] { return cup.transform().parent() == &hand.transform(); }), 0.2f, 3 * kFrame);
    const float before = glm::distance(start, hand.transform().position());
    // Slightly more than the one-second glide, so the cup has stopped moving relative to the hand.
    rig.w.Seconds(1.1f);
    const glm::vec3 held = cup.transform().position();
    EXPECT_LT(glm::distance(held, hand.transform().position()), before * 0.5f);

    // The player stood at x 0 and is moved to x 4; a cup held by the hand must shift by exactly
    // the same 4.
    rig.w.Move("player", 4, 0, 0);
    rig.w.Frames(1);
    EXPECT_NEAR(glm::distance(cup.transform().position(), held), 4.0f, 1e-3f) << "carried along";
}

// A glide has to land on the target's position and rotation, not merely close to them, whichever
// of the two directions the item goes.
TEST(PickDropTest, EachGlideEndsExactlyOnItsTarget) {
    struct Case {
        const char* what;
        Json fields;
        const char* target;
    };
    const Case cases[] = {
        {"pick",
         {{"item", "@cup"}, {"item_Pick", true}, {"itemPositionPick", "@hand"}, {"itemWait", 1.0}},
         "hand"},
        {"put down",
         {{"item", "@cup"}, {"item_Drop", true}, {"itemPositionDrop", "@shelf"}, {"itemWait", 1.0}},
         "shelf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ItemRig rig(Scene(c.fields));
        Transform& target = rig.w.Get(c.target).transform();
        // Turned about a slanted axis so that the target's rotation differs from the cup's. With
        // both unrotated, a glide that ignored rotation would pass.
        target.SetRotation(glm::angleAxis(glm::radians(70.0f), glm::normalize(glm::vec3(0.3f, 1.0f, 0.2f))));
        GameObject& cup = rig.w.Get("cup");
        rig.Enter();
        // The glide lasts one second; the extra 0.3 s covers its start and the final step onto the
        // target.
        rig.w.Seconds(1.3f);
        EXPECT_LT(glm::distance(cup.transform().position(), target.position()), 1e-4f);
        // The sign of the dot product is dropped because a quaternion and its negative describe
        // the same rotation.
        EXPECT_GT(std::fabs(glm::dot(cup.transform().rotation(), target.rotation())), 1.0f - 1e-6f);
    }
}

// With both an animation and a complete pick configured, only the animation runs. The lists and
// the hand-over still follow.
TEST(PickDropTest, OutsideCameraModeAnAnimationWinsOverTheItemFlags) {
    ItemRig rig(Scene({{"actionAnimation", "Grab"},
                       {"item", "@cup"},
                       {"item_Pick", true},
                       {"itemPositionPick", "@hand"},
                       {"itemWait", 1.0},
                       {"onItems", {"@lamp"}}}));
    rig.Enter();
    // Right after entering, the animator may still be blending into the state, so either reading
    // counts as started.
    EXPECT_TRUE(rig.PlayerAnimator().IsInState("Grab") || rig.PlayerAnimator().IsInTransition());
    EXPECT_NEAR(rig.Until([&] { return rig.w.Active("lamp"); }), ItemCheckpoint::kListsDelay, 3 * kFrame);
    // The cup was loaded as a root object, so having no parent means the pick never began.
    EXPECT_EQ(rig.w.Get("cup").transform().parent(), nullptr);
    // Timed from the lists coming on, not from the entry: the two delays follow one another.
    EXPECT_NEAR(rig.Until([&] { return rig.Active("next"); }), ItemCheckpoint::kHandOverDelay, 2 * kFrame);
}

// A glide of no length changes the parent but keeps the cup where it stood in the world, at (3,
// 0.5, 3), although the shelf is at (5, 1, 0).
TEST(PickDropTest, AZeroGlideReparentsTheItemWithoutMovingIt) {
    ItemRig rig(
        Scene({{"item", "@cup"}, {"item_Drop", true}, {"itemPositionDrop", "@shelf"}, {"itemWait", 0}}));
    GameObject& cup = rig.w.Get("cup");
    const glm::vec3 start = cup.transform().position();
    rig.Enter();
    rig.w.Seconds(0.5f);
    EXPECT_EQ(cup.transform().parent(), &rig.w.Get("shelf").transform());
    EXPECT_NEAR(glm::distance(cup.transform().position(), start), 0.0f, 1e-4f);
}

// The button takes the controls away, the lists run after the item has landed, and the controls
// return a fixed delay later. With playerControlsOff they stay off, while the hand-over takes
// place all the same.
TEST(PickDropTest, OutsideCameraModeTheControlsComeBackASecondAfterTheListsUnlessKeptOff) {
    for (bool keptOff : {false, true}) {
        SCOPED_TRACE(keptOff ? "kept off" : "given back");
        ItemRig rig(Scene(WithButton({{"item", "@cup"},
                                      {"item_Drop", true},
                                      {"itemPositionDrop", "@shelf"},
                                      {"itemWait", 0.3},
                                      {"onItems", {"@lamp"}},
                                      {"playerControlsOff", keptOff}})));
        rig.Enter();
        rig.Press();
        EXPECT_FALSE(rig.Controls());
        const float lists = rig.Until([&] { return rig.w.Active("lamp"); });
        ASSERT_GE(lists, 0.0f);
        // The lists alone must not give the controls back; that is a later step with its own
        // delay.
        EXPECT_FALSE(rig.Controls());
        // The limit of three seconds is well past the expected return, so in the kept-off case
        // running out of time and getting -1 is the wanted result.
        const float back = rig.Until([&] { return rig.Controls(); }, 3.0f);
        if (keptOff) {
            EXPECT_LT(back, 0.0f);
        } else {
            EXPECT_NEAR(back, ItemCheckpoint::kControlsDelay, 2 * kFrame);
        }
        EXPECT_TRUE(rig.Active("next"));
        EXPECT_TRUE(rig.Gone("pd"));
    }
}

// press → glide out (0.5) → animation, 0.4 → item glide 0.6 → lists 1 s later; the camera waits
// 1 s and glides back 0.5 → follow camera, controls, successor; the map 2 s after the glide.
TEST(PickDropTest, TheCloseUpPickRunsOnItsTimeline) {
    // Every duration is a different part of the sum, so a step that is skipped or run twice shifts
    // all the later times.
    ItemRig rig(Scene(WithButton({{"pickOrDrop", true},
                                  {"targetPoint", "@close"},
                                  {"cameraWait", 0.5},
                                  {"item", "@cup"},
                                  {"item_Pick", true},
                                  {"itemPositionPick", "@hand"},
                                  {"animWait", 0.4},
                                  {"itemWait", 0.6},
                                  {"actionAnimation", "Grab"},
                                  {"onItems", {"@lamp"}}})));
    rig.Enter();
    // Invoked without running a frame: the controls, the map, the follow camera and the marker
    // must all go off during the press itself.
    rig.ActionButton().onClick.Invoke();
    EXPECT_FALSE(rig.Controls());
    EXPECT_FALSE(rig.MapShown());
    EXPECT_FALSE(rig.follow->enabled());
    EXPECT_FALSE(rig.Active("pdMarker"));

    GameObject& cup = rig.w.Get("cup");
    float t = 0;
    // Waits for one event and returns the total time since the press. The events must be asked for
    // in the order they happen, since the clock cannot go back.
    auto next = [&](const std::function<bool()>& done) {
        const float dt = rig.Until(done);
        EXPECT_GE(dt, 0.0f);
        t += dt;
        return t;
    };
    // Half a second for the camera to glide out plus 0.4 s of animWait makes 0.9 s.
    EXPECT_NEAR(next([&] { return cup.transform().parent() == &rig.w.Get("hand").transform(); }), 0.9f,
                3 * kFrame);
    // The cup lands at 0.9 + 0.6 = 1.5 s, and the lists follow a second later at 2.5 s.
    EXPECT_NEAR(next([&] { return rig.w.Active("lamp"); }), 2.5f, 4 * kFrame);
    EXPECT_FALSE(rig.Active("next")) << "the hand-over waits for the camera";
    // The camera's own one-second wait also starts at the landing, so it leaves at 2.5 s and is
    // back at 3.0 s.
    EXPECT_NEAR(next([&] { return rig.follow->enabled(); }), 3.0f, 4 * kFrame);
    rig.w.Frames(1);  // the checkpoint sees the camera back in its next update
    EXPECT_TRUE(rig.Controls());
    EXPECT_TRUE(rig.Active("next"));
    EXPECT_FALSE(rig.action->enabled());
    EXPECT_FALSE(rig.MapShown());
    // Two seconds after the landing at 1.5 s. The single frame run above is not added to the
    // total, and the tolerance absorbs it.
    EXPECT_NEAR(next([&] { return rig.MapShown(); }), 3.5f, 4 * kFrame);
    EXPECT_TRUE(rig.Gone("pd"));
}

// The follow camera returns at the end of a close-up even when the controls do not:
// playerControlsOff holds back only the controls.
TEST(PickDropTest, InCloseUpTheControlsStayOffWhenKeptOff) {
    ItemRig rig(Scene(WithButton({{"pickOrDrop", true},
                                  {"targetPoint", "@close"},
                                  {"cameraWait", 0.2},
                                  {"playerControlsOff", true}})));
    rig.Enter();
    rig.Press();
    ASSERT_GE(rig.Until([&] { return rig.Active("next"); }), 0.0f);
    // Waits past the hand-over, so that controls given back with a delay would also be caught.
    rig.w.Seconds(2);
    EXPECT_FALSE(rig.Controls());
    EXPECT_TRUE(rig.follow->enabled());
}

// With no successor every completed action adds one to the finisher's count, which is how repeated
// handling of one press would show.
TEST(PickDropTest, TheButtonShowsInsideHidesOutsideAndOnePressActsOnceAfterSeveralEntries) {
    ItemRig rig(Scene(WithButton({{"actionImage", "pictures/lock.bmp"}}), false));
    EXPECT_FALSE(rig.ButtonShown());
    // Comes and goes three times before the real press. Press handlers left over from earlier
    // entries would make that one press act several times.
    for (int entry = 0; entry < 3; ++entry) {
        rig.Enter();
        EXPECT_TRUE(rig.ButtonShown());
        rig.Leave();
        EXPECT_FALSE(rig.ButtonShown());
    }
    rig.Enter();
    Image* picture = rig.w.Get("hud/ActionButton").GetComponent<Image>();
    EXPECT_FALSE(picture->picture.name.empty());
    rig.Press();
    // Invokes the button once more after the action has been done; the count below must still be
    // one.
    rig.ActionButton().onClick.Invoke();
    rig.w.Seconds(1);
    EXPECT_EQ(rig.finisher->calls, 1);
    EXPECT_FALSE(rig.ButtonShown());
    EXPECT_TRUE(picture->picture.name.empty()) << "the picture comes off with the button";
}

// A bot standing in the trigger must not start the action. This checkpoint has no button, so for
// the player the entry alone would have been enough.
TEST(PickDropTest, OtherBodiesDoNotSetItOff) {
    Json body = Body("bot", "AI_Bot");
    Json scene = Scene(Json::object());
    scene.push_back(body);
    ItemRig rig(scene);
    rig.w.Move("bot", 0, 0, 0);
    // The same two frames that Enter() gives the player, so the bot has had equal time to set it
    // off.
    rig.w.Frames(2);
    EXPECT_FALSE(rig.Active("next"));
    EXPECT_TRUE(rig.Active("pd"));
}

TEST(PickDropTest, AnotherBodyLeavingLeavesThePlayersButtonUp) {
    // A classmate walking through the checkpoint while the player waits at it.
    Json scene = Scene(WithButton({}), false);
    scene.push_back(Body("bot", "AI_Bot"));
    ItemRig rig(scene);
    // Placed outside first, so that the bot comes in only after the player and its entry and exit
    // both happen while the player is waiting.
    rig.w.Move("bot", 20, 0, 0);
    rig.Enter();
    rig.w.Move("bot", 0, 0, 0);
    rig.w.Frames(2);
    rig.w.Move("bot", 20, 0, 0);
    rig.w.Frames(2);
    EXPECT_TRUE(rig.ButtonShown()) << "the bot's leaving took the button away";
    // The player's own leaving must still hide the button, which rules out one that simply stays
    // up once shown.
    rig.Leave();
    EXPECT_FALSE(rig.ButtonShown());
}

}  // namespace
}  // namespace mf::test
