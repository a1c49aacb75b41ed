/*
 * Gives the physics tests a box built in one call, a component that records trigger callbacks and
 * a log sink that records warnings. The callbacks go to the shared Journal, so a test that
 * compares its content clears it first.
 */
#pragma once
// Small scenes for the physics tests, built in code.
#include <string>
#include <vector>

#include "../Fixtures.h"
#include "platform/Log.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace mf::test {

inline GameObject& MakeBox(Engine& engine, const std::string& name, const glm::vec3& position,
                           const glm::vec3& size, bool trigger = false,
                           const glm::vec3& euler = glm::vec3(0.0f)) {
    GameObject& o = engine.CreateObject(name);
    o.transform().SetPosition(position);
    o.transform().SetEulerAngles(euler);
    auto& box = o.AddComponent<BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    // Has to come after the fields are written, since a collider does not take changed shape
    // fields by itself.
    box.Refresh();
    return o;
}

// Writes every trigger callback it gets as "label:Phase:other/tag".
class TriggerProbe : public Component {
public:
    std::string label = "probe";
    void OnTriggerEnter(GameObject& other) override { Note("Enter", other); }
    void OnTriggerStay(GameObject& other) override { Note("Stay", other); }
    void OnTriggerExit(GameObject& other) override { Note("Exit", other); }
    void Note(const char* phase, GameObject& other) {
        Journal().push_back(label + ":" + phase + ":" + other.name + "/" + other.tag);
    }
};

// Collects warnings while it lives.
class WarningLog {
public:
    WarningLog() {
        // The sink holds a pointer to this object, so the destructor must put the previous one
        // back before the object is gone. Logs that overlap in time have to end in reverse order
        // of their start.
        previous_ = SetLogSink([this](LogLevel level, std::string_view m) {
            if (level >= LogLevel::Warning) lines.emplace_back(m);
        });
    }
    ~WarningLog() { SetLogSink(previous_); }
    bool Contains(const std::string& a, const std::string& b = "") const {
        // Both texts must stand in the same message; two messages with one each do not count.
        for (auto& l : lines)
            if (l.find(a) != std::string::npos && l.find(b) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;

private:
    LogSink previous_;
};

}  // namespace mf::test
