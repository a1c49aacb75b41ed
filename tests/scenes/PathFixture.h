#pragma once
// Camera paths for the scripted-scene tests: points along the x axis, linear easing, no handles.
#include <string>
#include <vector>

#include "../support/TestWorld.h"

namespace mf::test {

// Points at x = 0, 10, 20, … each turned a further 10° of yaw.
inline Json LinePoints(int n) {
    Json points = Json::array();
    for (int i = 0; i < n; ++i)
        points.push_back({{"position", {10.0f * static_cast<float>(i), 0, 0}},
                          {"rotation", {0, 10.0f * static_cast<float>(i), 0}},
                          {"curveTypePosition", "Linear"},
                          {"curveTypeRotation", "Linear"}});
    return points;
}

// A scripted camera that starts its path when it comes on.
inline Json PathCamera(const std::string& id, int points, float seconds, Json extra = Json::object()) {
    Json fields = {{"useMainCamera", false},
                   {"playOnAwake", true},
                   {"playOnAwakeTime", seconds},
                   {"points", LinePoints(points)},
                   {"selectedCamera", "@" + id + "#Camera"}};
    for (auto& [k, v] : extra.items()) fields[k] = v;
    return Obj(id, {Comp("Camera"), Comp("myPath", fields)});
}

}  // namespace mf::test
