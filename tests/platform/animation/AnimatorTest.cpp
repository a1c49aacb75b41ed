// Animators and clip players on a small jointed object, stepped with fixed frames.
#include "platform/animation/Animator.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "../Fixtures.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/render/RenderComponents.h"

namespace mf {
namespace {

// Raise lifts the arm from 0 to 90 degrees in one second and holds; Wave swings it forever.
const char* const kController = R"({
  "clips": { "clips": {
    "Rest":  { "length": 1, "loop": true, "tracks": [ { "path": "Arm", "property": "rotation.x", "keys": [[0, 0], [1, 0]] } ] },
    "Raise": { "length": 1, "tracks": [ { "path": "Arm", "property": "rotation.x", "keys": [[0, 0, 90, 90], [1, 90, 90, 90]] } ] },
    "Sit":   { "length": 1, "tracks": [ { "path": "Arm", "property": "position.y", "keys": [[0, -1], [1, -1]] } ] },
    "Walk":  { "length": 1, "loop": true, "tracks": [
        { "path": "", "property": "position.z", "keys": [[0, 0, 1, 1], [1, 1, 1, 1]] },
        { "path": "Arm", "property": "rotation.x", "keys": [[0, 30], [1, 30]] } ] }
  } },
  "parameters": [ { "name": "raise", "type": "bool" }, { "name": "walk", "type": "bool" },
                  { "name": "pace", "type": "float", "default": 0.5 } ],
  "defaultState": "Rest",
  "states": [ { "name": "Rest", "clip": "Rest" }, { "name": "Raise", "clip": "Raise" },
              { "name": "Sit", "clip": "Sit" }, { "name": "Walk", "clip": "Walk" }, { "name": "Bow" },
              { "name": "Lift", "clip": "Raise" } ],
  "transitions": [
    { "from": "Rest", "to": "Raise", "when": [["raise", "true"]], "duration": 0.2 },
    { "from": "Raise", "to": "Rest", "when": [["raise", "false"]], "duration": 0 },
    { "from": "Any", "to": "Walk", "when": [["walk", "true"], ["pace", ">", 0.25]], "duration": 0 },
    { "from": "Walk", "to": "Rest", "when": [["walk", "false"]], "duration": 0 },
    { "from": "Sit", "to": "Bow", "exitTime": 1.0, "duration": 0 } ]
})";

// A parse error fails the test but does not stop it; the controller is returned either way.
std::shared_ptr<const AnimatorController> MakeController(const char* text) {
    auto c = std::make_shared<AnimatorController>();
    const std::string error = AnimatorController::Parse(Json::parse(text), ".", *c);
    EXPECT_EQ(error, "");
    return c;
}

// Builds the two objects the clips move: an empty track path means the animator's own object, and
// "Arm" means its child of that name.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = &engine_.CreateObject("Figure");
        arm_ = &engine_.CreateObject("Arm", root_);
        animator_ = &root_->AddComponent<Animator>();
        animator_->SetController(MakeController(kController));
        // Installed after the controller is set, so log_ starts with the first message the test
        // itself causes.
        previousSink_ = SetLogSink([this](LogLevel, std::string_view m) { log_.emplace_back(m); });
    }
    // The sink holds a pointer to this fixture and must be gone before the fixture is.
    void TearDown() override { SetLogSink(previousSink_); }
    float ArmPitch() const { return arm_->transform().localEulerAngles().x; }

    // engine_ is bound from runtime_, so runtime_ has to be declared first. The objects below are
    // created by the engine and not owned here.
    Runtime runtime_;
    Engine& engine_ = runtime_.engine();
    GameObject* root_ = nullptr;
    GameObject* arm_ = nullptr;
    Animator* animator_ = nullptr;
    std::vector<std::string> log_;
    LogSink previousSink_;
};

