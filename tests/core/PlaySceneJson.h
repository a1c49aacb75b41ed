#pragma once
// Builders for the small play scenes the level controller's tests write as JSON.
#include <string>

#include "../platform/Fixtures.h"

namespace mf::test::play {

inline Json Obj(const std::string& id, bool active = true, Json components = Json::array(),
                Json children = Json::array()) {
    return {{"id", id}, {"active", active}, {"components", components}, {"children", children}};
}
// An interface panel: a rectangle with an image, plus any further components.
inline Json Ui(const std::string& id, bool active, Json extra = Json::array(),
               Json children = Json::array()) {
    Json components = Json::array({Comp("RectTransform"), Comp("Image")});
    for (auto& c : extra) components.push_back(c);
    return Obj(id, active, components, children);
}

}  // namespace mf::test::play
