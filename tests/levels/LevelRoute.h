#pragma once
// A level's walk-through written as steps that name the play scene's objects, and the input
// timeline it turns into: the joystick axes that carry the player from point to point (open
// loop, at walking speed, in the follow camera's heading), the taps and holds on the
// interface's buttons and the pauses between them. The timeline is what the game's --input
// reads, so the same run plays in the test and in the app.
//
// A route file:
//   { "level": 1,                                  it starts on the level's spawn point, facing
//                                                  the follow camera's yaw for the level
//     "chain": ["L01/FetchCan", …],                the checkpoints, in the order they must go
//     "expect": { "active": […], "inactive": […],  the world when the success box comes up
//                 "parents": { "L01/WateringCan": "CanSlot" },
//                 "seenOn": […], "seenOff": […] },  objects that were on, or off, at some moment
//                                                  (a door's lamps off: the door opened)
//     "steps": [ { "tap": "TutorialNext0", "then": 0.5 },      press a button, then wait
//                { "hold": "CheatButton", "for": 4, "then": 1 }, hold it down, then wait
//                { "walk": "L01/FetchCan" },                   walk to an object in a straight line
//                { "walk": [-35.8, 6.0] },                     or to a point (x, z) of the ground
//                { "at": "L01/TapSpot" },                      a checkpoint placed the player there
//                { "wait": 2.5 } ] }
// Objects are named by their scene ids (a level's ids are "LNN/…", the world's "World/…"),
// buttons by their names; every name is looked up in the scene as the game loads it, so a route
// that names something the scene lacks fails with the route's file and the name.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "characters/PlayerInputControllerC.h"
#include "core/GameManager.h"
#include "game/GameTypes.h"
#include "platform/SceneLoader.h"
#include "platform/Transform.h"
#include "scenes/MainCamera.h"

namespace mf::test {

struct LevelRoute {
    int level = 0;
    float yaw = 0;  // the follow camera's heading for the whole level, degrees
    float startX = 0, startZ = 0;
    std::vector<std::string> chain;
    nlohmann::json expect;
    nlohmann::json steps;  // with every object it names replaced by its ground point
};

inline std::filesystem::path LevelsDir() {
    return std::filesystem::path(MARROWFEN_SOURCE_DIR) / "tests/levels";
}

// The last level's success box is the final one, whose next button leads back to the splash.
inline bool IsLastLevel(int level) { return level == GameManager::kLevelCount - 1; }
inline const char* SuccessBoxId(int level) { return IsLastLevel(level) ? "SuccessFinalBox" : "SuccessBox"; }

// The levels that have a kept route (levelN.route.json), in order: the level tests play each.
inline std::vector<int> RoutedLevels() {
    std::vector<int> levels;
    for (int n = 0; n < 100; ++n)
        if (std::filesystem::exists(LevelsDir() / ("level" + std::to_string(n) + ".route.json")))
            levels.push_back(n);
    return levels;
}

// The play scene read as the game reads it, for the names a route uses.
class RouteScene {
public:
    RouteScene() {
        RegisterGameTypes();
        const std::filesystem::path scenes = std::filesystem::path(MARROWFEN_SOURCE_DIR) / "assets/scenes";
        staged_ = SceneLoader(scenes).LoadFile(scenes / "MainScene.json");
        if (!staged_.ok()) throw std::runtime_error(staged_.error);
    }

    const GameObject* ById(std::string_view id) const {
        return Find([&](const GameObject& o) { return o.sceneId == id; });
    }
    bool HasName(std::string_view name) const {
        return Find([&](const GameObject& o) { return o.name == name; }) != nullptr;
    }
    // Where the object stands on the ground plane: (x, z) of its world position.
    nlohmann::json Ground(const GameObject& object) const {
        const glm::vec3 p = object.transform().position();
        return {p.x, p.z};
    }
    // The level's start: its spawn point and the follow camera's yaw.
    const GameObject* Spawn(int level) const {
        const GameObject* manager = ById("GameManager");
        const GameManager* c = manager ? manager->GetComponent<GameManager>() : nullptr;
        return c && level >= 0 && level < static_cast<int>(c->playerSpawnPosition.size())
                   ? c->playerSpawnPosition[static_cast<std::size_t>(level)].Get()
                   : nullptr;
    }
    const float* Yaw(int level) const {
        const GameObject* camera = ById("MainCamera");
        const MainCamera* c = camera ? camera->GetComponent<MainCamera>() : nullptr;
        return c && level >= 0 && level < static_cast<int>(c->LevelRotation.size())
                   ? &c->LevelRotation[static_cast<std::size_t>(level)]
                   : nullptr;
    }

private:
    template <class Match>
    const GameObject* Find(const Match& match) const {
        std::vector<const GameObject*> open;
        for (const auto& root : staged_.roots) open.push_back(root.get());
        while (!open.empty()) {
            const GameObject* o = open.back();
            open.pop_back();
            if (match(*o)) return o;
            for (std::size_t i = 0; i < o->ChildCount(); ++i) open.push_back(&o->Child(i));
        }
        return nullptr;
    }
    StagedScene staged_;
};

// Replaces the objects a route's steps name by their ground points, and checks that every
// button, checkpoint and expected object it names is in the scene.
inline void ResolveNames(LevelRoute& r, const RouteScene& scene, const std::string& file) {
    auto missing = [&](const std::string& what, const std::string& name) {
        return std::runtime_error(file + ": the play scene has no " + what + " \"" + name + "\"");
    };
    auto object = [&](const std::string& id) -> const GameObject& {
        const GameObject* o = scene.ById(id);
        if (!o) throw missing("object with the id", id);
        return *o;
    };
    for (nlohmann::json& step : r.steps) {
        for (const char* key : {"walk", "at"})
            if (step.contains(key) && step[key].is_string()) step[key] = scene.Ground(object(step[key]));
        for (const char* key : {"tap", "hold"})
            if (step.contains(key) && !scene.HasName(step[key].get<std::string>()))
                throw missing("object named", step[key].get<std::string>());
    }
    for (const std::string& id : r.chain) object(id);
    for (const char* key : {"active", "inactive", "seenOn", "seenOff"})
        for (const auto& id : r.expect.value(key, nlohmann::json::array())) object(id.get<std::string>());
    const nlohmann::json parents = r.expect.value("parents", nlohmann::json::object());
    for (const auto& [id, parent] : parents.items()) object(id);
}

// Reads tests/levels/levelN.route.json and resolves its names in the play scene; throws with the
// file's name when it is unreadable or names what the scene lacks.
inline LevelRoute LoadRoute(int level) {
    const std::filesystem::path file = LevelsDir() / ("level" + std::to_string(level) + ".route.json");
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, true, true);
    const RouteScene scene;
    LevelRoute r;
    r.level = j.at("level").get<int>();
    const GameObject* spawn = scene.Spawn(r.level);
    const float* yaw = scene.Yaw(r.level);
    if (!spawn || !yaw)
        throw std::runtime_error(file.string() + ": the play scene has no start for the level");
    const nlohmann::json start = scene.Ground(*spawn);
    r.yaw = *yaw;
    r.startX = start[0].get<float>();
    r.startZ = start[1].get<float>();
    r.chain = j.at("chain").get<std::vector<std::string>>();
    r.expect = j.value("expect", nlohmann::json::object());
    r.steps = j.at("steps");
    ResolveNames(r, scene, file.string());
    return r;
}

