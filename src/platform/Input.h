#pragma once
// What the game reads of its input: named axes and buttons ("Horizontal", "Vertical", "Mouse X",
// "Mouse Y", "Sprint", "Jump", "Fire1"), a few keys ("Escape", "L", "Delete", "LeftShift", …),
// the pointer buttons, with edges "pressed this frame" and "released this frame".
//
// Several sources feed the same names at once (keyboard, gamepad, the on-screen controls, the
// scripted timeline). An axis reads the source with the largest magnitude; a button is held
// while any source holds it. A name can be gated (the on-screen control it belongs to is
// hidden): it then reads 0 / released whatever the sources say, and the gating itself is a
// release edge.
//
// Everything is applied at step 1 of the frame, so edges belong to the frame that samples them.
#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/EngineService.h"
#include "platform/InputTimeline.h"

namespace mf {

class Engine;

enum class InputSource : uint8_t { Script = 0, Keyboard, Gamepad, Touch, Pointer, Count };

// The kind of device the player used last, for hints that name keys only to keyboard players.
enum class InputDevice : uint8_t { Pointer = 0, Keyboard, Gamepad };

// A pointer as the interface toolkit sees it: the mouse, a finger or a scripted pointer.
struct PointerEvent {
    enum class Type { Down, Move, Up };
    Type type = Type::Down;
    int id = 0;             // kMousePointer, a finger, or a scripted pointer
    glm::vec2 position{0};  // screen pixels, (0, 0) at the top left
};

// A press on a named interface object asked for by the timeline (a tap or a hold).
struct NamedPress {
    std::string object;
    float duration = 0;  // seconds held; 0 is a tap (down now, up next frame)
};

class InputState : public EngineService {
public:
    static constexpr int kMousePointer = 0;
    static constexpr int kScriptPointer = 900;  // the timeline's "pointer"/"drag" events

    void BindEngine(Engine& engine) { engine_ = &engine; }

    // Source-less writes are the script's (tests and the timeline use them).
    void SetAxis(std::string_view name, float value) { SetAxis(InputSource::Script, name, value); }
    void SetButton(std::string_view name, bool down) { SetButton(InputSource::Script, name, down); }
    void SetKey(std::string_view name, bool down) { SetKey(InputSource::Script, name, down); }
    // Held values are cut to -1..1 (a value that is not a number reads 0).
    void SetAxis(InputSource source, std::string_view name, float value);
    // Adds to an axis for this frame only (drags); cleared when the next frame samples. A frame's
    // sum stays within kMaxFrameAxis (five full-height swipes); values that are not numbers are dropped.
    static constexpr float kMaxFrameAxis = 100.0f;
    void AddFrameAxis(std::string_view name, float delta);
    void SetButton(InputSource source, std::string_view name, bool down);
    void SetKey(InputSource source, std::string_view name, bool down);
    void SetMouseButton(int button, bool down);
    void SetMousePosition(glm::vec2 pixels) { mousePosition_ = pixels; }
    // While gated a name reads 0 / released (axes and buttons alike).
    void SetGated(std::string_view name, bool gated);
    bool IsGated(std::string_view name) const;

    float GetAxis(std::string_view name) const;
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;
    bool GetKey(std::string_view name) const;
    bool GetKeyDown(std::string_view name) const;
    bool GetKeyUp(std::string_view name) const;
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    glm::vec2 MousePosition() const { return mousePosition_; }
    // Where a mouse hovers (moved without a finger since); none after a touch or when it left.
    void SetHover(std::optional<glm::vec2> at) { hover_ = at; }
    std::optional<glm::vec2> Hover() const { return hover_; }
    // Mouse wheel notches this frame (positive: away from the player), cleared each frame.
    void AddWheel(float notches) { wheel_ += notches; }
    float Wheel() const { return wheelThisFrame_; }

    // Takes this frame's press edge of a button and of a key of that name away from later
    // readers: a key that pressed an on-screen button does nothing else in the same frame.
    void ConsumeDown(std::string_view name);

    // Keyboard or gamepad after their last press, Pointer after the last touch or click.
    InputDevice LastDevice() const { return lastDevice_; }
    void SetLastDevice(InputDevice device) { lastDevice_ = device; }

    // Pointer events in arrival order, for the interface toolkit (it takes them each frame).
    void PushPointer(PointerEvent event) { pointerEvents_.push_back(event); }
    std::vector<PointerEvent> TakePointerEvents();
    std::vector<NamedPress> TakeNamedPresses();

    // The window lost the focus: whatever the keyboard held is let go (its key-up events go to
    // another window), and the game reads FocusLost() for this frame.
    void LoseFocus();
    bool FocusLost() const { return focusLostFrame_ == Frame() && focusLostFrame_ != 0; }

    // Replays a scripted timeline from the start of the run.
    void SetTimeline(InputTimeline timeline);
    bool TimelineFinished() const { return !timeline_ || timeline_->Finished(); }

    void SampleInput() override;
    uint64_t Frame() const;

private:
    struct Button {
        uint32_t holders = 0;  // one bit per source
        bool gated = false;
        uint64_t pressedFrame = 0, releasedFrame = 0;
        uint64_t consumedFrame = 0;
        bool Effective() const { return holders != 0 && !gated; }
        // Edges of frame 0 never count: no frame has run yet.
        bool PressedIn(uint64_t frame) const {
            return pressedFrame == frame && frame != 0 && consumedFrame != frame;
        }
        bool ReleasedIn(uint64_t frame) const { return releasedFrame == frame && frame != 0; }
    };
    // Lets the maps be searched by a string_view without making a string each time.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    template <class V>
    using NameMap = std::unordered_map<std::string, V, NameHash, std::equal_to<>>;
    struct Axis {
        std::array<float, static_cast<int>(InputSource::Count)> values{};
        float frameDelta = 0;
    };
    void Change(Button& b, uint32_t holders, bool gated);
    static const Button* Find(const NameMap<Button>& map, std::string_view name);

    Engine* engine_ = nullptr;
    NameMap<Axis> axes_;
    NameMap<Button> buttons_, keys_;
    NameMap<bool> gates_;
    Button mouse_[3];
    glm::vec2 mousePosition_{0};
    float wheel_ = 0, wheelThisFrame_ = 0;
    std::optional<glm::vec2> hover_;
    InputDevice lastDevice_ = InputDevice::Pointer;
    glm::vec2 scriptPointer_{0};
    bool scriptPointerDown_ = false;
    std::optional<InputTimeline> timeline_;
    std::vector<PointerEvent> pointerEvents_;
    std::vector<NamedPress> namedPresses_;
    uint64_t focusLostFrame_ = 0;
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
    // Pointer button 0 is the left mouse button (a finger counts as it too).
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static glm::vec2 mousePosition();
    static float mouseWheel();
    // The game's window lost the focus this frame (the player switched to another program).
    static bool FocusLost();
};

}  // namespace mf
