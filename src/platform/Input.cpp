/*
 * Merges input from several sources into named axes, buttons and keys, and answers per-frame
 * questions about them. SampleInput starts a frame: it drops the last drag deltas, latches the
 * wheel and feeds due timeline events to the ordinary setters or to the pointer and press queues.
 * Button and key writes end in Change, which stamps edges with the frame number, so an edge
 * expires when that number moves on. The static Input functions forward to the current engine's
 * InputState.
 */
#include "platform/Input.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "platform/Engine.h"

namespace mf {

// Without an engine this is 0, a frame for which edges are not reported: held state still changes,
// but no press or release shows.
uint64_t InputState::Frame() const { return engine_ ? engine_->clock().frameCount : 0; }

// Compares the combined state before and after, so only the first holder makes a press edge and
// only the last to let go a release edge. With keyboard (2) and gamepad (4) both down, holders is
// 6; dropping the keyboard leaves 4 and stamps nothing. A press and release within one frame stamp
// both edges.
void InputState::Change(Button& b, uint32_t holders, bool gated) {
    const bool before = b.Effective();
    b.holders = holders;
    b.gated = gated;
    const bool after = b.Effective();
    if (!before && after) b.pressedFrame = Frame();
    if (before && !after) b.releasedFrame = Frame();
}

const InputState::Button* InputState::Find(const NameMap<Button>& map, std::string_view name) {
    auto it = map.find(name);
    return it == map.end() ? nullptr : &it->second;
}

namespace {
// A held axis (a stick, keys, a scripted value) reads -1 to 1; anything else is cut to that.
float HeldAxisValue(float value) { return std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f; }
}  // namespace

// The value stays until the same source writes again (LoseFocus also zeroes the keyboard's), so a
// source has to write 0 when it returns to rest.
void InputState::SetAxis(InputSource source, std::string_view name, float value) {
    axes_[std::string(name)].values[static_cast<int>(source)] = HeldAxisValue(value);
}

void InputState::AddFrameAxis(std::string_view name, float delta) {
    if (!std::isfinite(delta)) return;
    float& sum = axes_[std::string(name)].frameDelta;
    // The limit applies to the running sum, not to each delta: 90 + 20 stops at 100, and a later
    // -30 then gives 70, not 80.
    sum = std::clamp(sum + delta, -kMaxFrameAxis, kMaxFrameAxis);
}

namespace {
// Presses (not releases) of the keyboard or a gamepad make key hints show; a press of the
// mouse or a finger hides them again.
void NoteDevice(InputState& state, InputSource source, bool down) {
    if (!down) return;
    if (source == InputSource::Keyboard) state.SetLastDevice(InputDevice::Keyboard);
    if (source == InputSource::Gamepad) state.SetLastDevice(InputDevice::Gamepad);
}
}  // namespace

// Only the press edge goes; the held state and the release edge ignore consumedFrame. Names
// without a record are skipped, not created.
void InputState::ConsumeDown(std::string_view name) {
    const uint64_t frame = Frame();
    if (auto it = buttons_.find(name); it != buttons_.end()) it->second.consumedFrame = frame;
    if (auto it = keys_.find(name); it != keys_.end()) it->second.consumedFrame = frame;
}

void InputState::LoseFocus() {
    focusLostFrame_ = Frame();
    const uint32_t keyboard = 1u << static_cast<int>(InputSource::Keyboard);
    // Only the keyboard's bit goes. A name held by the keyboard alone gets its release edge now;
    // one that a gamepad also holds stays down without an edge.
    for (NameMap<Button>* map : {&buttons_, &keys_})
        for (auto& [name, b] : *map) Change(b, b.holders & ~keyboard, b.gated);
    for (auto& [name, axis] : axes_) axis.values[static_cast<int>(InputSource::Keyboard)] = 0.0f;
}

void InputState::SetButton(InputSource source, std::string_view name, bool down) {
    NoteDevice(*this, source, down);
    Button& b = buttons_[std::string(name)];
    const uint32_t bit = 1u << static_cast<int>(source);
    Change(b, down ? (b.holders | bit) : (b.holders & ~bit), IsGated(name));
}

// Keys pass gated as false, because gates act on axes and buttons: a key with a gated name still
// reads as pressed.
void InputState::SetKey(InputSource source, std::string_view name, bool down) {
    NoteDevice(*this, source, down);
    Button& k = keys_[std::string(name)];
    const uint32_t bit = 1u << static_cast<int>(source);
    Change(k, down ? (k.holders | bit) : (k.holders & ~bit), false);
}

void InputState::SetMouseButton(int button, bool down) {
    if (button < 0 || button > 2) return;
    if (down) lastDevice_ = InputDevice::Pointer;
    Change(mouse_[button], down ? 1u : 0u, false);
}

void InputState::SetGated(std::string_view name, bool gated) {
    const std::string key(name);
    auto it = gates_.find(key);
    if (it != gates_.end() && it->second == gated) return;
    if (it == gates_.end() && !gated) return;
    gates_[key] = gated;
    // Holders stay recorded behind a closed gate. Closing it on a held button therefore makes a
    // release edge, and opening it while a source still holds makes a new press edge.
    Button& b = buttons_[key];
    Change(b, b.holders, gated);
}

bool InputState::IsGated(std::string_view name) const {
    auto it = gates_.find(name);
    return it != gates_.end() && it->second;
}

float InputState::GetAxis(std::string_view name) const {
    auto it = axes_.find(name);
    if (it == axes_.end() || IsGated(name)) return 0.0f;
    float best = 0.0f;
    // The comparison is strict, so on equal magnitude the earlier source in InputSource order
    // wins. The frame delta is added afterwards and can take the result past 1: held values 0.4
    // and -0.9 with a delta of 3 read 2.1.
    for (float v : it->second.values)
        if (std::fabs(v) > std::fabs(best)) best = v;
    return best + it->second.frameDelta;
}

bool InputState::GetButton(std::string_view name) const {
    const Button* b = Find(buttons_, name);
    return b && b->Effective();
}
bool InputState::GetButtonDown(std::string_view name) const {
    const Button* b = Find(buttons_, name);
    return b && b->PressedIn(Frame());
}
bool InputState::GetButtonUp(std::string_view name) const {
    const Button* b = Find(buttons_, name);
    return b && b->ReleasedIn(Frame());
}
bool InputState::GetKey(std::string_view name) const {
    const Button* k = Find(keys_, name);
    return k && k->Effective();
}
bool InputState::GetKeyDown(std::string_view name) const {
    const Button* k = Find(keys_, name);
    return k && k->PressedIn(Frame());
}
bool InputState::GetKeyUp(std::string_view name) const {
    const Button* k = Find(keys_, name);
    return k && k->ReleasedIn(Frame());
}
bool InputState::GetMouseButton(int button) const {
    return button >= 0 && button <= 2 && mouse_[button].Effective();
}
bool InputState::GetMouseButtonDown(int button) const {
    return button >= 0 && button <= 2 && mouse_[button].PressedIn(Frame());
}
bool InputState::GetMouseButtonUp(int button) const {
    return button >= 0 && button <= 2 && mouse_[button].ReleasedIn(Frame());
}

// Swapping leaves the queue empty, so each event is delivered once; events that are not taken stay
// queued into later frames.
std::vector<PointerEvent> InputState::TakePointerEvents() {
    std::vector<PointerEvent> out;
    out.swap(pointerEvents_);
    return out;
}

std::vector<NamedPress> InputState::TakeNamedPresses() {
    std::vector<NamedPress> out;
    out.swap(namedPresses_);
    return out;
}

void InputState::SetTimeline(InputTimeline timeline) { timeline_ = std::move(timeline); }

void InputState::SampleInput() {
    // Drag deltas last one frame.
    for (auto& [name, axis] : axes_) axis.frameDelta = 0.0f;
    // Notches added since the last sample become this frame's reading; those added later wait for
    // the next sample.
    wheelThisFrame_ = wheel_;
    wheel_ = 0.0f;
    if (!timeline_ || !engine_) return;
    const Clock& clock = engine_->clock();
    const ScreenInfo& screen = engine_->screen();
    const glm::vec2 size(static_cast<float>(screen.width), static_cast<float>(screen.height));
    for (InputEvent& e : timeline_->TakeDue(clock.unscaledTime, static_cast<int>(clock.frameCount))) {
        switch (e.kind) {
            case InputEvent::Kind::Axis:
                SetAxis(e.name, e.value);
                break;
            case InputEvent::Kind::Button:
                SetButton(e.name, e.down);
                break;
            case InputEvent::Kind::Key:
                SetKey(e.name, e.down);
                break;
            case InputEvent::Kind::Tap:
                namedPresses_.push_back({e.name, 0.0f});
                break;
            case InputEvent::Kind::Hold:
                namedPresses_.push_back({e.name, e.duration});
                break;
            case InputEvent::Kind::Pointer: {
                scriptPointer_ = glm::vec2(e.x, e.y) * size;
                using T = PointerEvent::Type;
                // The event says whether the pointer is down, and the change from the previous
                // state picks the type: false, true, true, false from the start gives Move, Down,
                // Move, Up. The old state must be read before it is overwritten below.
                const T type = e.down == scriptPointerDown_ ? T::Move : (e.down ? T::Down : T::Up);
                scriptPointerDown_ = e.down;
                pointerEvents_.push_back({type, kScriptPointer, scriptPointer_});
                break;
            }
            case InputEvent::Kind::Drag:
                // A drag crosses the screen at most, so the pointer never leaves it by far.
                scriptPointer_ += glm::clamp(glm::vec2(e.x, e.y), glm::vec2(-1.0f), glm::vec2(1.0f)) * size;
                // A drag leaves the down state alone. On a screen 1920 pixels wide, an x of 0.1
                // moves the pointer 192 pixels right.
                pointerEvents_.push_back({PointerEvent::Type::Move, kScriptPointer, scriptPointer_});
                break;
        }
    }
}

namespace {
// Looked up on every call, so the readers below follow whichever engine is current.
const InputState* Current() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetService<InputState>() : nullptr;
}
}  // namespace