TEST_F(AnimatorTest, BoolParameterFiresTheTransitionAndCrossFades) {
    test::StepFrames(engine_, 2);
    EXPECT_EQ(animator_->currentStateName(), "Rest");
    animator_->SetBool("raise", true);
    test::StepFrames(engine_, 1);  // the transition starts; the fade has not begun to show
    EXPECT_TRUE(animator_->IsInTransition());
    EXPECT_EQ(animator_->nextStateName(), "Raise");
    test::StepFrames(engine_, 1);  // halfway through the 0.2 s fade, Raise at 0.1 s (9 degrees)
    // Raise climbs in a straight line at 90 degrees a second, so 0.1 s gives 9 degrees. Mixed half
    // and half with Rest at 0, that is 4.5.
    EXPECT_NEAR(ArmPitch(), 0.5f * 9.0f, 0.05f);
    test::StepFrames(engine_, 3);
    EXPECT_FALSE(animator_->IsInTransition());
    EXPECT_EQ(animator_->currentStateName(), "Raise");
    // Raise's time counts from the start of the fade, not its end: the first frame stood at 0 and
    // four more of 0.1 s make 0.4 s, times 90 is 36.
    EXPECT_NEAR(ArmPitch(), 36.0f, 0.05f);  // 0.4 s into Raise
    test::StepFrames(engine_, 10);
    EXPECT_NEAR(ArmPitch(), 90.0f, 0.05f);  // a clip that does not loop holds its end
    animator_->SetBool("raise", false);
    // This transition has a duration of 0, so one frame both changes the state and puts the arm
    // back, with no mixed pose in between.
    test::StepFrames(engine_, 1);
    EXPECT_EQ(animator_->currentStateName(), "Rest");
    EXPECT_NEAR(ArmPitch(), 0.0f, 0.05f);
}

TEST_F(AnimatorTest, PlayByNameOverridesTheMachineAtOnce) {
    animator_->SetBool("raise", true);
    // Long enough for the fade into Raise to finish, so Play is tried against a settled state.
    test::StepFrames(engine_, 6);
    ASSERT_EQ(animator_->currentStateName(), "Raise");
    animator_->Play("Sit");
    // Play takes effect inside the call; no frame has to pass before the new state can be read.
    EXPECT_EQ(animator_->currentStateName(), "Sit");
    EXPECT_FALSE(animator_->IsInTransition());
    test::StepFrames(engine_, 3);  // raise is still true, but nothing leaves Sit on it
    EXPECT_EQ(animator_->currentStateName(), "Sit");
    EXPECT_NEAR(arm_->transform().localPosition().y, -1.0f, 1e-4f);
    EXPECT_NEAR(ArmPitch(), 0.0f, 0.05f);  // what Sit does not animate stands at rest
    // Together with the three frames above this is 1.1 s in Sit, past its exit time of 1.0 on a
    // one-second clip. Bow has no clip, so it is a state with nothing to play.
    test::StepFrames(engine_, 8);          // Sit ends and its exit-time transition goes on to Bow
    EXPECT_EQ(animator_->currentStateName(), "Bow");
}

TEST_F(AnimatorTest, UnknownNamesAreReportedAndChangeNothing) {
    animator_->Play("Cartwheel");
    animator_->SetBool("jump", true);
    // Reading an unknown parameter gives false rather than failing.
    EXPECT_FALSE(animator_->GetBool("jump"));
    test::StepFrames(engine_, 2);
    EXPECT_EQ(animator_->currentStateName(), "Rest");
    // At least two, since GetBool may add a line of its own; only the first two messages are
    // checked, in the order of the calls.
    ASSERT_GE(log_.size(), 2u);
    EXPECT_NE(log_[0].find("no state named \"Cartwheel\""), std::string::npos);
    EXPECT_NE(log_[1].find("no parameter named \"jump\""), std::string::npos);
}

