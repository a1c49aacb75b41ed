#pragma once
// A play scene reduced to what the task components touch: the game's types, a fresh settings
// store, objects found by their scene ids and small kinematic bodies walked around by hand.
#include <filesystem>
#include <stdexcept>
#include <string>

#include "../platform/Fixtures.h"
#include "core/GameManager.h"
#include "game/GameTypes.h"
#include "platform/SettingsStore.h"

namespace mf::test {

inline Json Obj(const std::string& id, bool active = true, Json components = Json::array(),
                Json children = Json::array()) {
    return {{"id", id}, {"name", id}, {"active", active}, {"components", components}, {"children", children}};
}
// A small ball that reports to triggers, far from everything until a test walks it in.
inline Json Body(const std::string& id, const std::string& tag) {
    Json body = Obj(id, true,
                    {Comp("SphereCollider", {{"radius", 0.25}}), Comp("Rigidbody", {{"isKinematic", true}})});
    body["tag"] = tag;
    body["position"] = {0, 1, -30};
    return body;
}

struct TaskWorld {
    Engine engine{EngineConfig{std::filesystem::path(MARROWFEN_SOURCE_DIR) / "assets"}};

    TaskWorld() {
        RegisterGameTypes();
        Store::DeleteAll();
    }
    ~TaskWorld() {
        Store::DeleteAll();
        GameManager::Instance = nullptr;
    }
    void Load(const Json& objects) {
        ASSERT_EQ(LoadSceneText(engine, Json{{"objects", objects}}.dump()), "");
    }
    // Fixed-step frames, so every body move is seen by exactly one physics step.
    void Frames(int n) { StepFrames(engine, n, Clock::kFixedDeltaTime); }
    void Seconds(float s) { Frames(static_cast<int>(s / Clock::kFixedDeltaTime + 0.5f)); }

    GameObject& Get(const std::string& id) {
        if (GameObject* g = FindBySceneId(engine, id)) return *g;
        throw std::runtime_error("no object " + id);
    }
    bool Active(const std::string& id) { return Get(id).activeSelf(); }
    void Move(const std::string& id, float x, float y, float z) {
        Get(id).transform().SetPosition({x, y, z});
    }
};

}  // namespace mf::test
