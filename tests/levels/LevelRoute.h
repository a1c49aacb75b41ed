#pragma once
// A level's walk-through written as waypoints, and the input timeline it turns into: the joystick
// axes that carry the player from point to point (open loop, at walking speed, in the follow
// camera's heading), the taps on the interface's buttons and the pauses between them. The
// timeline is what the game's --input reads, so the same run plays in the test and in the app.
//
// A route file:
//   { "level": 1, "yaw": 0, "start": [-26, 3.2],
//     "chain": ["L1_FetchCan", …],                 the checkpoints, in the order they must go
//     "expect": { "active": […], "inactive": […],  the world when the success box comes up
//                 "parents": { "WateringCan": "CanSlot" },
//                 "seenOn": […], "seenOff": […] },  objects that were on, or off, at some moment
//                                                  (a door's lamps off: the door opened)
//     "steps": [ { "tap": "TutorialNext0", "then": 0.5 },   press a button, then wait
//                { "walk": [-35.8, 6.0] },                  walk there in a straight line
//                { "at": [-35.95, 6.0] },                   a checkpoint placed the player here
//                { "wait": 2.5 } ] }
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "characters/PlayerInputControllerC.h"
#include "platform/Transform.h"

namespace mf::test {

struct LevelRoute {
    int level = 0;
    float yaw = 0;  // the follow camera's heading for the whole level, degrees
    float startX = 0, startZ = 0;
    std::vector<std::string> chain;
    nlohmann::json expect;
    nlohmann::json steps;
};

inline std::filesystem::path LevelsDir() {
    return std::filesystem::path(MARROWFEN_SOURCE_DIR) / "tests/levels";
}

// Reads tests/levels/levelN.route.json; throws with the file's name when it is unreadable.
inline LevelRoute LoadRoute(int level) {
    const std::filesystem::path file = LevelsDir() / ("level" + std::to_string(level) + ".route.json");
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, true, true);
    LevelRoute r;
    r.level = j.at("level").get<int>();
    r.yaw = j.at("yaw").get<float>();
    r.startX = j.at("start").at(0).get<float>();
    r.startZ = j.at("start").at(1).get<float>();
    r.chain = j.at("chain").get<std::vector<std::string>>();
    r.expect = j.value("expect", nlohmann::json::object());
    r.steps = j.at("steps");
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
        } else if (step.contains("at")) {
            x = step["at"][0].get<float>();
            z = step["at"][1].get<float>();
        } else if (step.contains("wait")) {
            t += step["wait"].get<double>();
        } else {
            throw std::runtime_error("route step " + step.dump() + " is none of tap, walk, at, wait");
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
