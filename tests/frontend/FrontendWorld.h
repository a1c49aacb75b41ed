#pragma once
// A small world for the front-end screens: the real assets folder (so that the screens can load
// the real next scene), scenes written inline as JSON, and a log catcher.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "../platform/Fixtures.h"
#include "game/GameTypes.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/SettingsStore.h"
#include "platform/ui/InterfaceServices.h"

namespace mf::test {

inline Json Obj(const std::string& id, Json components = Json::array(), Json children = Json::array()) {
    return {{"id", id}, {"components", components}, {"children", children}};
}
inline std::string SceneText(Json objects) { return Json{{"objects", objects}}.dump(); }

struct FrontendWorld {
    Engine engine{EngineConfig{std::filesystem::path(MARROWFEN_SOURCE_DIR) / "assets"}};
    InterfaceServices services{engine, InterfaceOptions{}};
    std::vector<std::string> log;
    LogSink previousSink;

    FrontendWorld() {
        RegisterGameTypes();
        Store::DeleteAll();
        previousSink = SetLogSink([this](LogLevel, std::string_view line) { log.emplace_back(line); });
    }
    ~FrontendWorld() {
        SetLogSink(previousSink);
        Store::DeleteAll();
    }
    void Load(const std::string& text) {
        const std::string error = LoadSceneText(engine, text);
        if (!error.empty()) throw std::runtime_error(error);
    }
    void Frames(int n, float dt = 0.1f) { StepFrames(engine, n, dt); }
    const std::string& Scene() { return engine.scenes().ActiveSceneName(); }
    GameObject& Find(const std::string& id) {
        if (GameObject* g = FindBySceneId(engine, id)) return *g;
        throw std::runtime_error("no object " + id);
    }
    template <class T>
    T& Get(const std::string& id) {
        T* c = Find(id).GetComponent<T>();
        if (!c) throw std::runtime_error("no such component on " + id);
        return *c;
    }
    bool Logged(const std::string& line) const {
        for (const auto& l : log)
            if (l == line) return true;
        return false;
    }
};

}  // namespace mf::test