// The push that walks the player along a world-space offset: the player moves in its own axes,
// which turn to the camera's heading while the stick is pushed ("Horizontal" is its right).
struct StickPush {
    float horizontal = 0, vertical = 0, seconds = 0;
};
inline StickPush PushFor(float yawDegrees, float dx, float dz) {
    const float length = std::sqrt(dx * dx + dz * dz);
    if (length <= 0.0f) return {};
    const glm::quat heading = QuatFromEuler(glm::vec3(0.0f, yawDegrees, 0.0f));
    const glm::vec3 local = glm::inverse(heading) * glm::vec3(dx / length, 0.0f, dz / length);
    return {local.x, local.z, length / PlayerInputControllerC{}.walkSpeed};
}

inline double Rounded(double t) { return std::round(t * 1000.0) / 1000.0; }

// The input timeline of a route, as the JSON text that --input reads.
inline nlohmann::json BuildTimeline(const LevelRoute& route) {
    nlohmann::json events = nlohmann::json::array();
    double t = 0.5;  // the scene's first frames belong to the level controller
    float x = route.startX, z = route.startZ;
    auto axis = [&](const char* name, float value) {
        events.push_back(
            {{"t", Rounded(t)}, {"axis", name}, {"value", std::round(value * 1e4f) / 1e4f + 0.0f}});
    };
    for (const nlohmann::json& step : route.steps) {
        if (step.contains("tap")) {
            events.push_back({{"t", Rounded(t)}, {"tap", step["tap"]}});
            t += step.value("then", 0.5);
        } else if (step.contains("walk")) {
            const float tx = step["walk"][0].get<float>(), tz = step["walk"][1].get<float>();
            const StickPush push = PushFor(route.yaw, tx - x, tz - z);
            axis("Horizontal", push.horizontal);
            axis("Vertical", push.vertical);
            t += push.seconds;
            axis("Horizontal", 0.0f);
            axis("Vertical", 0.0f);
            t += step.value("then", 0.1);
            x = tx;
            z = tz;
        } else if (step.contains("hold")) {
            const double seconds = step.at("for").get<double>();
            events.push_back({{"t", Rounded(t)}, {"hold", step["hold"]}, {"for", seconds}});
            t += seconds + step.value("then", 0.5);
        } else if (step.contains("at")) {
            x = step["at"][0].get<float>();
            z = step["at"][1].get<float>();
        } else if (step.contains("wait")) {
            t += step["wait"].get<double>();
        } else {
            throw std::runtime_error("route step " + step.dump() + " is none of tap, hold, walk, at, wait");
        }
    }
    return {{"events", events}, {"end", Rounded(t)}};
}

// The route's timeline file beside it (tests/levels/levelN.timeline.json), kept as data for the
// app's --input.
inline std::filesystem::path TimelineFile(int level) {
    return LevelsDir() / ("level" + std::to_string(level) + ".timeline.json");
}
inline std::string TimelineText(const nlohmann::json& timeline) {
    std::ostringstream out;
    out << "// Made from the route beside it by LevelRouteTest; the walk is over at t = "
        << timeline["end"].dump() << " s.\n{ \"events\": [\n";
    const auto& events = timeline["events"];
    for (std::size_t i = 0; i < events.size(); ++i)
        out << "    " << events[i].dump() << (i + 1 < events.size() ? ",\n" : "\n");
    out << "] }\n";
    return out.str();
}

}  // namespace mf::test
