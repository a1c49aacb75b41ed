#pragma once
// The keys of the play screen's own buttons and the keyboard words of the tutorial's pages,
// given to the scene's objects by name when the level controller wakes. An object that already
// carries a KeyBinding (or KeyHint) keeps its own.
#include <string_view>

namespace mf {

class GameObject;

struct PlayKey {
    std::string_view object;
    std::string_view input;
};
struct PlayHint {
    std::string_view object;
    std::string_view keyboard;
    std::string_view gamepad;
};

// Binds every listed object found below the roots; returns how many bindings were added.
int BindPlayKeys(GameObject& root);

}  // namespace mf
