#pragma once
// The interface parts of one object, found in one pass over its components. What part a
// component plays is decided once for each concrete type (by dynamic_cast) and remembered, so
// laying a screen out casts nothing and compares no type names.
#include <cstdint>

#include "platform/GameObject.h"

namespace mf {

class RectTransform;
class Canvas;
class CanvasGroup;
class RowLayout;
class Graphic;
class Button;
class KeyBinding;
class Scrollbar;
class ScrollRect;

// One part per component, the first that applies in this order.
enum class UiRole : uint8_t {
    None,
    Rect,
    Canvas,
    Group,
    Mask,
    Row,
    Graphic,  // a graphic that is neither a picture nor a text
    Image,
    Text,
    Button,
    KeyBinding,
    Scrollbar,
    Scroll,
};

UiRole UiRoleOf(const Component& c);
inline bool IsGraphic(UiRole role) {
    return role == UiRole::Graphic || role == UiRole::Image || role == UiRole::Text;
}

struct UiParts {
    // The first of each kind on the object, as GetComponent finds it; the layout ones only when
    // that first one is enabled.
    RectTransform* rect = nullptr;
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    RowLayout* row = nullptr;
    bool mask = false;

    static UiParts Of(const GameObject& object);
};

}  // namespace mf
