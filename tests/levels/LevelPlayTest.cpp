// The levels of the play scene won end to end: the real scene and prefabs, a fresh store, and
// the route's input timeline fed through the input system as the app's --input feeds it. The
// run taps through the tutorial and the info box, walks the chain, presses the action button,
// watches the success camera and the success box, and takes the next button to the next level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "../platform/physics/PhysicsFixtures.h"
#include "../support/TestWorld.h"
#include "LevelRoute.h"
#include "core/GameManager.h"
#include "game/GameTypes.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/SettingsStore.h"
#include "platform/ui/Ui.h"
#include "scenes/MainCamera.h"

namespace mf {
namespace {

using test::FindBySceneId;

// What the run saw, frame by frame.
struct Watch {
    std::vector<std::string> gone;  // chain checkpoints in the order they left the scene
    bool successShown = false;
    int levelAtSuccess = -1, savedAtSuccess = -1, coinsAtSuccess = -1;
    std::vector<std::string> unlike;  // what differed from the route's "expect" at that moment
    // Of the route's "seenOn" and "seenOff" objects, those that were so at some frame.
    std::vector<std::string> seenOn, seenOff;
    std::string sceneAfter;
    int levelIdAfter = -1;
};

// The build tree's assets, as the game's executable reads them.
struct LevelRun : test::TestWorld {
    test::WarningLog warnings;

    explicit LevelRun(int level) : TestWorld({.assets = test::BuiltAssets()}) {
        // Seeded as the app seeds it by default, so a quiz's order or a slot machine's reels do not
        // depend on the levels played before in the same test run.
        Random::Global().Seed(1);
        if (level != 0) Store::SetInt("Level", level);
    }

    // The route's expectations of the world that do not hold, one line each.
    std::vector<std::string> Unlike(const nlohmann::json& expect) {
        std::vector<std::string> out;
        for (bool on : {true, false})
            for (const auto& id : expect.value(on ? "active" : "inactive", nlohmann::json::array())) {
                GameObject* g = FindBySceneId(engine, id.get<std::string>());
                if (!g || g->activeSelf() != on)
                    out.push_back(id.get<std::string>() + (g ? " is not " : " is missing, not ") +
                                  (on ? "active" : "inactive"));
            }
        const nlohmann::json parents = expect.value("parents", nlohmann::json::object());
        for (const auto& [id, parent] : parents.items()) {
            GameObject* g = FindBySceneId(engine, id);
            const std::string under = g && g->Parent() ? g->Parent()->name : "nothing";
            if (under != parent.get<std::string>())
                out.push_back(id + " is under " + under + ", not " + parent.dump());
        }
        return out;
    }

    // Notes the listed objects that are in the state this frame.
    void Seen(const nlohmann::json& expect, const char* key, bool on, std::vector<std::string>& seen) {
        for (const auto& id : expect.value(key, nlohmann::json::array())) {
            GameObject* g = FindBySceneId(engine, id.get<std::string>());
            if (g && g->activeSelf() == on && std::find(seen.begin(), seen.end(), id) == seen.end())
                seen.push_back(id);
        }
    }

    // One line of where the player is and whether the joystick is up.
    void Trace(int frame) {
        GameManager* manager = GameManager::Instance.Get();
        GameObject* player = manager ? manager->Player.Get() : nullptr;
        if (!player) return;
        const glm::vec3 p = player->transform().position();
        GameObject* stick = manager->joystick.Get();
        std::printf("t=%6.2f player (%6.2f, %5.2f, %6.2f) stick %s\n", frame * Clock::kFixedDeltaTime, p.x,
                    p.y, p.z, stick && stick->activeInHierarchy() ? "on" : "off");
    }

    // Plays the timeline to its end and then seconds more, watching the chain and the result box.
    Watch Play(const test::LevelRoute& route, const nlohmann::json& timeline, double after) {
        std::string error;
        std::optional<InputTimeline> parsed =
            InputTimeline::Parse(test::TimelineText(timeline), "route", &error);
        Watch w;
        if (!parsed) {
            ADD_FAILURE() << error;
            return w;
        }
        runtime.input().SetTimeline(std::move(*parsed));
        EXPECT_EQ(engine.scenes().LoadNow("MainScene"), "");
        // MARROWFEN_ROUTE_TRACE=1 prints where the player is twice a second, for level designers.
        const bool trace = std::getenv("MARROWFEN_ROUTE_TRACE") != nullptr;

        const int frames = static_cast<int>((timeline["end"].get<double>() + after) / Clock::kFixedDeltaTime);
        for (int i = 0; i < frames; ++i) {
            engine.Frame(Clock::kFixedDeltaTime);
            if (engine.scenes().ActiveSceneName() != "MainScene") continue;
            if (trace && i % 25 == 0) Trace(i);
            for (const std::string& id : route.chain)
                if (!FindBySceneId(engine, id) && std::find(w.gone.begin(), w.gone.end(), id) == w.gone.end())
                    w.gone.push_back(id);
            Seen(route.expect, "seenOn", true, w.seenOn);
            Seen(route.expect, "seenOff", false, w.seenOff);
            GameObject* box = FindBySceneId(engine, test::SuccessBoxId(route.level));
            if (box && box->activeInHierarchy() && !w.successShown) {
                w.successShown = true;
                w.levelAtSuccess = Store::GetInt("Level");
                w.savedAtSuccess = Store::GetInt("SavedLevel");
                w.coinsAtSuccess = Store::GetInt("PlayerCoins");
                w.unlike = Unlike(route.expect);
            }
        }
        if (trace) Trace(frames);
        return w;
    }