TEST_F(AnimatorTest, ControllerSwapKeepsTheParametersTheNewOneHas) {
    animator_->SetBool("raise", true);
    animator_->SetBool("walk", true);
    animator_->SetFloat("pace", 0.9f);
    // The new controller has "raise" (bool), "pace" but as a bool, and "wave".
    auto other = MakeController(R"({
      "parameters": [ { "name": "wave", "type": "bool", "default": true }, { "name": "raise", "type": "bool" },
                      { "name": "pace", "type": "bool" } ],
      "defaultState": "Still", "states": [ { "name": "Still" } ] })");
    // The swap works at once: the checks below run without a frame in between. A value is carried
    // over only when both the name and the kind match, so raise stays true while the float pace of
    // 0.9 is dropped.
    animator_->SetController(other);
    EXPECT_EQ(animator_->runtimeController(), other.get());
    EXPECT_EQ(animator_->currentStateName(), "Still");
    EXPECT_TRUE(animator_->GetBool("raise"));
    EXPECT_TRUE(animator_->GetBool("wave"));   // its own default
    EXPECT_FALSE(animator_->GetBool("pace"));  // same name, other kind: starts at its default
    EXPECT_FALSE(animator_->HasParameter("walk"));
}

TEST_F(AnimatorTest, SpeedZeroFreezesTheClipAndTimeScaleZeroFreezesAnimators) {
    // Lift plays the same clip as Raise, but no transition leads out of it while walk is false. In
    // Raise itself the unset raise parameter would send the machine back to Rest.
    animator_->Play("Lift");
    test::StepFrames(engine_, 3);
    const float pitch = ArmPitch();
    // 0.3 s at 90 degrees a second.
    EXPECT_NEAR(pitch, 27.0f, 0.05f);
    animator_->speed = 0.0f;
    test::StepFrames(engine_, 5);
    // Compared exactly: a frozen clip must give the very same pose, not one that has crept a
    // little.
    EXPECT_EQ(ArmPitch(), pitch);
    EXPECT_NEAR(animator_->normalizedTime(), 0.3f, 1e-4f);
    animator_->speed = 1.0f;
    engine_.clock().timeScale = 0.0f;
    test::StepFrames(engine_, 5);
    EXPECT_EQ(ArmPitch(), pitch);
    engine_.clock().timeScale = 2.0f;
    test::StepFrames(engine_, 1);  // 0.2 scaled seconds
    // The clip stood at 0.3 s through both freezes, so 0.2 s more make 0.5 s, and that times 90 is
    // 45.
    EXPECT_NEAR(ArmPitch(), 45.0f, 0.05f);
}

TEST_F(AnimatorTest, RootTracksMoveTheObjectOnlyWithRootMotion) {
    root_->transform().SetPosition({5, 0, 0});
    // The transition to Walk also needs pace above 0.25, which its default of 0.5 meets without
    // being set here.
    animator_->SetBool("walk", true);
    test::StepFrames(engine_, 5);
    ASSERT_EQ(animator_->currentStateName(), "Walk");
    // Walk's root track runs from z = 0 to 1. Without root motion it is not applied at all, so the
    // object neither drifts nor is pulled to the clip's own coordinates.
    EXPECT_NEAR(glm::length(root_->transform().position() - glm::vec3(5, 0, 0)), 0.0f, 1e-5f);
    animator_->applyRootMotion = true;
    root_->transform().SetEulerAngles({0, 90, 0});  // the clip's +Z is the figure's facing
    test::StepFrames(engine_, 15);                  // 1.5 s: the cycle wraps once on the way
    // A quarter turn about Y points +Z along +X, and 1.5 s at one unit a second take x from 5 to
    // 6.5. The track falls from 1 back to 0 where the clip wraps; taking that drop for movement
    // would leave the figure one unit short, at 5.5.
    EXPECT_NEAR(root_->transform().position().x, 6.5f, 0.02f);
    EXPECT_NEAR(root_->transform().position().z, 0.0f, 0.02f);
}

TEST_F(AnimatorTest, DisabledAnimatorsStandStill) {
    animator_->Play("Lift");
    test::StepFrames(engine_, 2);
    const float pitch = ArmPitch();
    animator_->SetEnabled(false);
    test::StepFrames(engine_, 4);
    EXPECT_EQ(ArmPitch(), pitch);
    animator_->SetEnabled(true);
    test::StepFrames(engine_, 1);
    // Playback goes on from where it stopped. Had it started over, one frame would give at most 9
    // degrees, below the 18 reached before.
    EXPECT_GT(ArmPitch(), pitch);
}