float Input::GetAxis(std::string_view name) {
    auto* s = Current();
    return s ? s->GetAxis(name) : 0.0f;
}
bool Input::GetButton(std::string_view name) {
    auto* s = Current();
    return s && s->GetButton(name);
}
bool Input::GetButtonDown(std::string_view name) {
    auto* s = Current();
    return s && s->GetButtonDown(name);
}
bool Input::GetButtonUp(std::string_view name) {
    auto* s = Current();
    return s && s->GetButtonUp(name);
}
bool Input::GetKey(std::string_view name) {
    auto* s = Current();
    return s && s->GetKey(name);
}
bool Input::GetKeyDown(std::string_view name) {
    auto* s = Current();
    return s && s->GetKeyDown(name);
}
bool Input::GetKeyUp(std::string_view name) {
    auto* s = Current();
    return s && s->GetKeyUp(name);
}
float Input::mouseWheel() {
    auto* s = Current();
    return s ? s->Wheel() : 0.0f;
}
bool Input::FocusLost() {
    auto* s = Current();
    return s && s->FocusLost();
}
bool Input::GetMouseButton(int button) {
    auto* s = Current();
    return s && s->GetMouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
    auto* s = Current();
    return s && s->GetMouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
    auto* s = Current();
    return s && s->GetMouseButtonUp(button);
}
glm::vec2 Input::mousePosition() {
    auto* s = Current();
    return s ? s->MousePosition() : glm::vec2(0);
}

}  // namespace mf
