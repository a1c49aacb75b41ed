#pragma once
// The engine with every built-in service plugged in, and a component whose operations a button
// can be bound to.
#include <string>
#include <vector>

#include "../Fixtures.h"
#include "platform/EngineTypes.h"
#include "platform/Input.h"
#include "platform/InputTimeline.h"
#include "platform/Runtime.h"
#include "platform/audio/AudioSystem.h"
#include "platform/device/DeviceServices.h"
#include "platform/input/InputDevices.h"
#include "platform/ui/UiSystem.h"

namespace mf::test {

// Records every bound call as "Name" or "Name:argument".
class Clicks : public Component {
public:
    static void Describe(Schema<Clicks>& s) {
        s.Operation("Hit", &Clicks::Hit)
            .Operation("Pick", &Clicks::Pick)
            .Operation("Scale", &Clicks::Scale)
            .Operation("Say", &Clicks::Say)
            .Operation("Flag", &Clicks::Flag)
            .Operation("Close", &Clicks::Close);
    }
    void Hit() { Journal().push_back("Hit"); }
    void Pick(int i) { Journal().push_back("Pick:" + std::to_string(i)); }
    void Scale(float f) { Journal().push_back("Scale:" + std::to_string(f).substr(0, 4)); }
    void Say(const std::string& s) { Journal().push_back("Say:" + s); }
    void Flag(bool b) { Journal().push_back(b ? "Flag:true" : "Flag:false"); }
    void Close(Ref<GameObject> target) {
        Journal().push_back("Close:" + target->name);
        target->SetActive(false);
    }
};

struct UiWorld {
    Runtime runtime;
    Engine& engine = runtime.engine();

    UiWorld() {
        RegisterEngineTypes();
        TypeRegistry::Global().Register<Clicks>("Clicks");
        Journal().clear();
    }
    std::string Load(const std::string& sceneText) { return LoadSceneText(engine, sceneText); }
    GameObject& Object(const std::string& name) {
        GameObject* o = engine.Find(name);
        if (!o) throw std::runtime_error("no active object " + name);
        return *o;
    }
    UiSystem& ui() { return runtime.ui(); }
    InputState& input() { return runtime.input(); }
    // A finger down and up at one spot, a frame apart, as the timeline's taps are.
    void Tap(glm::vec2 p, int id = 7) {
        ui().PointerDown(id, p);
        ui().PointerUp(id, p);
    }
    // The name of the object a press at p reaches, or "" for none.
    std::string PressedAt(glm::vec2 p) {
        ui().Layout();
        Component* c = ui().PressTargetAt(p);
        return c ? c->gameObject().name : "";
    }
};

// Frame-order helper: "t" and "frame" timelines parse into the input state.
inline void SetTimeline(UiWorld& world, const std::string& json) {
    std::string error;
    auto timeline = InputTimeline::Parse(json, "input.json", &error);
    if (!timeline) throw std::runtime_error(error);
    world.input().SetTimeline(std::move(*timeline));
}

}  // namespace mf::test
