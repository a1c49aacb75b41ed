#pragma once
// The interface toolkit's components. An interface lives in the scene graph: a Canvas object
// with RectTransform children carrying Images, Texts, Buttons, Scrollbars and CanvasGroups.
//
// Layout units are canvas units: a canvas scales its reference resolution to the screen (by
// height by default, so a 16:9 layout widens to 21:9 instead of shrinking). Rectangles use
// screen orientation: x to the right, y down, anchor (0, 0) the parent's top left corner and
// (1, 1) its bottom right. Layout, hit testing and events run without a window.
#include <algorithm>
#include <glm/vec2.hpp>
#include <string>

#include "platform/Component.h"
#include "platform/ui/UiValues.h"

namespace mf {

class UiSystem;

struct Rect {
    glm::vec2 min{0}, max{0};
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
    bool Empty() const { return width() <= 0 || height() <= 0; }
};

class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f};     // pivot's offset from the anchors' reference point
    glm::vec2 sizeDelta{100.0f, 100.0f};  // size beyond the anchors' span

    static void Describe(Schema<RectTransform>& s);

    // Where the last layout put this rectangle, in screen pixels (empty before any layout).
    Rect ScreenRect() const { return screenRect_; }
    // Pixels per canvas unit of the canvas this rectangle was laid out in.
    float CanvasScale() const { return canvasScale_; }
    // Lays out this rectangle inside a parent rectangle (pixels) at a canvas scale.
    Rect Compute(const Rect& parent, float scale) const;

private:
    friend class UiSystem;
    Rect screenRect_;
    float canvasScale_ = 1.0f;
    glm::vec2 scrollOffset_{0.0f};  // pixels, set by a ScrollRect on its content
};

// A screen-overlay canvas. Canvases draw in ascending sortingOrder (ties: scene order) and the
// top one takes a press first.
class Canvas : public Component {
public:
    int sortingOrder = 0;
    bool scaleWithScreen = true;
    glm::vec2 referenceResolution{1920.0f, 1080.0f};
    float matchWidthOrHeight = 1.0f;  // 0: fit the width, 1: fit the height
    float scaleFactor = 1.0f;         // pixels per unit when not scaling with the screen
    bool overrideSorting = false;     // a nested canvas with its own sortingOrder

    static void Describe(Schema<Canvas>& s);
    float ScaleFor(glm::vec2 screen) const;
};

// Fades and gates everything below it.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;    // false: buttons below show disabled and ignore presses
    bool blocksRaycasts = true;  // false: presses pass through everything below to what lies under
    bool ignoreParentGroups = false;

    static void Describe(Schema<CanvasGroup>& s);
};

// Clips everything below it to its rectangle (the viewport of a scrolling row).
class RectMask2D : public Component {
public:
    static void Describe(Schema<RectMask2D>&) {}
};

// Something drawn; a raycast target can be pressed.
class Graphic : public Component {
public:
    Color color;
    bool raycastTarget = true;

    static void Describe(Schema<Graphic>& s);
    // The colour the toolkit draws with: color × the button tint × the groups' alpha.
    glm::vec4 DrawnColor() const;

private:
    friend class UiSystem;
    glm::vec4 tint_{1.0f};
    float groupAlpha_ = 1.0f;
};

class Image : public Graphic {
public:
    enum Type { Simple = 0, Filled = 1 };
    enum FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    Picture picture;
    int type = Simple;
    int fillMethod = Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool fillClockwise = true;

    static void Describe(Schema<Image>& s);
};

class Text : public Graphic {
public:
    enum Alignment {
        UpperLeft = 0,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };
    std::string text;
    std::string font = "DejaVuSans";  // assets/fonts/NAME.ttf, else the system's DejaVu fonts
    int fontSize = 32;                // canvas units
    int alignment = UpperLeft;
    bool wrap = true;

    Text() { raycastTarget = false; }
    static void Describe(Schema<Text>& s);
};

// What receives a press: the nearest component implementing this on the pressed graphic's
// object or above it.
struct PointerInfo {
    int id = 0;
    glm::vec2 position{0};       // pixels
    glm::vec2 delta{0};          // pixels since the last event of this pointer
    glm::vec2 pressPosition{0};  // pixels
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void PointerDown(const PointerInfo&) {}
    // click: released over the same handler without a drag taking the pointer over.
    virtual void PointerUp(const PointerInfo&, bool /*click*/) {}
    virtual void PointerDrag(const PointerInfo&) {}
    // A drag handler takes a pointer over from a button below it once the pointer moves.
    virtual bool WantsDrag() const { return false; }
};

class Button : public Component, public PointerHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // empty: the Graphic on the same object
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // Under the mouse, not pressed: lighter than normal (a tint above 1 brightens the colour and
    // the picture; the drawn pixel stops at white).
    Color highlightedColor{1.18f, 1.18f, 1.18f, 1};
    UiEvent onClick;
    UiEvent onDisabledClick;  // a click on the button while it is not interactable (a locked level)
    UiEvent onPointerDown;
    UiEvent onPointerUp;

    static void Describe(Schema<Button>& s);
    // Interactable, enabled, on an active object, and no canvas group above forbids it.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }

    void PointerDown(const PointerInfo&) override;
    void PointerUp(const PointerInfo&, bool click) override;
    void OnDisable() override { pressed_ = blockedPress_ = false; }

private:
    bool pressed_ = false;
    bool blockedPress_ = false;
};

// Pointer events for an object that is not a button (a hold-to-walk pad).
class EventTrigger : public Component, public PointerHandler {
public:
    UiEvent pointerDown;
    UiEvent pointerUp;
    UiEvent pointerClick;

    static void Describe(Schema<EventTrigger>& s);
    void PointerDown(const PointerInfo&) override;
    void PointerUp(const PointerInfo&, bool click) override;
};

class Scrollbar : public Component, public PointerHandler {
public:
    enum Direction { LeftToRight = 0, RightToLeft, BottomToTop, TopToBottom };
    int direction = LeftToRight;
    float size = 0.2f;  // the handle's share of the bar
    Ref<RectTransform> handleRect;

    static void Describe(Schema<Scrollbar>& s);
    float value() const { return std::clamp(value_, 0.0f, 1.0f); }
    void SetValue(float v);  // kept within 0..1

    void PointerDown(const PointerInfo& p) override { PointerDrag(p); }
    void PointerDrag(const PointerInfo& p) override;
    bool WantsDrag() const override { return true; }

private:
    float value_ = 0.0f;
};

// A scrolling row (or column): drags move the content, a scroll bar follows and leads.
class ScrollRect : public Component, public PointerHandler {
public:
    Ref<RectTransform> content;
    bool horizontal = true;
    bool vertical = false;
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;
    // 0..1 each; x 0 shows the content's left end, y 1 its top end.
    glm::vec2 normalizedPosition{0.0f, 1.0f};

    static void Describe(Schema<ScrollRect>& s);
    void PointerDrag(const PointerInfo& p) override;
    bool WantsDrag() const override { return true; }

private:
    friend class UiSystem;
    glm::vec2 rangePixels_{0.0f};  // how far the content can move, from the last layout
};

// Lines its children up left to right (a row of level buttons) and, if asked, grows to fit them.
class RowLayout : public Component {
public:
    float spacing = 0.0f;
    float padding = 0.0f;
    bool fitWidth = true;

    static void Describe(Schema<RowLayout>& s);
};

// Registers the toolkit's component types under their scene-file names.
void RegisterUiTypes();

}  // namespace mf
