// The experiment checkpoints: the set-up turns the lab camera on and the apparatus idling, the
// process runs its apparatus, effects and reactions on a 5.8 s timeline with its sound, the
// closing leaves the lab camera; and the faults of a chain put together carelessly.
#include <gtest/gtest.h>

#include "MinigameRig.h"
#include "minigames/Experiment.h"

namespace mf::test {
namespace {

// Plays a chain of three experiment checkpoints: set-up at x = 0, process at 6 and closing at 12.
// Lab builds the chain with its apparatus and effects, and LabRig moves the player from one to the
// next. Each step has to switch on its successor before the player can enter it, so the tests wait
// for that with Until before walking on. What they check is the time of each change, the sounds
// played, which camera is on and whether the level end was called.
constexpr float kFrame = Clock::kFixedDeltaTime;

// The box is 2 m wide, so a step at x = 6 covers 5 to 7 and the player is never in two steps at
// once. The marker child lets a test see that the step has hidden its contents.
Json Step(const std::string& id, float x, Json fields, bool active) {
    fields["experimentCamera"] = "@labcam";
    Json o =
        Obj(id, {Comp("BoxCollider", {{"size", {2, 2, 2}}, {"isTrigger", true}}), Comp("Experiment", fields)},
            {Obj(id + "Marker")});
    o["position"] = {x, 0, 0};
    return active ? o : Inactive(o);
}

// A test passes just the fields it varies; the ones set here win over the same names. The closing
// gets no successor unless the test gives one, and without it the chain ends the level.
Json Lab(Json process, Json closing = Json::object(), Json extra = Json::array()) {
    process["experiment"] = true;
    process["nextCheckpoint"] = "@off";
    process["experimentObject"] = "@flask";
    process["experimentParticle"] = "@bubbles#ParticleSystem";
    process["baker"] = "@beaker";
    process["actionAnimation"] = "Grab";
    process["reactionAnimation"] = "IdleCheer";
    process["trueSound"] = "answer_right";
    process["falseSound"] = "answer_wrong";
    closing["experimentOff"] = true;
    closing["winAnimation"] = "Win";
    // Only the set-up starts switched on. The later steps, the lab camera and the effects start
    // off, so seeing them active proves that a step did it.
    Json roots = Json::array(
        {Step("on", 0,
              {{"experimentOn", true}, {"nextCheckpoint", "@process"}, {"experimentObject", "@flask"}}, true),
         Step("process", 6, process, false), Step("off", 12, closing, false),
         Inactive(Obj("labcam", {Comp("Camera")})),
         Obj("flask", {Comp("Animator", {{"controller", "animation/Apparatus.controller.json"}})}),
         Obj("beaker", {Comp("Animator", {{"controller", "animation/Apparatus.controller.json"}})}),
         Inactive(Obj("bubbles", {Comp("ParticleSystem")})), Inactive(Obj("smoke", {Comp("ParticleSystem")})),
         At(Obj("pose"), 3, 0, 4)});
    for (auto& e : extra) roots.push_back(e);
    return roots;
}

struct LabRig : MinigameRig {
    using MinigameRig::MinigameRig;
    // Puts the player there at once and runs two frames, so waits measured from the entry have to
    // allow for 2 * kFrame.
    void Walk(float x) {
        w.Move("player", x, 0, 0);
        w.Frames(2, kFrame);
    }
    bool Flag(const std::string& id, const char* name) { return AnimatorOf(id).GetBool(name); }
    Animator& Model() { return AnimatorOf("model"); }
};

TEST(ExperimentTest, SetUpProcessAndClosingRunTheirStepsOnTimeAndTheLastEndsTheLevel) {
    LabRig lab(Lab({{"success", true}, {"reactionParticle", "@smoke#ParticleSystem"}}));
    // The map is shown first so that finding it hidden after the entry means something.
    lab.manager->ShowMap();
    lab.Walk(0);
    EXPECT_TRUE(lab.Active("labcam"));
    EXPECT_FALSE(lab.Active("camera"));
    EXPECT_FALSE(lab.manager->MapShown());
    EXPECT_TRUE(lab.Flag("flask", "repeat"));
    EXPECT_FALSE(lab.Active("onMarker"));
    // Walk has used two frames of the set-up time already.
    EXPECT_NEAR(lab.Until([&] { return lab.Active("process"); }), Experiment::kSetUpSeconds - 2 * kFrame,
                2 * kFrame);
    EXPECT_TRUE(lab.Gone("on"));

    lab.Walk(6);
    EXPECT_TRUE(lab.Model().IsInState("Grab"));
    // The process's timeline from the entry: each step lands at its time.
    float t = 2 * kFrame;
    // Adds each wait to the time so far, so t stays the time since entry: the flag at 1.5 s is
    // found about 0.5 s after the change at 1.0 s. The calls must therefore follow the order of
    // the timeline. A wait that times out adds -1 and fails the comparison.
    auto at = [&](const std::function<bool()>& done) {
        t += lab.Until(done);
        return t;
    };
    EXPECT_NEAR(at([&] { return !lab.Flag("flask", "repeat"); }), 1.0f, 2 * kFrame);
    EXPECT_NEAR(at([&] { return lab.Flag("flask", "go"); }), 1.5f, 2 * kFrame);
    EXPECT_NEAR(at([&] { return lab.Active("bubbles"); }), 1.8f, 2 * kFrame);
    EXPECT_NEAR(at([&] { return !lab.Active("bubbles"); }), 2.8f, 2 * kFrame);
    // The flask's action flag must be down by the time the bubbles stop, before the beaker takes
    // its turn.
    EXPECT_FALSE(lab.Flag("flask", "go"));
    EXPECT_NEAR(at([&] { return lab.Flag("beaker", "go"); }), 3.3f, 2 * kFrame);
    EXPECT_NEAR(at([&] { return lab.Active("smoke"); }), 4.5f, 2 * kFrame);
    EXPECT_FALSE(lab.Flag("beaker", "go"));
    // At 4.5 s the reaction effect is running, but the sound belongs to the player's reaction at
    // 4.8 s.
    EXPECT_EQ(lab.Played("answer_right"), 0);
    EXPECT_NEAR(at([&] { return lab.Model().IsInState("IdleCheer"); }), 4.8f, 2 * kFrame);
    EXPECT_EQ(lab.Played("answer_right"), 1);
    EXPECT_NEAR(at([&] { return lab.Active("off"); }), 5.8f, 2 * kFrame);

    // Moves by hand with a single frame, because Walk's two frames would run past the moment
    // between the win animation and the hand-over.
    lab.w.Move("player", 12, 0, 0);
    lab.w.Frames(1, kFrame);
    EXPECT_TRUE(lab.Model().IsInState("Win"));
    EXPECT_FALSE(lab.Active("labcam"));
    EXPECT_EQ(lab.Finished(), 0);
    lab.w.Frames(1, kFrame);
    EXPECT_EQ(lab.Finished(), 1) << "the closing hands over one frame later";
    EXPECT_FALSE(lab.Active("camera")) << "the level end takes over the view";
    EXPECT_EQ(lab.warnings.lines, std::vector<std::string>{});
}

TEST(ExperimentTest, TheFlagsChooseOnlyTheSoundAndTheChainGoesOnEitherWay) {
    // With both flags set success wins, and with neither the process stays silent.
    const struct {
        bool success, failure;
        int right, wrong;
    } cases[] = {{true, false, 1, 0}, {true, true, 1, 0}, {false, true, 0, 1}, {false, false, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.success) + std::to_string(c.failure));
        LabRig lab(Lab({{"success", c.success}, {"failure", c.failure}}));
        lab.Walk(0);
        lab.Until([&] { return lab.Active("process"); });
        lab.Walk(6);
        // Reaching the closing is required in all four cases: a failure changes the sound, not the
        // way on.
        ASSERT_GE(lab.Until([&] { return lab.Active("off"); }), 0.0f);
        EXPECT_EQ(lab.Played("answer_right"), c.right);
        EXPECT_EQ(lab.Played("answer_wrong"), c.wrong);
        EXPECT_FALSE(lab.Active("smoke")) << "no reaction effect was given";
        EXPECT_EQ(lab.warnings.lines, std::vector<std::string>{});
    }
}

TEST(ExperimentTest, AClosingWithASuccessorGivesTheMainCameraAndMapBack) {
    // The successor starts switched off, so finding it active shows that the closing handed over
    // to it.
    LabRig lab(Lab({}, {{"nextCheckpoint", "@after"}}, {Inactive(Obj("after"))}));
    lab.Walk(0);
    lab.Until([&] { return lab.Active("process"); });
    lab.Walk(6);
    lab.Until([&] { return lab.Active("off"); });
    // The closing hands over one frame after the entry, which Walk's second frame covers.
    lab.Walk(12);
    EXPECT_TRUE(lab.Active("after"));
    // With a successor play goes on, so the main view has to return; a closing that ends the level
    // leaves the camera off.
    EXPECT_TRUE(lab.Active("camera"));
    EXPECT_FALSE(lab.Active("labcam"));
    EXPECT_TRUE(lab.manager->MapShown());
    EXPECT_EQ(lab.Finished(), 0);
}

TEST(ExperimentTest, AFadeWithoutAPlaceLeavesThePlayerAloneAndWithOneTurnsIt) {
    for (bool placed : {false, true}) {
        SCOPED_TRACE(placed ? "with a place" : "without");
        Json fields = {{"fadeOff", true}};
        if (placed) fields["positionSeter"] = "@pose";
        LabRig lab(Lab(fields));
        lab.w.Get("player").transform().SetEulerAngles({0, 0, 0});
        // The place differs from the player in both angle and position, so the checks can tell
        // turning from moving.
        lab.w.Get("pose").transform().SetEulerAngles({0, 90, 0});
        // Switching the step on is enough to start the fade; the player is still at x = -20, far
        // from its volume.
        lab.w.Get("process").SetActive(true);
        lab.w.Frames(1, kFrame);
        EXPECT_TRUE(lab.Active("fade"));
        // Long enough for the turn behind the fade to have happened.
        lab.w.Seconds(1.2f);
        EXPECT_TRUE(lab.Active("player"));
        EXPECT_NEAR(lab.w.Get("player").transform().eulerAngles().y, placed ? 90.0f : 0.0f, 0.5f);
        EXPECT_NEAR(lab.w.Get("player").transform().position().x, -20, 1e-3) << "turned, not moved";
    }
}

TEST(ExperimentTest, AStepWithNoModeIsRefusedAtLoadAndAtRunTimeWarnsAndHandsOver) {
    {
        // Uses a bare world because the load is meant to fail, and its error text is the result.
        TestWorld w;
        const std::string error = LoadSceneText(
            w.engine, SceneText({Step("bare", 0, Json::object(), true), Obj("labcam", {Comp("Camera")})}));
        EXPECT_NE(
            error.find("Experiment: needs one of \"experimentOn\", \"experiment\" or \"experimentOff\" set"),
            std::string::npos)
            << error;
    }
    LabRig lab(Lab({}));
    // Cleared after a valid load, so the step gets past the load check and has to cope with having
    // no mode when the player enters.
    lab.w.Get<Experiment>("on").experimentOn = false;
    lab.Walk(0);
    EXPECT_TRUE(lab.warnings.Contains("no experiment step is set; handing over"));
    // The chain must go on even so, or the player would be stuck at a step that does nothing.
    EXPECT_TRUE(lab.Active("process"));
    EXPECT_TRUE(lab.Gone("on"));
}

TEST(ExperimentTest, TheActionButtonIsBoundOnceHoweverOftenThePlayerComesBack) {
    LabRig lab(Lab({}, Json::object(), {{{"prefab", "prefabs/ActionButton"}, {"id", "hud"}}}));
    Experiment& on = lab.w.Get<Experiment>("on");
    // With a button set, entering the step only offers it, and the set-up waits for the press.
    on.actionButton = lab.w.Get<mf::Button>("hud/ActionButton");
    // Each visit enters and leaves the volume. If an entry bound the button again, the count below
    // would be 3.
    for (int visit = 0; visit < 3; ++visit) {
        lab.Walk(0);
        lab.Walk(-20);
    }
    mf::Button& button = lab.w.Get<mf::Button>("hud/ActionButton");
    EXPECT_EQ(button.onClick.ListenerCount(), 1u);
    EXPECT_TRUE(lab.Active("hud/ActionButton"));
    button.onClick.Invoke();
    // A second press before the next frame must not start the set-up twice.
    button.onClick.Invoke();
    lab.w.Frames(1, kFrame);
    EXPECT_FALSE(lab.Active("hud/ActionButton"));
    EXPECT_TRUE(lab.Active("labcam"));
    // The time runs from the press, and one frame has passed since, not the two that follow a
    // Walk.
    EXPECT_NEAR(lab.Until([&] { return lab.Active("process"); }), Experiment::kSetUpSeconds - kFrame,
                2 * kFrame);
    EXPECT_EQ(lab.warnings.lines, std::vector<std::string>{});
}

}  // namespace
}  // namespace mf::test
