#pragma once
// The interface panels of the small play scenes the level controller's tests write as JSON.
#include <string>

#include "../support/TestWorld.h"

namespace mf::test {

// An interface panel: a rectangle with an image, plus any further components.
inline Json Ui(const std::string& id, Json extra = Json::array(), Json children = Json::array()) {
    Json components = Json::array({Comp("RectTransform"), Comp("Image")});
    for (auto& c : extra) components.push_back(c);
    return Obj(id, components, std::move(children));
}

}  // namespace mf::test
