#pragma once
// Pieces of the shipped play scene for the front-end tests: a subtree of MainScene.json by id, so
// that a small fixture scene tests the very panels the game ships.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "../platform/Fixtures.h"

namespace mf::test {

// The shipped play scene's file, as it is on disk.
inline std::string PlaySceneText() {
    std::ifstream file(std::filesystem::path(MARROWFEN_SOURCE_DIR) / "assets/scenes/MainScene.json");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

inline Json PlaySceneDocument() { return Json::parse(PlaySceneText()); }

inline const Json* FindById(const Json& objects, const std::string& id) {
    for (const Json& object : objects) {
        if (object.value("id", "") == id) return &object;
        if (object.contains("children"))
            if (const Json* found = FindById(object["children"], id)) return found;
    }
    return nullptr;
}

inline Json PlaySceneObject(const std::string& id) {
    const Json document = PlaySceneDocument();
    const Json* object = FindById(document["objects"], id);
    if (!object) throw std::runtime_error("MainScene.json has no object " + id);
    return *object;
}

}  // namespace mf::test
