#pragma once
// Small components and helpers the engine tests share.
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/SceneLoader.h"

namespace mf::test {

// Every step of every recorder lands here, in order.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// Records its lifecycle steps as "label:Step".
class Recorder : public Component {
public:
    std::string label = "r";
    bool recordFrames = true;
    Ref<GameObject> target;
    std::vector<Ref<GameObject>> targets;
    int count = 0;

    static void Describe(Schema<Recorder>& s) {
        s.Field("label", &Recorder::label)
            .Field("recordFrames", &Recorder::recordFrames)
            .Field("target", &Recorder::target)
            .Field("targets", &Recorder::targets)
            .Field("count", &Recorder::count)
            .Operation("Ping", &Recorder::Ping)
            .Operation("Pong", &Recorder::Pong)
            .Operation("Touch", &Recorder::Touch);
    }

    void Ping() { Note("Ping"); }
    void Pong() { Note("Pong"); }
    // Reads the target: a scene set-up fault when it is empty.
    void Touch() { Note("Touch:" + target->name); }
    void Note(const std::string& step) { Journal().push_back(label + ":" + step); }

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override {
        if (recordFrames) Note("FixedUpdate");
    }
    void Update() override {
        ++count;
        if (recordFrames) Note("Update");
    }
    void LateUpdate() override {
        if (recordFrames) Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

// Does nothing per frame: it must never sit on a phase list.
class Idle : public Component {
public:
    int value = 0;
    static void Describe(Schema<Idle>& s) { s.Field("value", &Idle::value); }
};

inline void RegisterFixtureTypes() {
    TypeRegistry::Global().Register<Recorder>("Recorder");
    TypeRegistry::Global().Register<Idle>("Idle");
}

// Loads a scene from JSON text straight into the engine; fails the test on an error.
inline std::string LoadSceneText(Engine& engine, const std::string& text,
                                 const std::string& label = "test.json") {
    RegisterFixtureTypes();
    SceneLoader loader(engine.config().assetsDir / "scenes");
    StagedScene staged = loader.LoadText(text, label);
    if (!staged.ok()) return staged.error;
    engine.UnloadSceneObjects();
    engine.Adopt(std::move(staged.roots), "Test");
    return "";
}

// The object a scene file gave this id, active or not; nullptr when no object has it.
inline GameObject* FindBySceneId(GameObject& object, std::string_view id) {
    if (object.sceneId == id) return &object;
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        if (GameObject* found = FindBySceneId(object.Child(i), id)) return found;
    return nullptr;
}
inline GameObject* FindBySceneId(Engine& engine, std::string_view id) {
    for (auto& root : engine.Roots())
        if (GameObject* found = FindBySceneId(*root, id)) return found;
    return nullptr;
}

// A component of a fixture scene written as JSON.
inline Json Comp(const std::string& type, Json fields = Json::object()) {
    return {{"type", type}, {"fields", std::move(fields)}};
}

// Frames of a fixed length, as the command line's --fixed-dt runs them.
inline void StepFrames(Engine& engine, int frames, float dt = 0.1f) {
    for (int i = 0; i < frames; ++i) engine.Frame(dt);
}

}  // namespace mf::test
