// The end of a level and the boxes around it: the success camera's flight, the saved progress and
// reward, the rating question on every fifth level, the pause and the result boxes' buttons.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <glm/gtc/quaternion.hpp>

#include "../frontend/PlaySceneParts.h"
#include "../platform/Fixtures.h"
#include "PlaySceneJson.h"
#include "core/GameManager.h"
#include "core/LevelFinisher.h"
#include "core/WinCamera.h"
#include "game/GameTypes.h"
#include "platform/Clock.h"
#include "platform/SceneManager.h"
#include "platform/SettingsStore.h"
#include "platform/animation/Animator.h"

namespace mf {
namespace {

using test::Comp;
using test::FindBySceneId;

constexpr int kInstantLevel = 7;  // its shot has no success time
constexpr int kFlightLevel = 10;  // its shot is the one the flight tests read
// Three frames make 0.75 s and four make 1 s. The value lies clearly between them, so small
// rounding cannot move the result to another frame.
constexpr float kWait = 0.9f;     // every other level's success time: the result in frame 4

using test::Inactive;
using test::Obj;
using test::Ui;

// The flight level starts at (1, 2, 3) turned a quarter to the right and flies the given moves.
std::string PlayScene(const Json& flightMoves) {
    // Builds the scene around the controller. Cutscenes, spawns, info texts and switches are left
    // out, so the manager also has to start a level without those lists.
    Json shots = Json::array(), levels = Json::array();
    for (int i = 0; i < GameManager::kLevelCount; ++i) {
        // With no moves listed, the camera stands at its start pose until the success time is
        // over.
        Json shot = {{"position", {0, 5, -5}},
                     {"rotation", {0, 0, 0}},
                     {"cameraWait", kWait},
                     {"cameraNo", Json::array()}};
        if (i == kInstantLevel) shot["cameraWait"] = 0;
        if (i == kFlightLevel) {
            shot["position"] = {1, 2, 3};
            shot["rotation"] = {0, 90, 0};
            // The flight tests run for about six seconds. A success time of 30 s keeps the result
            // from switching the camera off in the middle of them.
            shot["cameraWait"] = 30;
            shot["cameraNo"] = flightMoves;
        }
        shots.push_back(shot);
        levels.push_back("@level" + std::to_string(i));
    }
    Json manager = Comp("GameManager", {{"level", levels},
                                        {"sprint", "@sprint"},
                                        {"joystick", "@joystick"},
                                        {"mainCamera", "@camera"},
                                        {"successCamera", "@winCamera"},
                                        {"coinsBar", "@coins"},
                                        {"rateCanvas", "@rateCanvas"},
                                        {"RateBox", "@rateBox"},
                                        {"SuccessBox", "@success"},
                                        {"SuccessFinalBox", "@successFinal"},
                                        {"FailedBox", "@failed"},
                                        {"PauseBox", "@pauseBox"},
                                        {"MiniMap", "@map"},
                                        {"ButonsCanvas", "@buttons"}});
    // Two objects carry a LevelFinisher, the controller and "finish", so a test can end the same
    // level from both. The rateBox starts active under the main canvas, apart from rateCanvas, so
    // that closing it is a visible change.
    Json objects = Json::array({
        Obj("controller", {manager, Comp("PlayerSetting", {{"player", "@player"}}), Comp("LevelProgress"),
                           Comp("LevelFinisher"), Comp("AudioSource")}),
        Inactive(Obj("player")),
        Inactive(Obj("camera", {Comp("Camera")})),
        Inactive(Obj("winCamera", {Comp("Camera"), Comp("WinCamera", {{"successCamera", shots}})})),
        Obj("target"),
        Obj("sprint"),
        Obj("joystick"),
        Obj("finish", {Comp("LevelFinisher")}, {Obj("flag"), Obj("arrow")}),
        Inactive(Obj("rateCanvas", {Comp("Canvas")})),
        Obj("canvas", {Comp("Canvas")},
            {Ui("buttons", {Comp("Canvas")}), Ui("coins"),
             Ui("map", {Comp("Animator", {{"controller", "animation/Minimap.controller.json"}})}),
             Inactive(Ui("pauseBox")), Inactive(Ui("success")), Inactive(Ui("successFinal")),
             Inactive(Ui("failed")), Ui("rateBox")}),
    });
    for (int i = 0; i < GameManager::kLevelCount; ++i)
        objects.push_back(Inactive(Obj("level" + std::to_string(i))));
    return Json{{"objects", objects}}.dump();
}

// Quarter-second frames keep every time below exact.
struct PlayWorld : test::TestWorld {
    // The order matters. The store is filled before the load because the manager picks its level
    // from it, and one frame runs before the canvas is shown because a level start hides the
    // buttons, the coin bar and the controls.
    explicit PlayWorld(int level, const Json& flightMoves = Json::array())
        : TestWorld({.frameSeconds = 0.25f}) {
        Store::SetInt("Tutorial", 1);
        Store::SetInt("Level", level);
        LoadText(PlayScene(flightMoves));
        Frames(1);
        // Free play: the info box has been confirmed.
        Manager().ShowCanvas();
        Manager().ShowMap();
    }
    GameManager& Manager() { return *Get("controller").GetComponent<GameManager>(); }
    // This is the finisher on the controller. The one on the "finish" object has to be fetched by
    // name.
    LevelFinisher& Finisher() { return *Get("controller").GetComponent<LevelFinisher>(); }
    Transform& WinCam() { return Get("winCamera").transform(); }
    bool MapShown() { return Get("map").GetComponent<Animator>()->GetBool("viewmap"); }
};

TEST(LevelEndTest, TheSuccessCameraFliesThenTheLevelIsSavedAndRewarded) {
    PlayWorld w(3);
    Store::SetInt("PlayerCoins", 120);
    Store::SetInt("SavedLevel", 2);
    // The manager's coin count follows the store once a frame, so this frame lets it pick up the
    // 120 coins before the level ends.
    w.Frames(1);
    w.Finisher().StayinParking();
    for (const char* hidden : {"buttons", "coins", "joystick", "sprint", "camera"})
        EXPECT_FALSE(w.Active(hidden)) << hidden;
    EXPECT_FALSE(w.MapShown());
    EXPECT_TRUE(w.Active("winCamera"));

    w.Frames(3);  // 0.75 s: still flying
    EXPECT_TRUE(w.Active("winCamera"));
    EXPECT_FALSE(w.Active("success"));
    // Neither progress nor reward is written when the flight starts; both come with the result.
    EXPECT_EQ(Store::GetInt("Level"), 3);
    EXPECT_EQ(Store::GetInt("PlayerCoins"), 120);

    // The fourth frame reaches 1 s and passes the 0.9 s success time. Level 3 then stores 4 as the
    // next level, the saved level moves from 2 to 4, and the coins go from 120 to 120 + 500 = 620.
    w.Frames(1);
    EXPECT_FALSE(w.Active("winCamera"));
    EXPECT_TRUE(w.Active("camera"));
    EXPECT_TRUE(w.Active("success"));
    EXPECT_FALSE(w.Active("successFinal"));
    EXPECT_FALSE(w.Active("rateCanvas"));
    EXPECT_EQ(Store::GetInt("Level"), 4);
    EXPECT_EQ(Store::GetInt("SavedLevel"), 4);
    EXPECT_EQ(Store::GetInt("PlayerCoins"), 620);

    // A second ending (a finish trigger after the task already ended it) pays nothing more.
    w.Finisher().StayinParking();
    // Together with the calls around it, this tries the ending from the controller, from the
    // finish trigger and by the box itself. The two seconds that follow would be enough for
    // another delayed result to arrive.
    w.Get("finish").GetComponent<LevelFinisher>()->StayinParking();
    w.Manager().ShowSuccessBox();
    w.Frames(8);
    EXPECT_EQ(Store::GetInt("PlayerCoins"), 620);
    EXPECT_EQ(Store::GetInt("Level"), 4);
}

// Adding the reward of 500 to INT_MAX - 100 would pass the largest int, and signed overflow is
// undefined in C++. The sum has to stop at the limit.
TEST(LevelEndTest, AWinNearTheLargestBalanceLeavesTheCoinsAtTheLargestBalance) {
    PlayWorld w(3);
    Store::SetInt("PlayerCoins", INT_MAX - 100);
    w.Frames(1);
    w.Manager().ShowSuccessBox();
    EXPECT_EQ(Store::GetInt("PlayerCoins"), INT_MAX);
}

// Levels count from 0, so the fifth level is index 4 and the question comes at 4, 9, 14, 19 and
// 24. Only a stored "Rated" of 1 stops it: 0, 2 and an absent key all still ask.
TEST(LevelEndTest, EveryFifthLevelAsksForARatingUntilThePlayerHasRated) {
    struct Case {
        int level;
        int rated;  // -1: never asked
        bool asks;
    } cases[] = {{4, -1, true},  {4, 0, true},   {4, 1, false},  {9, -1, true}, {14, 2, true}, {19, -1, true},
                 {24, -1, true}, {24, 1, false}, {3, -1, false}, {3, 0, false}, {5, -1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " rated " + std::to_string(c.rated));
        PlayWorld w(c.level);
        // A value of -1 leaves the key unwritten, which keeps "never asked" apart from a stored 0.
        if (c.rated >= 0) Store::SetInt("Rated", c.rated);
        w.Finisher().StayinParking();
        w.Frames(4);
        EXPECT_EQ(w.Active("rateCanvas"), c.asks);
        const bool boxShown = w.Active("success") || w.Active("successFinal");
        EXPECT_EQ(boxShown, !c.asks);
        EXPECT_EQ(w.Active("successFinal"), !c.asks && c.level == 24) << "the last level has its own box";
        // After level 24 this stores 25, one past the last index. A play scene loaded with that
        // value has no level to start.
        EXPECT_EQ(Store::GetInt("Level"), c.level + 1) << "progress is saved either way";
        EXPECT_EQ(Store::GetInt("PlayerCoins"), c.asks ? 0 : 500) << "the reward comes with the box";
    }
}

// With a success time of 0, a single frame must already show the box and hand the view back to the
// main camera.
TEST(LevelEndTest, ALevelWithoutSuccessTimeShowsItsResultAtOnce) {
    PlayWorld w(kInstantLevel);
    w.Finisher().StayinParking();
    w.Frames(1);
    EXPECT_FALSE(w.Active("winCamera"));
    EXPECT_TRUE(w.Active("camera"));
    EXPECT_TRUE(w.Active("success"));
    EXPECT_EQ(Store::GetInt("Level"), kInstantLevel + 1);
}

TEST(LevelEndTest, AFinishTriggerEndsTheLevelForThePlayerAndForCars) {
    for (const char* tag : {"Player", "Car", "Untagged", "Pupil"}) {
        SCOPED_TRACE(tag);
        PlayWorld w(2);
        const bool ends = std::string(tag) == "Player" || std::string(tag) == "Car";
        // Any object will do as the body, since the trigger is called directly and only the tag
        // differs between cases. "Pupil" stands for a tag that is set but does not end a level.
        GameObject& body = w.Get("target");
        body.tag = tag;
        w.Get("finish").GetComponent<LevelFinisher>()->OnTriggerEnter(body);
        // The flag and the arrow are children of the finish object and disappear at once, while
        // the result box still waits for the success time.
        EXPECT_EQ(w.Active("flag"), !ends);
        EXPECT_EQ(w.Active("arrow"), !ends);
        EXPECT_EQ(w.Active("winCamera"), ends);
        w.Frames(4);
        EXPECT_EQ(w.Active("success"), ends);
        EXPECT_EQ(Store::GetInt("Level"), ends ? 3 : 2);
    }
}

TEST(LevelEndTest, TheSuccessCameraStartsAtItsPoseAndFliesEachMoveInItsOwnAxes) {
    // The three moves cover different ways to fill an entry: a direction by name or by number, a
    // speed of 0, and no target at all.
    Json moves = {
        {{"cameraName", "slide"}, {"Target", "@target"}, {"currentCameraDirection", "right"}, {"value", 1}},
        {{"cameraName", "skip"}, {"Target", "@target"}, {"currentCameraDirection", "up"}, {"value", 0}},
        {{"cameraName", "lift"}, {"Target", nullptr}, {"currentCameraDirection", 2}, {"value", 0.5}}};
    PlayWorld w(kFlightLevel, moves);
    // This puts the target straight along the camera's right from its start at (1, 2, 3). The
    // first step therefore leads directly towards it, by 1 × 0.25 s = 0.25.
    w.Get("target").transform().SetPosition({1, 2, -20});
    w.Manager().OnWinCamera();
    w.Frames(1);
    WinCamera& cam = *w.Get("winCamera").GetComponent<WinCamera>();
    // Turned a quarter to the right, the camera's right is the world's -z.
    EXPECT_NEAR(glm::distance(w.WinCam().position(), glm::vec3(1, 2, 3 - 0.25f)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(w.WinCam().forward(), glm::vec3(0, 0, -1)), 1.0f, 1e-4f) << "looks at its target";

    // Speed 1, lowered by 0.125 a frame: eight frames of travel, then the next move.
    w.Frames(7);
    EXPECT_EQ(cam.count, 0);
    // Eight frames use up the speed from 1 down to 0.125. The ninth finds none left and only moves
    // on to the next entry.
    w.Frames(1);
    EXPECT_EQ(cam.count, 1);
    const glm::vec3 afterSlide = w.WinCam().position();
    // Facing the target, the camera's right is the world's -x: the slide curves about the target,
    // 0.25 × (0.875 + 0.75 + ... + 0.125) = 0.875 further along.
    EXPECT_NEAR(afterSlide.x, 1 - 0.875f, 0.05f);
    const glm::vec3 toTarget = glm::normalize(glm::vec3(1, 2, -20) - afterSlide);
    EXPECT_NEAR(glm::dot(w.WinCam().forward(), toTarget), 1.0f, 1e-4f);
    w.Frames(1);
    EXPECT_EQ(cam.count, 2) << "a move without speed ends at once";
    EXPECT_NEAR(glm::distance(w.WinCam().position(), afterSlide), 0.0f, 1e-5f);

    // The lift has no target: it rises along the camera's up and keeps its heading.
    w.Frames(10);
    EXPECT_EQ(cam.count, 3);
    EXPECT_GT(w.WinCam().position().y, afterSlide.y + 0.2f);
    const glm::vec3 rest = w.WinCam().position();
    w.Frames(5);
    EXPECT_EQ(cam.count, 3);
    EXPECT_NEAR(glm::distance(w.WinCam().position(), rest), 0.0f, 1e-6f) << "the flight is over";
}

// At speed 3 a known direction would carry the camera about 4 units in these six frames. An
// unknown one must neither move it nor turn it to the target, so it still faces along the world's
// x axis.
TEST(LevelEndTest, AnEmptyOrUnknownMoveLeavesTheCameraAtItsStartPose) {
    Json unknown = {
        {{"cameraName", "odd"}, {"Target", "@target"}, {"currentCameraDirection", 9}, {"value", 3}}};
    for (const Json& moves : {Json::array(), unknown}) {
        SCOPED_TRACE(moves.dump());
        PlayWorld w(kFlightLevel, moves);
        w.Manager().OnWinCamera();
        w.Frames(6);
        EXPECT_NEAR(glm::distance(w.WinCam().position(), glm::vec3(1, 2, 3)), 0.0f, 1e-6f);
        EXPECT_NEAR(glm::dot(w.WinCam().forward(), glm::vec3(1, 0, 0)), 1.0f, 1e-4f);
        EXPECT_EQ(w.Get("winCamera").GetComponent<WinCamera>()->count, 0);
    }
}

TEST(LevelEndTest, PauseFreezesTheGameAndResumeRestoresWhatWasShowing) {
    struct Case {
        const char* name;
        // These are the states to set up before the pause and also the ones expected after the
        // resume. The controls row covers joystick and sprint together.
        bool buttons, coins, map, controls, playerActive;
    } cases[] = {
        {"free play", true, true, true, true, true},
        {"a task hid the joystick and the map", true, true, false, false, true},
        {"everything hidden", false, false, false, false, true},
        {"a cutscene hid the player", true, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayWorld w(3);
        GameManager& gm = w.Manager();
        w.Get("buttons").SetActive(c.buttons);
        w.Get("coins").SetActive(c.coins);
        if (!c.map) gm.HideMap();
        if (!c.controls) gm.PlayerControlsOff();
        w.Get("player").SetActive(c.playerActive);
        // A delayed call in flight must wait out the pause.
        w.Finisher().StayinParking();
        // Ending the level has just hidden the canvas, the controls and the map, so the state of
        // the case is built up a second time. ShowCanvas comes first because it may turn on things
        // the case wants hidden.
        gm.ShowCanvas();
        w.Get("buttons").SetActive(c.buttons);
        w.Get("coins").SetActive(c.coins);
        if (!c.controls) gm.PlayerControlsOff();
        if (c.map) gm.ShowMap();

        gm.Pause();
        EXPECT_TRUE(w.Active("pauseBox"));
        EXPECT_EQ(Time::timeScale(), 0.0f);
        // The stored flags are inverted: 1 means the part was hidden when the pause began. The
        // default of -1 tells a stored 0 from a key that was never written.
        EXPECT_EQ(Store::GetInt("ButonsCanvasOff", -1), c.buttons ? 0 : 1);
        EXPECT_EQ(Store::GetInt("CoinsBarOff", -1), c.coins ? 0 : 1);
        EXPECT_EQ(Store::GetInt("MapOff", -1), c.map ? 0 : 1);
        EXPECT_EQ(Store::GetInt("PlayerControlsOff", -1), c.controls ? 0 : 1);
        for (const char* hidden : {"buttons", "coins", "joystick", "sprint"})
            EXPECT_FALSE(w.Active(hidden)) << hidden;
        EXPECT_FALSE(w.MapShown());

        gm.Pause();  // the back key again while paused keeps what was recorded
        // On the second call everything is hidden already. Recording again would turn all flags to
        // 1, and the resume would then bring nothing back.
        EXPECT_EQ(Store::GetInt("ButonsCanvasOff", -1), c.buttons ? 0 : 1);
        // Twelve frames would be 3 s of game time, far beyond the 0.9 s, but at time scale 0 none
        // of it counts.
        w.Frames(12);
        EXPECT_FALSE(w.Active("success")) << "delayed calls stand still";
        EXPECT_TRUE(w.Active("winCamera"));

        gm.Resume();
        EXPECT_FALSE(w.Active("pauseBox"));
        EXPECT_EQ(Time::timeScale(), 1.0f);
        EXPECT_EQ(w.Active("buttons"), c.buttons);
        EXPECT_EQ(w.Active("coins"), c.coins);
        EXPECT_EQ(w.MapShown(), c.map);
        EXPECT_EQ(w.Active("joystick"), c.controls);
        EXPECT_EQ(w.Active("sprint"), c.controls);
        // No frame ran between the level's end and the pause, so the whole success time is still
        // to come. Four frames cover it.
        w.Frames(4);
        EXPECT_TRUE(w.Active("success"));
    }
}

// If a pause were accepted here, its resume would set the time scale back to 1 and let a failed
// level run on.
TEST(LevelEndTest, TheFailedBoxFreezesTheGameAndCannotBePausedAway) {
    PlayWorld w(3);
    GameManager& gm = w.Manager();
    gm.ShowFailedBox();
    EXPECT_TRUE(w.Active("failed"));
    EXPECT_EQ(Time::timeScale(), 0.0f);
    for (const char* hidden : {"buttons", "coins", "joystick", "sprint"})
        EXPECT_FALSE(w.Active(hidden)) << hidden;
    gm.Pause();
    EXPECT_FALSE(w.Active("pauseBox"));
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST(LevelEndTest, TheResultButtonsLeaveForTheRightScene) {
    struct Case {
        int level;
        // A pointer to the member function lets one table cover all the buttons, and lets the loop
        // recognise the one that needs extra setup.
        void (GameManager::*press)();
        const char* scene;
        int storedLevel;  // "Level" afterwards
    } cases[] = {
        {0, &GameManager::SuccessNext, "Loading", 0},
        {23, &GameManager::SuccessNext, "Loading", 23},
        {24, &GameManager::SuccessNext, "Splash", 24},
        {5, &GameManager::Restart, "MainScene", 5},
        {5, &GameManager::Home, "MainMenu", 5},
        {5, &GameManager::SuccessRestart, "MainScene", 5},
        {0, &GameManager::SuccessRestart, "MainScene", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " from " + std::to_string(c.level));
        PlayWorld w(c.level);
        w.Manager().Pause();  // leaving from a frozen game must not freeze the next scene
        // Replaying a level after a win must undo the step the win stored. From level 5 the store
        // holds 6 and has to read 5 again, and from level 0 it goes from 1 back to 0.
        if (c.press == &GameManager::SuccessRestart)
            Store::SetInt("Level", c.level + 1);  // the win stored the next
        (w.Manager().*c.press)();
        EXPECT_EQ(Time::timeScale(), 1.0f);
        EXPECT_EQ(Store::GetInt("Level"), c.storedLevel);
        // The scene change takes effect in the next frame, and a frame of zero length is enough
        // for it.
        w.engine.Frame(0.0f);
        EXPECT_EQ(w.engine.SceneName(), c.scene);
    }
}

TEST(LevelEndTest, NextDoesNothingWithoutALevel) {
    for (int bad : {-1, 25}) {
        PlayWorld w(3);
        // The index is overwritten after a normal start, so only the button's own range check is
        // tested. "Test" is the name of the scene loaded from text, so it means no change took
        // place.
        w.Manager().LevelID = bad;
        w.Manager().SuccessNext();
        w.Frames(1);
        EXPECT_EQ(w.engine.SceneName(), "Test") << bad;
    }
}

TEST(LevelEndTest, EitherRatingAnswerClosesTheRatingBox) {
    for (void (GameManager::*answer)() : {&GameManager::RateUs, &GameManager::NoRate}) {
        PlayWorld w(3);
        (w.Manager().*answer)();
        EXPECT_FALSE(w.Active("rateBox"));
    }
}

}  // namespace
}  // namespace mf

namespace mf {
namespace {

// The shipped play scene: every box is there, hidden, and its buttons reach the controller.
TEST(LevelEndTest, ThePlaySceneWiresItsBoxesAndSuccessShots) {
    // Uses the plain world and the shipped scene text, since the small scene above would only
    // prove its own wiring.
    test::TestWorld world;
    Engine& engine = world.engine;
    Store::SetInt("Tutorial", 1);
    ASSERT_EQ(test::LoadSceneText(engine, test::PlaySceneText()), "");
    test::StepFrames(engine, 1, 0.25f);
    GameManager& gm = *GameManager::Instance.Get();

    const std::pair<const char*, Component*> boxes[] = {{"PauseBox", gm.PauseBox.Get()},
                                                        {"SuccessBox", gm.SuccessBox.Get()},
                                                        {"SuccessFinalBox", gm.SuccessFinalBox.Get()},
                                                        {"FailedBox", gm.FailedBox.Get()},
                                                        {"RateBox", gm.RateBox.Get()},
                                                        {"rateCanvas", gm.rateCanvas.Get()},
                                                        {"successCamera", gm.successCamera.Get()}};
    for (const auto& [name, box] : boxes) {
        ASSERT_NE(box, nullptr) << name;
        EXPECT_FALSE(box->gameObject().activeSelf()) << name;
    }
    WinCamera* shots = gm.successCamera->gameObject().GetComponent<WinCamera>();
    ASSERT_NE(shots, nullptr);
    ASSERT_EQ(shots->successCamera.size(), static_cast<std::size_t>(GameManager::kLevelCount));
    for (int i = 0; i < GameManager::kLevelCount; ++i) {
        // A positive time for each level means that the shipped scene does not use the path that
        // shows the result at once.
        EXPECT_GT(shots->WaitFor(i), 0.0f) << i;
        // Each shipped move names a target, so the camera has something to look at throughout its
        // flight.
        for (const CameraNo& move : shots->ForLevel(i)->cameraNo) EXPECT_TRUE(move.Target) << i;
    }
    ASSERT_NE(gm.gameObject().GetComponent<LevelFinisher>(), nullptr);

    // The resume restores only what was showing before the pause. The buttons must be up now for
    // the last check of this part to hold.
    gm.ShowCanvas();
    // Firing the click event, here and on the resume button, tests the connection stored in the
    // scene. Calling Pause directly would pass without it.
    gm.pause->onClick.Invoke();
    EXPECT_TRUE(gm.PauseBox->gameObject().activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    GameObject* resume = gm.PauseBox->gameObject().FindChild("PauseResume");
    ASSERT_NE(resume, nullptr);
    resume->GetComponent<Button>()->onClick.Invoke();
    EXPECT_FALSE(gm.PauseBox->gameObject().activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(gm.ButonsCanvas->gameObject().activeSelf());

    // Switching to another program pauses; switching back and away again leaves it paused.
    for (int i = 0; i < 2; ++i) {
        world.input().LoseFocus();  // read in the frame that samples it
        // Calls the update directly after the loss of focus, without a full frame in between. The
        // second pass finds the game paused already and must not act as a toggle.
        gm.Update();
        EXPECT_TRUE(gm.PauseBox->gameObject().activeSelf()) << i;
    }
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // The loop leaves the game frozen. The store and the time scale are shared state, so both are
    // put back for the tests that follow.
    Store::DeleteAll();
    Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace mf
