// The checkpoint chain: a player body walks through box triggers and each checkpoint hands over
// in order; the action button, the options of the general checkpoint, crouch points, the position
// fixer and the level end through the level controller's LevelFinisher.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "../platform/physics/PhysicsFixtures.h"
#include "../support/TestWorld.h"
#include "FinisherProbe.h"
#include "core/GameManager.h"
#include "game/GameTypes.h"
#include "platform/Clock.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Ui.h"
#include "scenes/MainCamera.h"
#include "tasks/CheckpointManager.h"
#include "tasks/Crouch.h"
#include "tasks/PositionFixer.h"

namespace mf {
namespace {

using test::Comp;
using test::FinisherProbe;
using test::Obj;

// A checkpoint at x along the street: a 2 m trigger box, a marker child, the task component.
Json Checkpoint(const std::string& id, float x, const std::string& type, Json fields, bool active) {
    // The box reaches 1 m to either side of x, so checkpoints at 0, 6 and 12 leave gaps between
    // them and a body at -5 is clear of the first. The marker's id is built from the checkpoint's,
    // as in "cp0Marker", so that tests can look it up.
    Json o = Obj(id, {Comp("BoxCollider", {{"size", {2, 2, 2}}, {"isTrigger", true}}), Comp(type, fields)},
                 {Obj(id + "Marker")});
    o["position"] = {x, 0, 0};
    // A checkpoint created inactive depends on the one before it to switch it on.
    o["active"] = active;
    return o;
}

// The rig loads a small level around the checkpoints a test passes in: controller, controls, three
// bodies, camera and action button. Tests move a body with Walk or Move, then read the outcome
// through Active, Gone and Finished. `world` is declared first because `engine` refers into it,
// and `warnings` exists before the constructor body loads the scene.
struct Chain {
    test::TestWorld world;
    Engine& engine = world.engine;
    test::WarningLog warnings;
    GameManager* manager = nullptr;
    FinisherProbe* finisher = nullptr;

    // checkpoints: extra roots (usually checkpoints); withFinisher: the controller has a LevelFinisher.
    explicit Chain(std::initializer_list<Json> checkpoints, bool withFinisher = true) {
        // The body is kinematic, so it stays where a test puts it instead of falling. The Animator
        // sits on the first child, where the crouch test fetches it.
        Json player =
            Obj("player",
                {Comp("SphereCollider", {{"radius", 0.25}}), Comp("Rigidbody", {{"isKinematic", true}})},
                {Obj("model", {Comp("Animator", {{"controller", "animation/Humanoid.controller.json"}})})});
        player["tag"] = "Player";
        // All three bodies are parked at x -20, on separate lanes at z 0, 5 and 10, away from the
        // triggers until a test moves them.
        player["position"] = {-20, 0, 0};
        Json car = Obj(
            "car", {Comp("SphereCollider", {{"radius", 0.25}}), Comp("Rigidbody", {{"isKinematic", true}})});
        car["tag"] = "Car";
        car["position"] = {-20, 0, 5};
        Json walker = Obj("walker", {Comp("SphereCollider", {{"radius", 0.25}}),
                                     Comp("Rigidbody", {{"isKinematic", true}})});
        walker["tag"] = "Walker";
        walker["position"] = {-20, 0, 10};
        // The controller stays off: its own level start is not what these cases look at.
        Json controller = Obj("controller", {Comp("GameManager", {{"sprint", "@sprint"},
                                                                  {"joystick", "@joystick"},
                                                                  {"Player", "@player"},
                                                                  {"mainCamera", "@camera"}})});
        controller["active"] = false;
        // The order of the roots does not matter for references: the controller comes first and
        // names objects listed after it, and cp0 can name a cp1 that follows it.
        Json roots = Json::array({controller,
                                  Obj("sprint"),
                                  Obj("joystick"),
                                  player,
                                  car,
                                  walker,
                                  Obj("camera", {Comp("Camera"), Comp("MainCamera")}),
                                  {{"prefab", "prefabs/ActionButton"}, {"id", "hud"}}});
        for (auto& c : checkpoints) roots.push_back(c);
        const std::string error = test::LoadSceneText(engine, Json({{"objects", roots}}).dump());
        EXPECT_EQ(error, "");
        manager = Find("controller")->GetComponent<GameManager>();
        // The controller is inactive, so the shared instance is set by hand, and before the first
        // step, so that components running in that frame can already find it.
        GameManager::Instance = manager;
        // Without a finisher the pointer stays null, and Finished() returns -1 instead of a count.
        if (withFinisher)
            finisher = static_cast<FinisherProbe*>(&Find("controller")->AddComponent(FinisherProbe::Info()));
        Frame();
    }
    // The shared instance is cleared before the engine goes down with the members. Tests that loop
    // build a fresh Chain in each pass, so a leftover reference would carry over into the next
    // one.
    ~Chain() { GameManager::Instance.Reset(); }