// A held pose (Raise keeps the arm at 90 degrees) is put back every frame over whatever game code
// wrote in between, leaves what it does not animate alone, and marks the arm written each frame.
TEST_F(AnimatorTest, AHeldPoseIsPutBackOverGameWritesEveryFrame) {
    struct Case {
        const char* what;
        void (*write)(Transform&);
    };
    // The cases differ in which part of the transform they write. The one that writes nothing
    // still matters, because the arm must count as written even when its pose comes out the same.
    const Case cases[] = {
        {"nothing", [](Transform&) {}},
        {"a rotation in angles",
         [](Transform& t) {
             t.SetLocalEulerAngles({10, 20, 0});
         }},
        {"a rotation as a quaternion",
         [](Transform& t) { t.SetLocalRotation(glm::angleAxis(0.3f, glm::vec3(0, 1, 0))); }},
        {"a position",
         [](Transform& t) {
             t.SetLocalPosition({1, 2, 3});
         }},
    };
    animator_->SetBool("raise", true);
    test::StepFrames(engine_, 80);  // the fade and the clip are over: the pose is held
    ASSERT_EQ(animator_->currentStateName(), "Raise");
    const glm::quat held = arm_->transform().localRotation();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The second round repeats the write after the pose was already restored once, so a
        // restore that works only the first time is caught.
        for (int round = 0; round < 2; ++round) {
            Transform& t = arm_->transform();
            const glm::vec3 position = t.localPosition();
            c.write(t);
            // Taken after the write, so the check below asks that the game's position survives the
            // frame, whatever the case set it to.
            const glm::vec3 written = t.localPosition();
            const uint64_t before = t.OwnVersion();
            test::StepFrames(engine_, 1);
            EXPECT_EQ(t.localRotation(), held);
            EXPECT_NEAR(ArmPitch(), 90.0f, 0.05f);
            EXPECT_EQ(t.localPosition(), written);  // the clip binds no position of the arm
            // The version must rise even though the rotation ends up equal, or code that watches
            // it would miss that the animator wrote the arm.
            EXPECT_GT(t.OwnVersion(), before);
            // Undoes the position case, so each round starts from the same place.
            t.SetLocalPosition(position);
        }
    }
}

TEST(AnimatorControllerTest, MalformedControllersAreRejectedWithTheirPlace) {
    struct Bad {
        const char* json;
        // Only a part of the expected message, chosen to hold the place or the reason of the
        // fault; the rest of the wording is free to change.
        const char* fault;
    };
    // Each text has one fault to find. Several transitions leave out "from", and the message
    // expected for them is about something else, so that alone is not what gets rejected.
    const Bad cases[] = {
        {R"({"states": []})", "states: expected an array of at least one state"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "state \"A\" twice"},
        {R"({"states": [{"name": "A", "clip": "Missing"}]})", "states[0].clip: no clip named \"Missing\""},
        {R"({"states": [{"name": "A"}], "transitions": [{"to": "B", "exitTime": 1}]})",
         "transitions[0].to: no state"},
        {R"({"states": [{"name": "A"}], "transitions": [{"to": "A", "when": [["x", "true"]]}]})",
         "when[0]: no parameter named \"x\""},
        {R"({"parameters": [{"name": "f", "type": "float"}], "states": [{"name": "A"}],
             "transitions": [{"to": "A", "when": [["f", "true"]]}]})",
         "tests a bool parameter"},
        {R"({"parameters": [{"name": "f", "type": "int"}], "states": [{"name": "A"}]})",
         "parameters[0].type"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]})",
         "needs conditions or an exit time"},
        {R"({"states": [{"name": "A"}], "defaultState": "Z"})", "defaultState: no state named \"Z\""},
        {R"({"parameters": [{"name": "grab", "type": 2}], "states": [{"name": "A"}]})", "wrong kind"},
        {R"({"clips": {"Open": {"length": "long", "tracks": 7}}, "states": [{"name": "A"}]})", "Open"},
        {R"({"states": [{"name": "A"}], "clips": {"clips": {"C": {"tracks": [{"property": "wobble", "keys": [[0, 1]]}]}}}})",
         "clips.C.tracks[0].property: unknown property \"wobble\""},
        {R"({"states": [{"name": "A"}], "clips": {"clips": {"C": {"tracks": [{"property": "position.q", "keys": [[0, 1]]}]}}}})",
         "needs an axis"},
        {R"({"states": [{"name": "A"}], "clips": {"clips": {"C": {"length": -1}}}})",
         "length: expected a positive number"},
        {R"({"states": [{"name": "A"}], "speeed": 2})", "unknown field \"speeed\""},
    };
    for (const Bad& b : cases) {
        // A new controller for each case, so nothing parsed from one text can affect the next.
        AnimatorController c;
        const std::string error = AnimatorController::Parse(Json::parse(b.json), ".", c);
        EXPECT_NE(error.find(b.fault), std::string::npos) << b.json << "\n gave: " << error;
    }
}

