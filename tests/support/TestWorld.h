#pragma once
// The one world the game's tests run in: the engine with every service the game has (made by the
// runtime, in the game's order, headless), the game's types, a fresh settings store, every log
// line caught, and scenes written as JSON with the one object builder below. Animators and clips
// advance, physics steps and agents walk exactly as in the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "../platform/Fixtures.h"
#include "core/GameManager.h"
#include "game/GameTypes.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/InputTimeline.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/SceneManager.h"
#include "platform/SettingsStore.h"
#include "platform/ads/AdSdk.h"
#include "platform/audio/AudioSystem.h"
#include "platform/device/Assets.h"
#include "platform/device/DeviceServices.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiSystem.h"

namespace mf::test {

// An object of a fixture scene: its id (also its name), components (see Comp) and children.
inline Json Obj(const std::string& id, Json components = Json::array(), Json children = Json::array()) {
    return {{"id", id}, {"components", std::move(components)}, {"children", std::move(children)}};
}
// The same object, switched off in the scene file.
inline Json Inactive(Json object) {
    object["active"] = false;
    return object;
}
inline Json At(Json object, float x, float y, float z) {
    object["position"] = {x, y, z};
    return object;
}
inline std::string SceneText(Json objects) { return Json{{"objects", std::move(objects)}}.dump(); }

inline std::filesystem::path SourceAssets() { return std::filesystem::path(MARROWFEN_SOURCE_DIR) / "assets"; }
// The build tree's copy of the assets, with the generated sound clips.
inline std::filesystem::path BuiltAssets() { return std::filesystem::path(MARROWFEN_BINARY_DIR) / "assets"; }

struct WorldOptions {
    std::filesystem::path assets = SourceAssets();
    float frameSeconds = Clock::kFixedDeltaTime;  // what Frames() steps by
    bool builtClips = false;                      // the scenes' sound clips come from the build tree
    bool freshStore = true;                       // the settings store is emptied before and after
};

// Writes queued with Next land while the frame samples its input, so their edges belong to it.
class ScriptedWrites : public EngineService {
public:
    explicit ScriptedWrites(InputState& input) : input_(input) {}
    void Next(std::function<void(InputState&)> write) { pending_.push_back(std::move(write)); }
    void SampleInput() override {
        std::vector<std::function<void(InputState&)>> due;
        due.swap(pending_);
        for (auto& write : due) write(input_);
    }

private:
    InputState& input_;
    std::vector<std::function<void(InputState&)>> pending_;
};

class TestWorld {
    WorldOptions options_;
    LogSink previousSink_;

public:
    Runtime runtime;
    Engine& engine = runtime.engine();
    std::vector<std::string> log;  // every line logged while the world lives

    explicit TestWorld(WorldOptions options = {})
        : options_(options), runtime(RuntimeOptions{EngineConfig{options.assets}, {}, false, {}, {}}) {
        RegisterGameTypes();
        if (options_.freshStore) Store::DeleteAll();
        previousSink_ = SetLogSink([this](LogLevel, std::string_view line) { log.emplace_back(line); });
        if (options_.builtClips) SetMediaRoot(BuiltAssets());
        engine.AddService(scripted_);
    }
    virtual ~TestWorld() {
        engine.RemoveService(scripted_);
        if (options_.builtClips) SetMediaRoot({});
        SetLogSink(previousSink_);
        if (options_.freshStore) Store::DeleteAll();
        GameManager::Instance = nullptr;
        Time::SetTimeScale(1.0f);
    }
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    InputState& input() { return runtime.input(); }
    UiSystem& ui() { return runtime.ui(); }
    DeviceServices& device() { return runtime.device(); }

    // A fixture scene from its root objects (or its whole text); throws with the loader's message.
    void Load(const Json& objects) { LoadText(SceneText(objects)); }
    void LoadText(const std::string& text) {
        const std::string error = LoadSceneText(engine, text);
        if (!error.empty()) throw std::runtime_error(error);
    }
    // A shipped scene, and its first frame.
    void Open(const std::string& scene) {
        const std::string error = engine.scenes().LoadNow(scene);
        if (!error.empty()) throw std::runtime_error(error);
        Frames(1, Clock::kFixedDeltaTime);
    }
    void Frames(int n) { Frames(n, options_.frameSeconds); }
    void Frames(int n, float dt) { StepFrames(engine, n, dt); }
    void Seconds(float s) { Frames(static_cast<int>(s / options_.frameSeconds + 0.5f)); }
    const std::string& Scene() { return engine.scenes().ActiveSceneName(); }

    // Objects by their scene ids: Find gives nullptr, Get throws.
    GameObject* Find(const std::string& id) { return FindBySceneId(engine, id); }
    GameObject& Get(const std::string& id) {
        if (GameObject* g = Find(id)) return *g;
        throw std::runtime_error("no object " + id);
    }
    template <class T>
    T& Get(const std::string& id) {
        T* c = Get(id).GetComponent<T>();
        if (!c) throw std::runtime_error("no such component on " + id);
        return *c;
    }
    // Objects not yet asked to leave: nullptr (Gone) once Destroy was called on them.
    GameObject* Live(const std::string& id) {
        GameObject* o = Find(id);
        return o && !o->IsDestroyRequested() ? o : nullptr;
    }
    bool LiveAndShown(const std::string& id) {
        GameObject* o = Live(id);
        return o && o->activeInHierarchy();
    }
    bool Gone(const std::string& id) { return Live(id) == nullptr; }
    bool Active(const std::string& id) { return Get(id).activeSelf(); }
    bool Shown(const std::string& id) { return Get(id).activeInHierarchy(); }
    void Move(const std::string& id, float x, float y, float z) {
        Get(id).transform().SetPosition({x, y, z});
    }

    // A finger down and up on the middle of the object's rectangle, then one frame.
    void Tap(const std::string& id) {
        TapObject(Get(id));
        Frames(1, Clock::kFixedDeltaTime);
    }
    void TapObject(GameObject& target) {
        if (!target.activeInHierarchy()) throw std::runtime_error(target.name + " is not on screen");
        RectTransform* rect = target.GetComponent<RectTransform>();
        if (!rect) throw std::runtime_error(target.name + " has no rectangle");
        ui().Layout();
        const glm::vec2 at = rect->ScreenRect().center();
        ui().PointerDown(7, at);
        ui().PointerUp(7, at);
    }
    // An input timeline, as --input replays it, from the frame after this one on.
    void Play(const std::string& timeline) {
        std::string error;
        std::optional<InputTimeline> parsed = InputTimeline::Parse(timeline, "timeline.json", &error);
        if (!parsed) throw std::runtime_error(error);
        input().SetTimeline(std::move(*parsed));
    }
    // The phone's back key, down in the next frame and up in the one after, as a player presses it.
    void PressBack() {
        const auto down = std::to_string(engine.clock().frameCount + 1);
        const auto up = std::to_string(engine.clock().frameCount + 2);
        Play(R"({"events": [{"frame": )" + down + R"(, "key": "Escape", "down": true},
            {"frame": )" +
             up + R"(, "key": "Escape", "down": false}]})");
        Frames(2, Clock::kFixedDeltaTime);
    }
    // A write to the input state that lands while the next frame samples its input.
    void Next(std::function<void(InputState&)> write) { scripted_.Next(std::move(write)); }

    bool Logged(const std::string& line) const {
        for (const auto& l : log)
            if (l == line) return true;
        return false;
    }

private:
    ScriptedWrites scripted_{runtime.input()};
};

}  // namespace mf::test
