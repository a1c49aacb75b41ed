#pragma once
// A key for an on-screen button: while the button is on screen and nothing covers its middle,
// pressing the named input presses the button as a finger on it would (held while the key is
// held, a click when it is let go). While the keyboard or a gamepad was the last thing used, the
// button shows the key as a small label in its corner.
//
// `input` names a button or a key the game reads: "Action" (E, Enter, gamepad B), "Submit"
// (Enter, Space, gamepad B) or "Escape" (Escape, gamepad Start or Back). `label` replaces the
// key's usual name on the label.
#include <string>

#include "platform/Component.h"
#include "platform/Input.h"

namespace mf {

class UiSystem;

class KeyBinding : public Component {
public:
    std::string input = "Action";
    std::string label;

    static void Describe(Schema<KeyBinding>& s);

    // The label to show for the device used last ("" when the pointer was used last).
    std::string LabelFor(InputDevice device) const;
    // The handler this binding presses (the button or trigger on its object or above it).
    Component* Target() const;
    bool Held() const { return held_; }

    void OnDisable() override;

private:
    friend class UiSystem;
    // Presses or lets go of the target for this frame's input; reachable: nothing covers it.
    void Dispatch(InputState& input, bool reachable);

    bool held_ = false;
};

// The usual name of a bound input on a label, for a keyboard or a gamepad.
std::string KeyLabel(const std::string& input, InputDevice device);

}  // namespace mf
