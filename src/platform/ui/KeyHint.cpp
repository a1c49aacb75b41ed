/*
 * Rewrites the Text on its own object to suit the device used last. Start keeps the scene's
 * wording, and Update builds from that copy, so hints never pile up.
 */
#include "platform/ui/KeyHint.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/ui/Ui.h"

namespace mf {

void KeyHint::Describe(Schema<KeyHint>& s) {
    s.Field("keyboard", &KeyHint::keyboard).Field("gamepad", &KeyHint::gamepad);
}

Text* KeyHint::Label() const { return gameObject().GetComponent<Text>(); }

void KeyHint::Start() {
    if (Text* label = Label()) touchText_ = label->text;
    started_ = true;
    Update();
}

void KeyHint::Update() {
    Text* label = Label();
    // Before Start has run, touchText_ is empty and would wipe the label.
    if (!label || !started_) return;
    Engine* engine = Engine::Current();
    const InputState* input = engine ? engine->GetService<InputState>() : nullptr;
    const InputDevice device = input ? input->LastDevice() : InputDevice::Pointer;
    const std::string& keys = device == InputDevice::Gamepad && !gamepad.empty() ? gamepad : keyboard;
    // "Jump" with keys "Space" reads "Jump Space".
    label->text = device == InputDevice::Pointer || keys.empty() ? touchText_ : touchText_ + " " + keys;
}

}  // namespace mf