    // Presses the success box's next button and runs until the play scene is back (the loading
    // screen reads the scene on another thread, so this waits for it rather than counting frames).
    // After the last level the final box's next button goes to the splash screen instead.
    void TakeNextLevel(Watch& w, int level) {
        const double now = engine.clock().unscaledTime;
        const bool last = test::IsLastLevel(level);
        const std::string button = last ? "SuccessFinalNextButton" : "SuccessNextButton";
        std::string error;
        std::optional<InputTimeline> tap = InputTimeline::Parse(
            R"({"events": [{"t": )" + std::to_string(now + 0.1) + R"(, "tap": ")" + button + R"("}]})",
            "next", &error);
        ASSERT_TRUE(tap) << error;
        runtime.input().SetTimeline(std::move(*tap));
        bool left = false;
        for (int i = 0; i < 100000; ++i) {
            engine.Frame(Clock::kFixedDeltaTime);
            const std::string& scene = engine.scenes().ActiveSceneName();
            if (scene != "MainScene") left = true;
            if (left && scene == (last ? "Splash" : "MainScene")) break;
            if (left) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        w.sceneAfter = engine.scenes().ActiveSceneName();
        engine.Frame(Clock::kFixedDeltaTime);
        if (GameManager* manager = GameManager::Instance.Get()) w.levelIdAfter = manager->LevelID;
    }
};

class LevelPlay : public ::testing::TestWithParam<int> {};

TEST_P(LevelPlay, TheRouteWinsTheLevelThroughTheRealInterface) {
    const int level = GetParam();
    const test::LevelRoute route = test::LoadRoute(level);
    const nlohmann::json timeline = test::BuildTimeline(route);
    LevelRun run(level);
    Watch w = run.Play(route, timeline, 1.0);
    if (w.successShown) run.TakeNextLevel(w, level);

    // Every checkpoint but the last left the scene, in chain order; the last one ends the level
    // and stays, its marker hidden. A chat that ends the level removes itself, and so does a slot
    // machine's start, which the machine's jackpot follows ("lastGone").
    const bool lastGone = route.expect.value("lastGone", false);
    std::vector<std::string> handedOver(route.chain.begin(), route.chain.end() - (lastGone ? 0 : 1));
    EXPECT_EQ(w.gone, handedOver);
    EXPECT_TRUE(w.successShown) << "the success box never came up";
    EXPECT_EQ(w.levelAtSuccess, level + 1);
    EXPECT_EQ(w.savedAtSuccess, level + 1);
    EXPECT_EQ(w.coinsAtSuccess, GameManager::kSuccessCoins);
    EXPECT_EQ(w.unlike, std::vector<std::string>{});
    EXPECT_EQ(nlohmann::json(w.seenOn), route.expect.value("seenOn", nlohmann::json::array()));
    EXPECT_EQ(nlohmann::json(w.seenOff), route.expect.value("seenOff", nlohmann::json::array()));
    // The success box's next button went through the loading screen to the next level; after the
    // last one, the final box's went back to the splash screen.
    if (test::IsLastLevel(level)) {
        EXPECT_EQ(w.sceneAfter, "Splash");
    } else {
        EXPECT_EQ(w.sceneAfter, "MainScene");
        EXPECT_EQ(w.levelIdAfter, level + 1);
    }
    for (const std::string& line : run.warnings.lines) ADD_FAILURE() << "logged: " << line;
}

// The routes lean on the start: the player on its spawn point and on the floor, the follow camera
// at the level's own yaw (it takes it when the level controller switches it on).
TEST_P(LevelPlay, TheLevelStartsOnItsSpawnPointFacingItsWay) {
    const int level = GetParam();
    const test::LevelRoute route = test::LoadRoute(level);
    LevelRun run(level);
    Store::SetInt("Tutorial", 1);
    ASSERT_EQ(run.engine.scenes().LoadNow("MainScene"), "");
    test::StepFrames(run.engine, 100, Clock::kFixedDeltaTime);  // two seconds: the info box is up
    // unless the level opens with a cutscene, which brings the info box when it is over.
    for (int i = 0; i < 3000 && !FindBySceneId(run.engine, "InfoBox")->activeSelf(); ++i)
        test::StepFrames(run.engine, 1, Clock::kFixedDeltaTime);
    GameManager* manager = GameManager::Instance.Get();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->Player);
    const glm::vec3 at = manager->Player->transform().position();
    EXPECT_NEAR(at.x, route.startX, 1e-3);
    EXPECT_NEAR(at.y, 0.0, 0.05) << "the spawn point stands on a floor";
    EXPECT_NEAR(at.z, route.startZ, 1e-3);
    MainCamera* follow =
        manager->mainCamera ? manager->mainCamera->gameObject().GetComponent<MainCamera>() : nullptr;
    ASSERT_NE(follow, nullptr);
    EXPECT_FLOAT_EQ(follow->yaw(), route.yaw);
    EXPECT_TRUE(FindBySceneId(run.engine, "InfoBox")->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelPlay, ::testing::ValuesIn(test::RoutedLevels()),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace mf