TEST(AnimatorControllerTest, MissingOrBrokenControllerFilesLeaveTheAnimatorIdle) {
    Runtime runtime;
    Engine& engine = runtime.engine();
    const auto dir =
        std::filesystem::temp_directory_path() / ("mf_animator_test_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // The JSON breaks off in the middle of a state: the file exists but cannot be parsed, unlike
    // the absent one below.
    std::ofstream(dir / "broken.json") << "{ \"states\": [ { \"name\": ";
    LogSink previous = SetLogSink([](LogLevel, std::string_view) {});
    std::string error;
    // Both kinds of failure return null, and for the broken file the error text names it.
    EXPECT_EQ(AnimatorController::Load(dir, "broken.json", &error), nullptr);
    EXPECT_NE(error.find("broken.json"), std::string::npos);
    EXPECT_EQ(AnimatorController::Load(dir, "absent.json", &error), nullptr);
    GameObject& o = engine.CreateObject("Figure");
    Animator& a = o.AddComponent<Animator>();
    a.SetController((dir / "absent.json").string());
    // With no usable controller these calls have no parameter or state to act on; they must pass
    // without a crash and leave the state name empty.
    a.SetBool("walk", true);
    a.Play("Walk");
    test::StepFrames(engine, 3);
    EXPECT_EQ(a.currentStateName(), "");
    SetLogSink(previous);
    std::filesystem::remove_all(dir);
}

// ---------------------------------------------------------------------------------------------
class ClipPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterEngineTypesOnce();
        dir_ = std::filesystem::temp_directory_path() /
               ("mf_clip_test_" + std::to_string(getpid()));  // ctest runs tests side by side
        std::filesystem::create_directories(dir_);
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the runtime opens it.
        std::ofstream(dir_ / "door.json") << R"({ "clips": {
          "Open":  { "length": 1, "tracks": [ { "path": "Hinge", "property": "rotation.y", "keys": [[0, 0, 100, 100], [1, 100, 100, 100]] } ] },
          "Close": { "length": 1, "tracks": [ { "path": "Hinge", "property": "rotation.y", "keys": [[0, 100, -100, -100], [1, 0, -100, -100]] } ] },
          "Glow":  { "length": 1, "loop": true, "tracks": [
              { "path": "Hinge", "property": "material.color.a", "keys": [[0, 0.5], [1, 0.5]] },
              { "path": "Hinge", "property": "rotation.y", "keys": [[0, -20], [1, -20]] },
              { "path": "Lens", "property": "Camera.fieldOfView", "keys": [[0, 30, 10, 10], [1, 40, 10, 10]] } ] }
        } })";
        EngineConfig config;
        config.assetsDir = dir_;
        RuntimeOptions options;
        options.engine = config;
        runtime_ = std::make_unique<Runtime>(options);
        engine_ = &runtime_->engine();
        door_ = &engine_->CreateObject("Door");
        hinge_ = &engine_->CreateObject("Hinge", door_);
        // The alpha and field of view tracks write to components, so the Hinge needs a renderer
        // and the Lens a camera for them to have a target.
        hinge_->AddComponent<MeshRenderer>();
        lens_ = &engine_->CreateObject("Lens", door_);
        lens_->AddComponent<Camera>();
        player_ = &door_->AddComponent<Animation>();
        // The name is relative to the assets folder, which is set to dir_ above.
        player_->clips = "door.json";
    }
    void TearDown() override {
        // The runtime goes first, so that nothing is using the folder when it is deleted. The raw
        // object pointers of the fixture are invalid from here on.
        runtime_.reset();
        std::error_code ec;
        // This overload puts a failure into ec instead of throwing, so a file that cannot be
        // deleted does not fail the test.
        std::filesystem::remove_all(dir_, ec);
    }
    static void RegisterEngineTypesOnce() {
        TypeRegistry::Global().Register<Camera>("Camera");
        TypeRegistry::Global().Register<MeshRenderer>("MeshRenderer");
    }
    // Degrees read back in the range from 0 to 360, so a turn of -20 shows up as 340.
    float Yaw() const { return hinge_->transform().localEulerAngles().y; }

    std::filesystem::path dir_;
    std::unique_ptr<Runtime> runtime_;
    Engine* engine_ = nullptr;
    GameObject *door_ = nullptr, *hinge_ = nullptr, *lens_ = nullptr;
    Animation* player_ = nullptr;
};