    // The search covers the roots and their direct children, no deeper: enough for "cp0Marker" or
    // "model". Inactive objects are found as well, which lets a test tell a checkpoint that is off
    // from one that is gone.
    GameObject* Find(const std::string& id) const {
        for (auto& root : engine.Roots()) {
            // An object marked for destruction counts as gone even while the engine still lists
            // it, and its children are skipped with it.
            if (root->IsDestroyRequested()) continue;
            if (root->sceneId == id) return root.get();
            for (std::size_t i = 0; i < root->ChildCount(); ++i)
                if (root->Child(i).sceneId == id) return &root->Child(i);
        }
        return nullptr;
    }
    // Relies on the first child of the prefab being the object that holds the Button, the one the
    // scenes name as "@hud/ActionButton".
    Button& ActionButton() const { return *Find("hud")->Child(0).GetComponent<Button>(); }
    void Frame(int n = 1) { test::StepFrames(engine, n, Clock::kFixedDeltaTime); }
    // The body jumps to the new place, so it touches no trigger on the way: going from -20 to 6
    // leaves a checkpoint at 0 alone. The two frames let the triggers and tasks respond, and they
    // add 0.04 s that timed tests have to count. Height is set to 0, and z falls back to 0 unless
    // given.
    void Move(const std::string& id, float x, float z = 0) {
        Find(id)->transform().SetPosition({x, 0, z});
        Frame(2);
    }
    void Walk(float x) { Move("player", x); }
    // A missing object reads as inactive, so a false result alone does not prove that the object
    // still exists; tests that care check Gone as well.
    bool Active(const std::string& id) const {
        GameObject* o = Find(id);
        return o && o->activeInHierarchy();
    }
    bool Gone(const std::string& id) const { return Find(id) == nullptr; }
    // -1 means there is no finisher at all, which keeps that case apart from a finisher that was
    // never called.
    int Finished() const { return finisher ? finisher->calls : -1; }
};

TEST(CheckpointChain, ThreeCheckpointsHandOverInOrderAndTheLastFinishesTheLevelOnce) {
    Chain c({Checkpoint("cp0", 0, "CheckpointManager", {{"nextCheckpoint", "@cp1"}}, true),
             Checkpoint("cp1", 6, "Crouch", {{"nextCheckpoint", "@cp2"}}, false),
             Checkpoint("cp2", 12, "CheckpointManager", Json::object(), false)});
    // A checkpoint that is still off does not react to the player passing through.
    c.Walk(6);
    // cp1 was entered while inactive. It must still be there, and so must cp0, which the jump
    // passed over.
    EXPECT_FALSE(c.Gone("cp1"));
    c.Move("walker", 0);  // a body not tagged "Player" sets nothing off
    EXPECT_FALSE(c.Gone("cp0"));

    // The player now enters cp0 for the first time. Only the direct successor may come on, so cp2
    // has to wait for cp1.
    c.Walk(0);
    EXPECT_TRUE(c.Gone("cp0"));
    EXPECT_TRUE(c.Active("cp1"));
    EXPECT_FALSE(c.Active("cp2"));
    // This Crouch point has neither crouchDown nor crouchUp set, so it hands over at once, without
    // the second that an animation takes.
    c.Walk(6);
    EXPECT_TRUE(c.Gone("cp1"));
    EXPECT_TRUE(c.Active("cp2"));
    EXPECT_EQ(c.Finished(), 0);

    c.Walk(12);
    EXPECT_EQ(c.Finished(), 1);
    ASSERT_FALSE(c.Gone("cp2"));  // the last one stays, its marker hidden
    EXPECT_FALSE(c.Active("cp2Marker"));
    // x 20 is well outside the box around 12, so the step back is a real second entry and not a
    // continued stay.
    c.Walk(20);
    c.Walk(12);  // walking back in does not finish the level a second time
    EXPECT_EQ(c.Finished(), 1);
}

TEST(CheckpointChain, TheLastCheckpointWithoutALevelFinisherWarnsAndStays) {
    // The second argument leaves the LevelFinisher off the controller. Reaching the end must then
    // produce a warning that names the component, and the checkpoint stays in place.
    Chain c({Checkpoint("cp0", 0, "CheckpointManager", Json::object(), true)}, false);
    c.Walk(0);
    EXPECT_TRUE(c.warnings.Contains("LevelFinisher"));
    EXPECT_FALSE(c.Gone("cp0"));
}

TEST(CheckpointChain, TheLevelEndAppliesNoItemListsUnlessSoundIsSet) {
    for (bool sound : {false, true}) {
        Chain c({Checkpoint("cp0", 0, "CheckpointManager",
                            {{"sound", sound}, {"onItems", {"@on"}}, {"offItems", {"@off"}}}, true),
                 Obj("on"), Obj("off")});
        // Both objects start off, so an active one afterwards shows that its list was applied. At
        // the level end the off list switches its objects on too, which is why both checks below
        // expect the value of `sound`.
        c.Find("on")->SetActive(false);
        c.Find("off")->SetActive(false);
        c.Walk(0);
        EXPECT_EQ(c.Finished(), 1);
        EXPECT_EQ(c.Active("on"), sound) << sound;
        EXPECT_EQ(c.Active("off"), sound) << sound;
    }
}

TEST(CheckpointChain, ItemListsSwitchTheirObjectsAndSoundAppliesThemTwiceToTheSameEnd) {
    // With a next checkpoint set, the lists apply whatever `sound` says, unlike at the level end.
    // The extra pass that comes with `sound` must not change the result, so both runs expect the
    // same three objects to be active.
    for (bool sound : {false, true}) {
        Chain c(
            {Checkpoint(
                 "cp0", 0, "CheckpointManager",
                 {{"sound", sound}, {"nextCheckpoint", "@cp1"}, {"onItems", {"@on"}}, {"offItems", {"@off"}}},
                 true),
             Checkpoint("cp1", 6, "CheckpointManager", Json::object(), false), Obj("on"), Obj("off")});
        c.Find("on")->SetActive(false);
        c.Find("off")->SetActive(false);
        c.Walk(0);
        EXPECT_TRUE(c.Active("on")) << sound;
        EXPECT_TRUE(c.Active("off")) << sound;  // the chain's off list switches on as well
        EXPECT_TRUE(c.Active("cp1")) << sound;
    }
}

TEST(CheckpointChain, TheActionButtonShowsOnEntryHidesOnLeavingAndOnePressActsOnce) {
    Chain c({Checkpoint("cp0", 0, "CheckpointManager",
                        {{"nextCheckpoint", "@cp1"},
                         {"actionButton", "@hud/ActionButton"},
                         {"actionImage", "ui/talk.png"}},
                        true),
             Checkpoint("cp1", 6, "CheckpointManager", {{"actionButton", "@hud/ActionButton"}}, false)});
    Button& button = c.ActionButton();
    // The button is hidden before anyone has entered a checkpoint, so its appearance below comes
    // from the entry.
    EXPECT_FALSE(button.gameObject().activeSelf());
    c.Walk(0);
    EXPECT_TRUE(button.gameObject().activeSelf());
    EXPECT_EQ(button.gameObject().GetComponent<Image>()->picture.name, "ui/talk.png");
    EXPECT_TRUE(c.Find("cp0")->GetComponent<CheckpointManager>()->trigger);
    EXPECT_FALSE(c.Gone("cp0"));  // the action waits for the press
    c.Walk(-5);
    EXPECT_FALSE(button.gameObject().activeSelf());
    // In, out and in again: three entries in all before the first press, and the button must
    // follow the last of them.
    c.Walk(0);
    c.Walk(-5);
    c.Walk(0);
    EXPECT_TRUE(button.gameObject().activeSelf());

    // The press is raised directly on the button's event, without any pointer input, and the
    // following frame lets its effects settle.
    button.onClick.Invoke();
    c.Frame();
    EXPECT_TRUE(c.Gone("cp0"));
    EXPECT_TRUE(c.Active("cp1"));
    // The player still stands where cp0 was, yet the button is hidden: the hand-over takes it away
    // without waiting for the player to leave.
    EXPECT_FALSE(button.gameObject().activeSelf());
    // The next checkpoint has not been entered: a press now reaches nobody.
    button.onClick.Invoke();
    c.Frame();
    EXPECT_EQ(c.Finished(), 0);
    c.Walk(6);
    // Both presses land before a frame runs. cp1 has no successor, so each could finish the level,
    // but the count must end at 1.
    button.onClick.Invoke();
    button.onClick.Invoke();
    c.Frame();
    EXPECT_EQ(c.Finished(), 1);
}

TEST(CheckpointChain, ACheckpointThatHasActedNeverOffersTheButtonAgain) {
    struct Case {
        const char* what;
        Json fields;
    };
    // In both cases the checkpoint remains in the scene after acting, so it can be entered again.
    // The 30 s wait is 1500 frames, far more than this test steps, so the second case never
    // reaches its hand-over here.
    const Case cases[] = {
        {"the level's last checkpoint", {{"actionButton", "@hud/ActionButton"}}},
        {"a checkpoint waiting to hand over",
         {{"actionButton", "@hud/ActionButton"},
          {"nextCheckpoint", "@cp1"},
          {"wait", true},
          {"waitTime", 30}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Chain chain({Checkpoint("cp0", 0, "CheckpointManager", c.fields, true),
                     Checkpoint("cp1", 6, "CheckpointManager", Json::object(), false)});
        Button& button = chain.ActionButton();
        chain.Walk(0);
        ASSERT_TRUE(button.gameObject().activeSelf());
        button.onClick.Invoke();
        chain.Frame();
        EXPECT_FALSE(button.gameObject().activeSelf());
        // If the checkpoint were gone, the hidden button below would prove nothing about a second
        // entry.
        ASSERT_FALSE(chain.Gone("cp0"));
        // Walking out and back in, and a placement switching the player off and on inside.
        chain.Walk(-5);
        chain.Walk(0);
        EXPECT_FALSE(button.gameObject().activeSelf());
        // Switching the body off and on inside the box can count as a fresh entry without any
        // walking, and that must not bring the button back either.
        chain.Find("player")->SetActive(false);
        chain.Frame(2);
        chain.Find("player")->SetActive(true);
        chain.Frame(2);
        EXPECT_FALSE(button.gameObject().activeSelf());
        chain.Walk(-5);
        EXPECT_FALSE(button.gameObject().activeSelf());
    }
}

TEST(CheckpointChain, ACarActsAtOnceWithoutTheButtonAndLeavesTriggerFalse) {
    // The last checkpoint stays in the scene, so its flags can be read after the action.
    Chain c({Checkpoint("cp0", 0, "CheckpointManager", {{"actionButton", "@hud/ActionButton"}}, true)});
    Ref<CheckpointManager> cp = c.Find("cp0")->GetComponent<CheckpointManager>();
    // The car is parked at z 5, so it has to change lanes as well as x to reach the box. Its tag
    // sets the checkpoint off, whereas a body tagged "Walker" does not.
    c.Move("car", 0, 0);
    EXPECT_EQ(c.Finished(), 1);
    ASSERT_TRUE(cp);
    // `trigger` is true for a player who is offered the button; the car's action leaves it false
    // and the button hidden.
    EXPECT_FALSE(cp->trigger);
    EXPECT_FALSE(c.ActionButton().gameObject().activeSelf());
    EXPECT_FALSE(c.Active("cp0Marker"));
}

TEST(CheckpointChain, AWaitingCheckpointHandsOverAfterItsWaitTime) {
    Chain c({Checkpoint("cp0", 0, "CheckpointManager",
                        {{"nextCheckpoint", "@cp1"}, {"wait", true}, {"waitTime", 0.5}}, true),
             Checkpoint("cp1", 6, "CheckpointManager", Json::object(), false)});
    c.Walk(0);
    // During the wait the checkpoint has already acted, as its hidden marker shows, but it still
    // exists and its successor is off.
    EXPECT_FALSE(c.Gone("cp0"));
    EXPECT_FALSE(c.Active("cp0Marker"));
    EXPECT_FALSE(c.Active("cp1"));
    // Together with the two frames inside Walk this makes 27 frames, 0.54 s, a little past the 0.5
    // s wait.
    c.Frame(25);  // half a second
    EXPECT_TRUE(c.Gone("cp0"));
    EXPECT_TRUE(c.Active("cp1"));
}

// `walker` is the checkpoint's own option, `arrived` says whether the test first brings the walker
// to its destination, and `handsOver` is the expected outcome.
struct WalkerCase {
    const char* name;
    bool walker;
    bool arrived;
    bool handsOver;
};

// Both conditions are needed. In the third case the walker has arrived, but with the option unset
// the checkpoint still holds back, just as it does when the walker is missing.
TEST(CheckpointChain, TheWalkerHandOverGoesOnOnlyWhenTheWalkerHasArrived) {
    const WalkerCase cases[] = {
        {"arrived", true, true, true},
        {"not arrived", true, false, false},
        {"walker not set", false, true, false},
    };
    for (const auto& k : cases) {
        Json fixer = Obj("dest", {Comp("BoxCollider", {{"size", {2, 2, 2}}, {"isTrigger", true}}),
                                  Comp("PositionFixer", {{"reachCamera", "@reachCam"}})});
        // The destination lies on the walker's own lane at z 10, away from the player's path, so
        // that the player's walk to cp0 cannot touch it.
        fixer["position"] = {30, 0, 10};
        Chain c(
            {Checkpoint("cp0", 0, "CheckpointManager",
                        {{"nextCheckpoint", "@cp1"}, {"walker", k.walker}, {"walker_Destination", "@dest"}},
                        true),
             Checkpoint("cp1", 6, "CheckpointManager", Json::object(), false), fixer, Obj("reachCam")});
        // The camera starts off, so finding it active later shows that the refused hand-over
        // switched it on.
        c.Find("reachCam")->SetActive(false);
        if (k.arrived) c.Move("walker", 30, 10);
        EXPECT_EQ(c.Find("dest")->GetComponent<PositionFixer>()->reach, k.arrived) << k.name;
        // The walker must be in place before this step, because arrival is judged when the player
        // enters. On refusal the view changes from the main camera to reachCam, and cp0 stays.
        c.Walk(0);
        EXPECT_EQ(c.Active("camera"), k.handsOver) << k.name;
        EXPECT_EQ(c.Active("reachCam"), !k.handsOver) << k.name;
        EXPECT_EQ(c.Gone("cp0"), k.handsOver) << k.name;
        EXPECT_EQ(c.Active("cp1"), k.handsOver) << k.name;
    }
}

TEST(CheckpointChain, PlacementTurnsThePlayerAndMovesItOnlyWithPositionset) {
    for (bool positionset : {false, true}) {
        Json pose = Obj("pose");
        pose["position"] = {40, 1, 3};
        pose["rotation"] = {0, 90, 0};
        Chain c({Checkpoint(
                     "cp0", 0, "CheckpointManager",
                     {{"nextCheckpoint", "@cp1"}, {"positionSeter", "@pose"}, {"positionset", positionset}},
                     true),
                 Checkpoint("cp1", 6, "CheckpointManager", Json::object(), false), pose});
        // Entering at 0.5 instead of 0 gives the player a position of its own, so an unmoved
        // player cannot be mistaken for one that was put at the origin.
        c.Walk(0.5f);
        const Transform& player = c.Find("player")->transform();
        EXPECT_NEAR(player.eulerAngles().y, 90.0f, 0.01f) << positionset;
        // The turn to 90 degrees is expected in both runs; the position changes to (40, 1, 3) only
        // with the option set and otherwise remains (0.5, 0, 0).
        const glm::vec3 expected = positionset ? glm::vec3(40, 1, 3) : glm::vec3(0.5f, 0, 0);
        EXPECT_NEAR(glm::distance(player.position(), expected), 0.0f, 1e-4f) << positionset;
        EXPECT_TRUE(c.Active("player"));
    }
}

TEST(CheckpointChain, PlayerControlsOffKeepsTheControlsOffAcrossTheHandOver) {
    for (bool off : {false, true}) {
        Chain c({Checkpoint("cp0", 0, "CheckpointManager",
                            {{"nextCheckpoint", "@cp1"}, {"playerControlsOff", off}}, true),
                 Checkpoint("cp1", 6, "CheckpointManager", Json::object(), false)});
        c.Walk(0);
        // Read after the hand-over: with the option unset both controls are showing, with it set
        // both are still hidden.
        EXPECT_EQ(c.Active("joystick"), !off) << off;
        EXPECT_EQ(c.Active("sprint"), !off) << off;
    }
}

TEST(CheckpointChain, PlayerChangeHandsTheFollowCameraToTheOtherCharacter) {
    for (bool change : {false, true}) {
        Chain c({Checkpoint("cp0", 0, "CheckpointManager",
                            {{"nextCheckpoint", "@cp1"}, {"playerChange", change}, {"npc", "@npc"}}, true),
                 Checkpoint("cp1", 6, "CheckpointManager", Json::object(), false), Obj("npc")});
        auto* follow = c.Find("camera")->GetComponent<MainCamera>();
        // The target is set by hand, so the run without the change can show that the hand-over
        // leaves it on the player.
        follow->target = c.Find("player");
        c.Walk(0);
        EXPECT_EQ(follow->target.Get(), c.Find(change ? "npc" : "player")) << change;
        EXPECT_TRUE(c.Active("cp1")) << change;
    }
}

// `down` and `up` are the point's two options. `animates` tells whether the pose is set and the
// hand-over delayed, `crouched` is looked at only in that case, and `sprintShown` is the state of
// the sprint control once the hand-over is done.
struct CrouchCase {
    const char* name;
    bool down, up;
    bool animates;
    bool crouched;
    bool sprintShown;
};

TEST(CrouchPoint, CrouchesOrStandsThenHandsOverASecondLater) {
    // When both options are set, crouching wins. With neither, the point leaves the pose alone and
    // hands over immediately.
    const CrouchCase cases[] = {
        {"down", true, false, true, true, false},
        {"up", false, true, true, false, true},
        {"both", true, true, true, true, false},
        {"neither", false, false, false, false, true},
    };
    for (const auto& k : cases) {
        Chain c({Checkpoint("cp0", 0, "Crouch",
                            {{"nextCheckpoint", "@cp1"}, {"crouchDown", k.down}, {"crouchUp", k.up}}, true),
                 Checkpoint("cp1", 6, "CheckpointManager", Json::object(), false)});
        Animator& animator = *c.Find("player")->Child(0).GetComponent<Animator>();
        // Of the four cases only "up" starts crouched; its flag has to go from true to false,
        // while "down" and "both" go from false to true.
        animator.SetBool("crouch", !k.down && k.up);  // standing up starts from a crouch
        c.Walk(0);
        // For "neither" the expected value is simply the starting one, false, since nothing should
        // touch the flag.
        EXPECT_EQ(animator.GetBool("crouch"), k.animates ? k.crouched : (!k.down && k.up)) << k.name;
        EXPECT_EQ(c.Gone("cp0"), !k.animates) << k.name;
        if (k.animates) {
            EXPECT_FALSE(c.Active("joystick")) << k.name;  // no walking off mid-crouch
            // With the two frames from Walk this is 52 frames, 1.04 s, just past the one-second
            // delay.
            c.Frame(50);
            EXPECT_TRUE(c.Gone("cp0")) << k.name;
        }
        EXPECT_TRUE(c.Active("cp1")) << k.name;
        // After crouching, the sprint control stays hidden even though the hand-over is complete;
        // after standing up it is back.
        EXPECT_EQ(c.Active("sprint"), k.sprintShown) << k.name;
    }
}

TEST(PositionFixerTask, WithoutATriggerItPlacesItsObjectsBeforeTheFirstFrame) {
    Json pose = Obj("pose");
    pose["position"] = {3, 0, 4};
    pose["rotation"] = {0, 45, 0};
    // This fixer has no collider, so no arrival can set it off. The placement must be done by the
    // time the rig's constructor, which steps one frame, returns; the test itself steps none.
    Chain c({Obj("fixer", {Comp("PositionFixer", {{"player", {"@prop"}},
                                                  {"Position", {"@pose"}},
                                                  {"positionset", true},
                                                  {"rotationset", true}})}),
             Obj("prop"), pose});
    const Transform& prop = c.Find("prop")->transform();
    EXPECT_NEAR(glm::distance(prop.position(), glm::vec3(3, 0, 4)), 0.0f, 1e-4f);
    EXPECT_NEAR(prop.eulerAngles().y, 45.0f, 0.01f);
}

TEST(PositionFixerTask, OnlyAWalkerArrivingPlacesSetsReachAndSwitchesItemsAfterTheirWaits) {
    Json pose = Obj("pose");
    pose["position"] = {3, 0, 4};
    // Two objects are listed against a single pose, so the fixer also has to cope with lists of
    // unequal length.
    Json fixer = Obj("fixer", {Comp("BoxCollider", {{"size", {2, 2, 2}}, {"isTrigger", true}}),
                               Comp("PositionFixer", {{"player", {"@prop", "@extra"}},
                                                      {"Position", {"@pose"}},
                                                      {"positionset", true},
                                                      {"enable", true},
                                                      {"onItems", {"@on"}},
                                                      {"enableWait", 0.2},
                                                      {"disable", true},
                                                      {"offItems", {"@off"}},
                                                      {"disableWait", 0.4}})});
    fixer["position"] = {20, 0, 0};
    Chain c({fixer, Obj("prop"), Obj("extra"), pose, Obj("on"), Obj("off")});
    // `on` starts off and `off` stays active, so each switch is visible as a change.
    c.Find("on")->SetActive(false);
    auto* fix = c.Find("fixer")->GetComponent<PositionFixer>();
    const Transform& prop = c.Find("prop")->transform();
    EXPECT_NEAR(glm::distance(prop.position(), glm::vec3(0)), 0.0f, 1e-4f);  // waits for a walker
    // The player enters the same box first and must leave `reach` unset; the walker that follows
    // is what counts.
    c.Walk(20);
    EXPECT_FALSE(fix->reach);
    c.Move("walker", 20);
    EXPECT_TRUE(fix->reach);
    EXPECT_NEAR(glm::distance(prop.position(), glm::vec3(3, 0, 4)), 0.0f, 1e-4f);
    EXPECT_FALSE(c.Active("on"));
    // 12 frames, 0.24 s, since the walker was moved: past the 0.2 s wait but short of the 0.4 s
    // one.
    c.Frame(10);
    EXPECT_TRUE(c.Active("on"));
    EXPECT_TRUE(c.Active("off"));
    // 22 frames, 0.44 s. Both waits run from the arrival; one after the other, they would need 0.6
    // s and `off` would still be active.
    c.Frame(10);
    EXPECT_FALSE(c.Active("off"));
}

TEST(PositionFixerTask, TheWateringSequencePoursShowsTheItemsAndStopsAgain) {
    // The same object is in both lists: the sequence shows it while pouring and hides it at the
    // end. It starts off, so both changes can be seen.
    Json fixer = Obj("fixer", {Comp("BoxCollider", {{"size", {2, 2, 2}}, {"isTrigger", true}}),
                               Comp("PositionFixer", {{"player", {"@gardener"}},
                                                      {"Position", {"@pose"}},
                                                      {"water", true},
                                                      {"onItems", {"@can"}},
                                                      {"offItems", {"@can"}}})});
    fixer["position"] = {20, 0, 0};
    Chain c({fixer,
             Obj("gardener", {Comp("Animator", {{"controller", "animation/Humanoid.controller.json"}})}),
             Obj("pose"), Obj("can")});
    c.Find("can")->SetActive(false);
    Animator& animator = *c.Find("gardener")->GetComponent<Animator>();
    c.Move("walker", 20);  // two frames of the sequence's first half second
    EXPECT_FALSE(animator.GetBool("watering"));
    // The times in this test include the two frames stepped by Move: 26 frames at 0.02 s are 0.52
    // s. The pouring flag is up by then, but the can follows later, between 0.52 s and 0.72 s.
    c.Frame(24);  // 0.52 s
    EXPECT_TRUE(animator.GetBool("watering"));
    EXPECT_FALSE(c.Active("can"));
    c.Frame(10);  // 0.72 s
    EXPECT_TRUE(c.Active("can"));
    // The checks at 4.62 s and 4.82 s bracket the end of the pouring, so a change to the
    // sequence's timing has to keep the stop between them or move the frame counts too.
    c.Frame(195);  // 4.62 s
    EXPECT_TRUE(animator.GetBool("watering"));
    c.Frame(10);  // 4.82 s
    EXPECT_FALSE(animator.GetBool("watering"));
    EXPECT_FALSE(c.Active("can"));
}

}  // namespace
}  // namespace mf
