#pragma once
// A label that names the keyboard's (or the gamepad's) keys while that was the last thing the
// player used, and reads as its scene wrote it while the player touches or clicks: the text of
// the Text on the same object gets `keyboard` or `gamepad` put after it.
#include <string>

#include "platform/Component.h"

namespace mf {

class Text;

class KeyHint : public Component {
public:
    std::string keyboard;
    std::string gamepad;  // empty: the keyboard's words

    static void Describe(Schema<KeyHint>& s);

    void Start() override;
    void Update() override;

private:
    Text* Label() const;
    std::string touchText_;
    bool started_ = false;
};

}  // namespace mf
