#pragma once
// What the game reads of its input: named axes and buttons ("Horizontal", "Vertical", "Mouse X",
// "Mouse Y", "Sprint", "Jump", "Fire1") and a few keys ("Escape", "L", "Delete", "LeftShift"),
// with edges "pressed this frame" and "released this frame". Devices and the scripted input
// timeline write into it at step 1 of the frame.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/EngineService.h"
#include "platform/InputTimeline.h"

namespace mf {

class Engine;

class InputState : public EngineService {
public:
    void SetAxis(std::string_view name, float value);
    void SetButton(std::string_view name, bool down);
    void SetKey(std::string_view name, bool down);

    float GetAxis(std::string_view name) const;
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;
    bool GetKey(std::string_view name) const;
    bool GetKeyDown(std::string_view name) const;
    bool GetKeyUp(std::string_view name) const;

    // Replays a scripted timeline from the start of the run.
    void SetTimeline(InputTimeline timeline);
    bool TimelineFinished() const { return !timeline_ || timeline_->Finished(); }
    // Events the toolkit acts on (taps, holds, pointer moves) wait here until it takes them.
    std::vector<InputEvent> TakePointerEvents();

    void SampleInput() override;
    void BindEngine(Engine& engine) { engine_ = &engine; }

private:
    struct Edge {
        bool down = false, pressed = false, released = false;
        uint64_t frame = 0;  // frame of the last change
    };
    static void Write(std::unordered_map<std::string, Edge>& map, std::string_view name, bool down,
                      uint64_t frame);
    static const Edge* Read(const std::unordered_map<std::string, Edge>& map, std::string_view name);
    uint64_t Frame() const;

    Engine* engine_ = nullptr;
    std::unordered_map<std::string, float> axes_;
    std::unordered_map<std::string, Edge> buttons_, keys_;
    std::optional<InputTimeline> timeline_;
    std::vector<InputEvent> pointerEvents_;
};

// Game code reads input through these, on the current engine (all read 0/false without input).
struct Input {
    static float GetAxis(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);
};

}  // namespace mf