TEST_F(ClipPlayerTest, PlaysAClipByNameAndHoldsItsEnd) {
    player_->Play("Open");
    EXPECT_TRUE(player_->IsPlaying("Open"));
    test::StepFrames(*engine_, 5);
    // Half a second at 100 degrees a second.
    EXPECT_NEAR(Yaw(), 50.0f, 0.05f);
    test::StepFrames(*engine_, 7);
    EXPECT_NEAR(Yaw(), 100.0f, 0.05f);
    // After 1.2 s the one-second clip counts as finished, although its last pose stays on the
    // hinge.
    EXPECT_FALSE(player_->isPlaying());
}

TEST_F(ClipPlayerTest, CrossFadeBlendsFromTheRunningClip) {
    player_->Play("Open");
    test::StepFrames(*engine_, 12);  // open at 100
    // Open has already ended here, yet its held pose still serves as the start of the fade.
    player_->CrossFade("Close", 0.4f);
    test::StepFrames(*engine_, 2);  // fade half way: Open holds 100, Close is at 80
    // Close falls from 100 by 100 degrees a second, so it stands at 80 after 0.2 s; half of each
    // gives (100 + 80) / 2 = 90.
    EXPECT_NEAR(Yaw(), 90.0f, 0.05f);
    test::StepFrames(*engine_, 2);
    // At 0.4 s the fade is complete and Close has reached 100 - 40 = 60.
    EXPECT_NEAR(Yaw(), 60.0f, 0.05f);  // Close alone now
}

TEST_F(ClipPlayerTest, HigherLayersWinAndMaterialAndFieldTracksApply) {
    // Both clips run at the same time, each on its own layer; starting one does not stop the
    // other.
    player_->Play("Open", 0);
    player_->Play("Glow", 1);
    test::StepFrames(*engine_, 5);
    // Open alone would have the hinge at 50 by now. The higher layer replaces that value and does
    // not add to it.
    EXPECT_NEAR(Yaw(), 340.0f, 0.05f);  // layer 1 turns the hinge to -20 too, and wins
    EXPECT_NEAR(hinge_->GetComponent<MeshRenderer>()->material().color.a, 0.5f, 1e-4f);
    // The track climbs from 30 at 10 a second, which makes 35 after 0.5 s.
    EXPECT_NEAR(lens_->GetComponent<Camera>()->fieldOfView, 35.0f, 0.01f);
    player_->Play("Nope");  // reported, nothing changes
    EXPECT_TRUE(player_->IsPlaying("Glow"));
}

}  // namespace
}  // namespace mf
