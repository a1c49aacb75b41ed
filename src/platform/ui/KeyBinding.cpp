/*
 * Presses an on-screen control from a named input by sending it the calls a pointer would.
 * Dispatch keeps the press in held_: going down sends PointerDown, letting go or losing reach
 * sends PointerUp, and OnDisable ends a press still held. The target is looked up again for each
 * of these.
 */
#include "platform/ui/KeyBinding.h"

#include "platform/GameObject.h"
#include "platform/ui/Ui.h"

namespace mf {
namespace {

PointerHandler* AsHandler(Component* c) { return c ? dynamic_cast<PointerHandler*>(c) : nullptr; }

PointerInfo PressAt(const Component& target) {
    PointerInfo info;
    info.id = -1;  // no pointer: the keyboard's press
    if (const RectTransform* rt = target.gameObject().GetComponent<RectTransform>())
        info.position = info.pressPosition = rt->ScreenRect().center();
    return info;
}

}  // namespace

void KeyBinding::Describe(Schema<KeyBinding>& s) {
    s.Field("input", &KeyBinding::input).Field("label", &KeyBinding::label);
}

// An input without a row is its own label, so "Space" reads "Space".
std::string KeyLabel(const std::string& input, InputDevice device) {
    struct Row {
        const char* input;
        const char* keyboard;
        const char* gamepad;
    };
    static constexpr Row kRows[] = {
        {"Action", "E", "B"},
        {"Submit", "Enter", "B"},
        {"Escape", "Esc", "Start"},
    };
    if (device == InputDevice::Pointer) return "";
    for (const Row& row : kRows)
        if (input == row.input) return device == InputDevice::Gamepad ? row.gamepad : row.keyboard;
    return input;
}

std::string KeyBinding::LabelFor(InputDevice device) const {
    if (device == InputDevice::Pointer) return "";
    return label.empty() ? KeyLabel(input, device) : label;
}

// The nearest handler wins, starting at this object; a disabled one is passed over and the search
// goes on upwards.
Component* KeyBinding::Target() const {
    for (GameObject* o = &gameObject(); o; o = o->Parent())
        for (const auto& c : o->Components())
            if (AsHandler(c.get()) && c->isActiveAndEnabled()) return c.get();
    return nullptr;
}

void KeyBinding::Dispatch(InputState& state, bool reachable) {
    Component* target = Target();
    PointerHandler* handler = AsHandler(target);
    if (!handler) {
        held_ = false;
        return;
    }
    // The name may be a button's or a key's, so both are asked.
    const bool down = state.GetButtonDown(input) || state.GetKeyDown(input);
    const bool holding = state.GetButton(input) || state.GetKey(input);
    // Holding alone starts nothing: down and reachable must be true in the same call.
    if (!held_ && down && reachable) {
        held_ = true;
        state.ConsumeDown(input);
        handler->PointerDown(PressAt(*target));
        // A key tapped within one frame still clicks.
        if (!holding) {
            held_ = false;
            handler->PointerUp(PressAt(*target), true);
        }
        return;
    }
    if (held_ && (!holding || !reachable)) {
        // Cleared before the call: if the click disables this binding, OnDisable finds nothing
        // held and sends no second PointerUp.
        held_ = false;
        // Covered or hidden while held: let go without a click, as a finger sliding off would.
        handler->PointerUp(PressAt(*target), reachable);
    }
}

void KeyBinding::OnDisable() {
    if (!held_) return;
    held_ = false;
    if (Component* target = Target()) AsHandler(target)->PointerUp(PressAt(*target), false);
}

}  // namespace mf
