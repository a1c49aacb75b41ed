// The level controller: how a level starts, the info box, the tutorial, the fade, the coin bar
// and the guards against a bad level index and stray developer keys.
#include "core/GameManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "../platform/Fixtures.h"
#include "PlaySceneJson.h"
#include "game/GameTypes.h"
#include "platform/Analytics.h"
#include "platform/DevMode.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/SettingsStore.h"
#include "platform/animation/Animator.h"
#include "platform/navigation/NavMeshAgent.h"
#include "scenes/MainCamera.h"

namespace mf {
namespace {

using test::Comp;
using test::FindBySceneId;

// The variations a test can ask of PlayScene. A default value gives a scene with tutorial pages
// and an opening cutscene on level 1, so most tests pass no options and steer the run through the
// store instead.
struct SceneOptions {
    // When false, PlayScene leaves out both the tutorial objects and the manager fields that refer
    // to them. The two must go together, or the fields would name objects the scene does not
    // contain.
    bool tutorial = true;
    int cutsceneLevel = 1;       // the one level with an opening cutscene
    bool delayedSwitch = false;  // a switch that waits for the info box's OK to show "late"
};

using test::Inactive;
using test::Obj;
using test::Ui;

// A small play scene: every per-level list has its 25 entries; level 0 and 16 switch "on" on
// and "off" off, with empty entries between them.
std::string PlayScene(const SceneOptions& o = {}) {
    // Four of these lists run in step: entry i of levels, spawnRefs, cutscenes and infos belongs
    // to level i, and so does entry i of switches. The roots and spawns hold the objects
    // themselves, while levels and spawnRefs hold only "@" references to them.
    Json roots = Json::array(), spawns = Json::array(), levels = Json::array(), spawnRefs = Json::array();
    Json cutscenes = Json::array(), infos = Json::array(), switches = Json::array();
    for (int i = 0; i < GameManager::kLevelCount; ++i) {
        const std::string n = std::to_string(i);
        Json spawn = Obj("spawn" + n);
        // Each level gets its own spawn pose, so a player placed at another level's spawn fails
        // the check. Level 4, for example, spawns at (4, 0.5, -8) turned by 40 degrees.
        spawn["position"] = {i, 0.5, -2.0 * i};
        spawn["rotation"] = {0, 10.0 * i, 0};
        spawns.push_back(spawn);
        // Level roots start inactive, so an active one later shows that the manager chose it.
        roots.push_back(Inactive(Obj("level" + n)));
        levels.push_back("@level" + n);
        spawnRefs.push_back("@spawn" + n);
        cutscenes.push_back(i == o.cutsceneLevel ? Json("@cut") : Json(nullptr));
        infos.push_back("Episode " + n);
        // The empty entry comes first in "enable" and last in "disable". A loop that stopped at an
        // empty entry would therefore miss "on", and one that used it without a check would fail.
        if (i == 0 || i == 16)
            switches.push_back({{"enable", {nullptr, "@on"}}, {"disable", {"@off", nullptr}}});
        else
            switches.push_back({{"enable", Json::array()}, {"disable", Json::array()}});
    }
    // Every "@name" here has to match the name of an object built further down, so renaming one
    // side means renaming the other.
    Json manager = Comp("GameManager", {{"level", levels},
                                        {"cutscene", cutscenes},
                                        {"playerSpawnPosition", spawnRefs},
                                        {"levelInfo", infos},
                                        {"enableDisable", switches},
                                        {"sprint", "@sprint"},
                                        {"joystick", "@joystick"},
                                        {"TriggerParticle", "@talker"},
                                        {"mainCamera", "@camera"},
                                        {"coinsBar", "@coins"},
                                        {"coinsText", "@coinsText"},
                                        {"PauseBox", "@pauseBox"},
                                        {"InfoBox", "@info"},
                                        {"MiniMap", "@map"},
                                        {"FadeImage", "@fade"},
                                        {"InfoText", "@infoText"},
                                        {"ButonsCanvas", "@buttons"},
                                        {"panelNotification", "@notice"},
                                        {"ButtonSound", nullptr},
                                        {"Environment", "@environment"}});
    if (o.tutorial) {
        manager["fields"]["TutorialCanvas"] = "@tutorial";
        manager["fields"]["TutorialPanel"] = {"@page0", "@page1", "@page2"};
    }
    // Objects that a level start must turn on (environment, player, camera, "on") begin inactive,
    // and those it must hide or switch off (joystick, sprint, buttons, coins, "off") begin active.
    // Either way a check after the first frame sees a real change and not just the starting state.
    Json objects = Json::array({
        Obj("controller", {manager, Comp("PlayerSetting", {{"player", "@player"}}), Comp("AudioSource")}),
        Inactive(Obj("environment")),
        Inactive(Obj("player", {Comp("NavMeshObstacle")})),
        Inactive(Obj("camera", {Comp("Camera"), Comp("MainCamera")})),
        Obj("cut"),
        Inactive(Obj("talker")),
        Inactive(Obj("on")),
        Obj("off"),
        Obj("sprint"),
        Obj("joystick"),
        Obj("canvas", {Comp("Canvas")},
            {Ui("buttons", {Comp("Canvas")}),
             Ui("coins", Json::array(), {Obj("coinsText", {Comp("RectTransform"), Comp("Text")})}),
             Inactive(Ui("info", Json::array(), {Obj("infoText", {Comp("RectTransform"), Comp("Text")})})),
             Inactive(Ui("pauseBox")), Ui("notice"),
             Ui("map",
                {Comp("CanvasGroup"),
                 Comp("Animator", {{"controller", "animation/Minimap.controller.json"}})},
                {Obj("MapCamera", {Comp("MinimapController")})}),
             Inactive(Ui("fade", {Comp("CanvasGroup", {{"alpha", 0}})}))}),
    });
    // Only the first page starts active, so each page turn shows up as one page going off and the
    // next coming on.
    if (o.tutorial)
        objects.push_back(Inactive(
            Obj("tutorial", {Comp("Canvas")}, {Ui("page0"), Inactive(Ui("page1")), Inactive(Ui("page2"))})));
    // The wait of 1 s and the onTime of 0.5 s add up to 1.5 s, which is six quarter-second frames.
    // The test that uses this looks one frame before and one frame after that moment.
    if (o.delayedSwitch) {
        objects.push_back(Obj(
            "delay",
            {Comp("OnOffDelay",
                  {{"waitTime", 1.0}, {"enableObject", true}, {"onObjects", {"@late"}}, {"onTime", 0.5}})}));
        objects.push_back(Inactive(Obj("late")));
    }
    // The controller stands first in the list yet refers to these last entries, so references here
    // point forward as well as back.
    for (auto& r : roots) objects.push_back(r);
    for (auto& s : spawns) objects.push_back(s);
    return Json{{"objects", objects}}.dump();
}

// Quarter-second frames keep every time below exact.
struct PlayWorld : test::TestWorld {
    // Developer mode is shared by the whole process. It is cleared on both sides of a test so that
    // a developer run cannot leak into the next one; a test that wants it must set it after
    // constructing the world.
    PlayWorld() : TestWorld({.frameSeconds = 0.25f}) { DevMode::Set(false); }
    ~PlayWorld() override { DevMode::Set(false); }
    // Loading is kept apart from construction so that a test can fill the store in between. The
    // level and the tutorial flag have to be stored before the manager starts.
    void Load(const SceneOptions& o = {}) { LoadText(PlayScene(o)); }
    GameManager& Manager() { return *Get("controller").GetComponent<GameManager>(); }
    // Reads the animator's flag and not the active state of the map object, because showing and
    // hiding the map is a matter of that flag.
    bool MapShown() { return Get("map").GetComponent<Animator>()->GetBool("viewmap"); }
};

// The cases cover the first and last level, the level with a cutscene, and level 16, the one case
// where the player's obstacle must end up off.
TEST(GameManagerTest, BeforeTheFirstFrameTheChosenLevelIsSetUp) {
    struct Case {
        int level;
        bool obstacleOn;
        bool switched;     // the level's switch list turns "on" on and "off" off
        bool infoAtStart;  // no opening cutscene
    } cases[] = {
        {0, true, true, true}, {1, true, false, false}, {16, false, true, true}, {24, true, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        PlayWorld w;
        // Marks the tutorial as done. Without it the tutorial would open first and no level root
        // would be active yet.
        Store::SetInt("Tutorial", 1);
        Store::SetInt("Level", c.level);
        w.Load();
        w.Frames(1);
        GameManager& gm = w.Manager();
        EXPECT_EQ(GameManager::Instance.Get(), &gm);
        EXPECT_EQ(gm.LevelID, c.level);
        EXPECT_TRUE(w.Active("environment"));
        GameObject& player = w.Get("player");
        EXPECT_EQ(gm.Player.Get(), &player);
        EXPECT_TRUE(player.activeSelf());
        const Transform& spawn = w.Get("spawn" + std::to_string(c.level)).transform();
        EXPECT_NEAR(glm::distance(player.transform().position(), spawn.position()), 0.0f, 1e-4f);
        // A quaternion and its negative describe the same rotation, so the absolute value of the
        // dot product is compared with 1.
        EXPECT_NEAR(std::abs(glm::dot(player.transform().rotation(), spawn.rotation())), 1.0f, 1e-4f);
        EXPECT_EQ(w.Active("on"), c.switched);
        EXPECT_EQ(w.Active("off"), !c.switched);
        EXPECT_EQ(player.GetComponent<NavMeshObstacle>()->enabled(), c.obstacleOn);
        for (int i : {0, 1, 16, 24}) EXPECT_EQ(w.Active("level" + std::to_string(i)), i == c.level) << i;
        EXPECT_EQ(w.Get("infoText").GetComponent<Text>()->text, "Episode " + std::to_string(c.level));
        EXPECT_EQ(w.Get("camera").GetComponent<MainCamera>()->target.Get(), &player);
        EXPECT_EQ(w.Get("MapCamera").GetComponent<MinimapController>()->target.Get(), &player);
        EXPECT_EQ(w.Active("camera"), c.infoAtStart) << "a cutscene brings its own camera";
        for (const char* hidden : {"joystick", "sprint", "buttons", "coins"})
            EXPECT_FALSE(w.Active(hidden)) << hidden;
        EXPECT_FALSE(w.Active("tutorial"));

        // Half a second after the first frame the info box opens, unless a cutscene runs first.
        EXPECT_FALSE(w.Active("info"));
        // This frame brings the time since the first one to 0.25 s and the next brings it to 0.5
        // s, where the box is due.
        w.Frames(1);
        EXPECT_FALSE(w.Active("info")) << "not before half a second";
        w.Frames(1);
        EXPECT_EQ(w.Active("info"), c.infoAtStart);
        // Two more seconds show that the box does not close by itself, and that a level with a
        // cutscene does not open it late.
        w.Frames(8);
        EXPECT_EQ(w.Active("info"), c.infoAtStart);
    }
}

// No level is stored, so the default one runs, and "InfoBox" has not been written before the load.
// The switch must still wait, which it can only do if the opening of the box is recorded in time.
TEST(GameManagerTest, ADelayedSwitchWaitsForTheInfoBoxOkEvenOnAFreshStore) {
    PlayWorld w;
    Store::SetInt("Tutorial", 1);
    w.Load({.delayedSwitch = true});
    // Five seconds is well past the 1.5 s the switch needs, so only the open box can be holding it
    // back.
    w.Frames(20);
    ASSERT_TRUE(w.Active("info"));
    EXPECT_EQ(Store::GetInt("InfoBox", -1), 1) << "the open info box holds the switches back";
    EXPECT_FALSE(w.Active("late"));

    w.Manager().InfoOK();
    w.Frames(5);  // 1.25 s: the wait and the half second are not over yet
    EXPECT_FALSE(w.Active("late"));
    // Seven frames after the OK make 1.75 s, the first check beyond the 1.5 s total.
    w.Frames(2);
    EXPECT_TRUE(w.Active("late"));
}

TEST(GameManagerTest, InfoOkHandsControlBackAndReportsTheLevelStart) {
    // The process id keeps test processes that run side by side from writing to the same file. A
    // leftover of that name is removed first, since an old line would upset the count of one
    // event.
    auto file =
        std::filesystem::temp_directory_path() / ("marrowfen-gm-analytics-" + std::to_string(getpid()));
    std::filesystem::remove(file);
    Analytics::SetFile(file);
    PlayWorld w;
    Store::SetInt("Tutorial", 1);
    Store::SetInt("Level", 4);
    // Starts with the flag already at 1, as an earlier run could have left it. The OK must then
    // store 0 and not just drop the key, which is why both the key and its value are checked
    // below.
    Store::SetInt("InfoBox", 1);
    w.Load();
    w.Frames(3);
    ASSERT_TRUE(w.Active("info"));
    EXPECT_FALSE(w.MapShown());

    w.Manager().InfoOK();
    // Analytics is pointed away from the file before it is read, so nothing that follows can add a
    // second line.
    Analytics::SetFile({});
    EXPECT_FALSE(w.Active("info"));
    for (const char* shown : {"joystick", "sprint", "buttons", "coins"})
        EXPECT_TRUE(w.Active(shown)) << shown;
    EXPECT_TRUE(w.MapShown());
    EXPECT_TRUE(Store::HasKey("InfoBox"));
    EXPECT_EQ(Store::GetInt("InfoBox", -1), 0);
    std::ifstream in(file);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    Json event = Json::parse(line);
    EXPECT_EQ(event["event"], "level_start");
    EXPECT_EQ(event["params"]["level_index"], 4);
    EXPECT_FALSE(std::getline(in, line)) << "one event per OK";
    std::filesystem::remove(file);
}

// Showing the canvas brings back the buttons and the coin bar in any case, but the movement
// controls only return together with an active player, as during a cutscene that hides the player.
TEST(GameManagerTest, ShowCanvasLeavesTheControlsHiddenWhileThePlayerIs) {
    PlayWorld w;
    Store::SetInt("Tutorial", 1);
    w.Load();
    w.Frames(1);
    w.Get("player").SetActive(false);
    w.Manager().ShowCanvas();
    EXPECT_TRUE(w.Active("buttons"));
    EXPECT_TRUE(w.Active("coins"));
    EXPECT_FALSE(w.Active("joystick"));
    EXPECT_FALSE(w.Active("sprint"));
}

TEST(GameManagerTest, TheTutorialRunsFirstAndItsLastPageStartsTheLevel) {
    struct Case {
        int level;
        bool infoAfterLastPage;  // no cutscene to take over
    } cases[] = {{0, true}, {1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // The first case ends by storing "Tutorial" as 1. The second still gets its tutorial
        // because each new world starts without the values of the last.
        PlayWorld w;
        Store::SetInt("Level", c.level);
        w.Load();
        w.Frames(1);
        const std::string root = "level" + std::to_string(c.level);
        EXPECT_TRUE(w.Active("tutorial"));
        // The main camera is on behind the tutorial even for the level with a cutscene. It goes
        // off only after the last page, when the cutscene takes over.
        EXPECT_TRUE(w.Active("camera"));
        EXPECT_FALSE(w.Active(root)) << "no level while the tutorial shows";
        // One second is twice the info box's delay, so the delay has not been started by the scene
        // load.
        w.Frames(4);
        EXPECT_FALSE(w.Active("info"));

        GameManager& gm = w.Manager();
        // The argument is the page to go to: 1 hides page0 and shows page1. With three pages, 3 is
        // one past the end, so it closes page2 and starts the level.
        gm.TutorialFun(1);
        EXPECT_FALSE(w.Active("page0"));
        EXPECT_TRUE(w.Active("page1"));
        gm.TutorialFun(2);
        EXPECT_FALSE(w.Active("page1"));
        EXPECT_TRUE(w.Active("page2"));
        EXPECT_FALSE(w.Active(root));

        gm.TutorialFun(3);
        EXPECT_FALSE(w.Active("page2"));
        EXPECT_TRUE(w.Active(root));
        EXPECT_EQ(Store::GetInt("Tutorial"), 1);
        EXPECT_EQ(w.Active("camera"), c.infoAfterLastPage);
        // The half second before the info box counts from the last page, so two frames are enough
        // here.
        w.Frames(2);
        EXPECT_EQ(w.Active("info"), c.infoAfterLastPage);

        // Beyond the last page nothing changes.
        gm.TutorialFun(4);
        EXPECT_EQ(w.Active("camera"), c.infoAfterLastPage);
        for (const char* page : {"page0", "page1", "page2"}) EXPECT_FALSE(w.Active(page)) << page;
    }
}

TEST(GameManagerTest, TheFadeRisesInTwentyOneStepsHoldsOneSecondAndFallsAgain) {
    PlayWorld w;
    Store::SetInt("Tutorial", 1);
    w.Load();
    w.Frames(1);
    GameObject& fade = w.Get("fade");
    CanvasGroup& group = *fade.GetComponent<CanvasGroup>();
    // The first step is taken inside the call, before any frame has run. That is why frame k
    // carries step k + 1 on the way up and why the 21st raise falls in frame 20.
    w.Manager().ImageFade();
    EXPECT_TRUE(fade.activeSelf());
    EXPECT_NEAR(group.alpha, 0.05f, 1e-5f);
    // Frame k (from 1) of quarter seconds: one step per frame.
    std::vector<float> alphas;
    std::vector<bool> shown;
    for (int k = 1; k <= 47; ++k) {
        w.Frames(1);
        alphas.push_back(group.alpha);
        shown.push_back(fade.activeSelf());
    }
    for (int k = 1; k <= 19; ++k) EXPECT_NEAR(alphas[k - 1], 0.05f * (k + 1), 1e-4f) << k;
    // The 21st raise (frame 20) leaves it at 1; its frame passes, then one second of cover.
    for (int k = 20; k <= 24; ++k) EXPECT_FLOAT_EQ(alphas[k - 1], 1.0f) << k;
    // The fall starts in frame 25 at 0.95 and reaches 0 in frame 44, its 20th step. Frame 45 takes
    // the 21st at 0, and the image is switched off in frame 46.
    for (int k = 25; k <= 44; ++k) EXPECT_NEAR(alphas[k - 1], 1.0f - 0.05f * (k - 24), 1e-4f) << k;
    EXPECT_NEAR(alphas[45 - 1], 0.0f, 1e-6f);
    EXPECT_TRUE(shown[45 - 1]) << "the 21st step still waits its frame";
    EXPECT_FALSE(shown[46 - 1]);
    EXPECT_FALSE(shown[47 - 1]);
}

TEST(GameManagerTest, TheCoinTextFollowsTheStoredCoinsEveryFrame) {
    PlayWorld w;
    Store::SetInt("Tutorial", 1);
    w.Load();
    w.Frames(1);
    Text& label = *w.Get("coinsText").GetComponent<Text>();
    EXPECT_EQ(label.text, "0") << "absent coins read 0";
    // The label is refreshed by the frame and not by the write, so one frame must pass after each
    // change. The negative value shows that the text is not clamped at 0.
    for (int coins : {7, 1250, -3}) {
        Store::SetInt("PlayerCoins", coins);
        w.Frames(1);
        EXPECT_EQ(label.text, std::to_string(coins));
        EXPECT_EQ(w.Manager().totalCoins, coins);
    }
}

TEST(GameManagerTest, ALevelIndexWithNoLevelGoesBackToTheSelector) {
    // The values are the first index past the last level, the first below 0, and one far out of
    // range.
    for (int bad : {25, -1, 123456}) {
        SCOPED_TRACE(bad);
        PlayWorld w;
        Store::SetInt("Tutorial", 1);
        Store::SetInt("Level", bad);
        int errors = 0;
        // The sink is installed before the load, so an error logged there counts too. It captures
        // the local counter, so it must be replaced before the loop body ends.
        LogSink previous = SetLogSink([&](LogLevel l, std::string_view) { errors += l == LogLevel::Error; });
        w.Load();
        for (int i = 0; i < 25; ++i) EXPECT_FALSE(w.Active("level" + std::to_string(i)));
        w.Frames(1);
        SetLogSink(previous);
        EXPECT_GE(errors, 1);
        EXPECT_EQ(w.engine.SceneName(), "LevelSelector");
        // Leaving for the selector must be a handled case, with no fault counted along the way.
        EXPECT_EQ(w.engine.FaultCount(), 0u);
    }
}

TEST(GameManagerTest, DeveloperKeysWorkOnlyInDevRuns) {
    for (bool dev : {false, true}) {
        for (const char* keyName : {"L", "Delete"}) {
            SCOPED_TRACE(std::string(keyName) + (dev ? " dev" : " player"));
            PlayWorld w;
            Store::SetInt("Tutorial", 1);
            // Gives the Delete key something to erase, so that its effect can be seen.
            Store::SetInt("SavedLevel", 9);
            DevMode::Set(dev);
            w.Load();
            w.Frames(1);
            w.runtime.input().SetKey(keyName, true);
            w.Frames(1);
            const bool isL = std::string(keyName) == "L";
            // Of the four combinations, only L in a developer run changes the scene, and only
            // Delete in a developer run removes the saved level. In a player run neither key may
            // do anything.
            EXPECT_EQ(w.engine.SceneName(), dev && isL ? "LevelSelector" : "Test");
            EXPECT_EQ(Store::HasKey("SavedLevel"), !(dev && !isL));
        }
    }
}

}  // namespace
}  // namespace mf
