#include "platform/Input.h"

#include "platform/Engine.h"

namespace mf {

uint64_t InputState::Frame() const { return engine_ ? engine_->clock().frameCount : 0; }

void InputState::Write(std::unordered_map<std::string, Edge>& map, std::string_view name, bool down,
                       uint64_t frame) {
    Edge& e = map[std::string(name)];
    if (e.down == down) return;
    e.down = down;
    e.pressed = down;
    e.released = !down;
    e.frame = frame;
}

const InputState::Edge* InputState::Read(const std::unordered_map<std::string, Edge>& map,
                                         std::string_view name) {
    auto it = map.find(std::string(name));
    return it == map.end() ? nullptr : &it->second;
}

void InputState::SetAxis(std::string_view name, float value) { axes_[std::string(name)] = value; }
void InputState::SetButton(std::string_view name, bool down) { Write(buttons_, name, down, Frame()); }
void InputState::SetKey(std::string_view name, bool down) { Write(keys_, name, down, Frame()); }

float InputState::GetAxis(std::string_view name) const {
    auto it = axes_.find(std::string(name));
    return it == axes_.end() ? 0.0f : it->second;
}
bool InputState::GetButton(std::string_view name) const {
    const Edge* e = Read(buttons_, name);
    return e && e->down;
}
bool InputState::GetButtonDown(std::string_view name) const {
    const Edge* e = Read(buttons_, name);
    return e && e->pressed && e->frame == Frame();
}
bool InputState::GetButtonUp(std::string_view name) const {
    const Edge* e = Read(buttons_, name);
    return e && e->released && e->frame == Frame();
}
bool InputState::GetKey(std::string_view name) const {
    const Edge* e = Read(keys_, name);
    return e && e->down;
}
bool InputState::GetKeyDown(std::string_view name) const {
    const Edge* e = Read(keys_, name);
    return e && e->pressed && e->frame == Frame();
}
bool InputState::GetKeyUp(std::string_view name) const {
    const Edge* e = Read(keys_, name);
    return e && e->released && e->frame == Frame();
}

void InputState::SetTimeline(InputTimeline timeline) { timeline_ = std::move(timeline); }

std::vector<InputEvent> InputState::TakePointerEvents() {
    std::vector<InputEvent> out;
    out.swap(pointerEvents_);
    return out;
}

void InputState::SampleInput() {
    if (!timeline_ || !engine_) return;
    const Clock& clock = engine_->clock();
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
            default:
                pointerEvents_.push_back(std::move(e));
                break;
        }
    }
}

namespace {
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

}  // namespace mf
