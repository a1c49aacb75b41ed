#pragma once
// What a player can press right now: every button, hold pad and touch button whose middle is on
// screen and reaches it (nothing, not an open box nor the full-screen ad, lies on top there).
#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Handle.h"

namespace mf {

class Component;
class Engine;
class UiSystem;

struct ScreenButton {
    enum class Kind { Button, HoldPad, TouchButton };
    std::string name;
    Kind kind = Kind::Button;
    glm::vec2 at{0};  // the middle of its screen rectangle, pixels
    Ref<Component> component;
};

class ScreenButtons {
public:
    // Reads the pressable objects of every loaded object (after the last layout).
    static ScreenButtons Read(Engine& engine, UiSystem& ui);

    const std::vector<ScreenButton>& all() const { return buttons_; }
    const ScreenButton* Named(std::string_view name) const;
    // The first whose name starts with the prefix.
    const ScreenButton* Starting(std::string_view prefix) const;
    // Whether an object of that name has a button that is shown and interactable, reachable or
    // not (a level button scrolled out of view).
    static const Component* FindShown(Engine& engine, std::string_view name);

private:
    std::vector<ScreenButton> buttons_;
};

}  // namespace mf
