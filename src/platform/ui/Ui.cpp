/*
 * Gives the interface components their behaviour: rectangle and scale arithmetic, reactions to
 * pointer events, and the field lists that describe them to the schema. Rectangles are computed
 * from a parent's pixel rectangle and a canvas scale. The pointer handlers rely on what the last
 * layout left behind, such as ScreenRect() and rangePixels_, so they have no effect on scrolling
 * before a layout has run. A button's PointerDown records what kind of press it was, and PointerUp
 * acts on that record.
 */
#include "platform/ui/Ui.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/input/TouchControls.h"
#include "platform/ui/KeyBinding.h"
#include "platform/ui/KeyHint.h"

namespace mf {

// screenRect_, canvasScale_ and scrollOffset_ are results of layout and stay out of the schema.
void RectTransform::Describe(Schema<RectTransform>& s) {
    s.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
}

// The anchors pick a box inside the parent, sizeDelta is added to its size, and the pivot is the
// point that gets placed. With a parent 1000 px wide, anchors and pivot at 0.5, anchoredPosition
// 100, sizeDelta 200 and scale 0.5, the size is 100 px and the pivot lands at 550, giving 500 to
// 600. With anchors 0 and 1 the same axis stretches with the parent.
Rect RectTransform::Compute(const Rect& parent, float scale) const {
    const glm::vec2 psize = parent.size();
    const glm::vec2 aMin = parent.min + anchorMin * psize;
    const glm::vec2 aMax = parent.min + anchorMax * psize;
    const glm::vec2 size = (aMax - aMin) + sizeDelta * scale;
    const glm::vec2 pivotAt = aMin + (aMax - aMin) * pivot + anchoredPosition * scale;
    Rect r{pivotAt - size * pivot, pivotAt + size * (glm::vec2(1.0f) - pivot)};
    // The object's scale grows or shrinks the rectangle around its pivot (pop-in effects).
    const glm::vec3 s = transform().localScale();
    if (s.x != 1.0f || s.y != 1.0f) {
        r.min = pivotAt + (r.min - pivotAt) * glm::vec2(s.x, s.y);
        r.max = pivotAt + (r.max - pivotAt) * glm::vec2(s.x, s.y);
        // A negative scale mirrors the corners; swapping them back keeps min below max, which
        // Contains and Empty rely on.
        if (r.min.x > r.max.x) std::swap(r.min.x, r.max.x);
        if (r.min.y > r.max.y) std::swap(r.min.y, r.max.y);
    }
    // The offset is already in pixels, so it is added last, untouched by either scale.
    r.min += scrollOffset_;
    r.max += scrollOffset_;
    return r;
}

void Canvas::Describe(Schema<Canvas>& s) {
    s.Field("sortingOrder", &Canvas::sortingOrder)
        .Field("scaleWithScreen", &Canvas::scaleWithScreen)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("scaleFactor", &Canvas::scaleFactor)
        .Field("overrideSorting", &Canvas::overrideSorting);
}

float Canvas::ScaleFor(glm::vec2 screen) const {
    // Sizes of zero or less have no usable logarithm, so they take the fixed scale as well; a
    // scaleFactor that is not positive becomes 1.
    if (!scaleWithScreen || referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 ||
        screen.y <= 0)
        return scaleFactor > 0 ? scaleFactor : 1.0f;
    // Blending in log space keeps the scale fair between a wide and a tall mismatch.
    const float logW = std::log2(screen.x / referenceResolution.x);
    const float logH = std::log2(screen.y / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // On a 2560x1080 screen with a 1920x1080 reference the width ratio is 1.333 and the height
    // ratio 1. Match 1 gives 1, match 0 gives 1.333, and 0.5 gives their geometric mean, about
    // 1.155.
    const float blended = std::exp2(logW + (logH - logW) * match);
    // However narrow the window (portrait, a window dragged thin), a 4:3 middle of the reference
    // fits across it, so centred boxes and their texts stay on the screen.
    constexpr float kNarrowestAspect = 4.0f / 3.0f;
    // A 1080x1920 portrait screen with a 1920x1080 reference matched by height would scale by
    // 1.78; the cap lowers that to 1080 / 1440 = 0.75.
    return std::min(blended, screen.x / (referenceResolution.y * kNarrowestAspect));
}

void CanvasGroup::Describe(Schema<CanvasGroup>& s) {
    s.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

void Graphic::Describe(Schema<Graphic>& s) {
    s.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

glm::vec4 Graphic::DrawnColor() const {
    glm::vec4 c = color.vec() * tint_;
    // Group fading touches alpha alone. A tint above 1 is passed on unclamped.
    c.a *= groupAlpha_;
    return c;
}

void Image::Describe(Schema<Image>& s) {
    s.Base<Graphic>()
        .Field("picture", &Image::picture)
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillClockwise", &Image::fillClockwise);
}

void Text::Describe(Schema<Text>& s) {
    s.Base<Graphic>()
        .Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("wrap", &Text::wrap);
}

// ---------------------------------------------------------------------------------------------
// Buttons and pointer targets
// ---------------------------------------------------------------------------------------------
namespace {
// Whether every canvas group above (up to one that ignores its parents) lets buttons work.
bool GroupsAllowInteraction(const GameObject& object) {
    // The walk starts at the object itself, so a group on the button counts too. A group's own
    // interactable is tested before ignoreParentGroups: it can cut off its parents but not itself.
    // Disabled groups are passed over.
    for (const GameObject* o = &object; o; o = o->Parent()) {
        if (const CanvasGroup* g = o->GetComponent<CanvasGroup>(); g && g->enabled()) {
            if (!g->interactable) return false;
            if (g->ignoreParentGroups) return true;
        }
    }
    return true;
}
}  // namespace

void Button::Describe(Schema<Button>& s) {
    s.Field("interactable", &Button::interactable)
        .Field("targetGraphic", &Button::targetGraphic)
        .Field("normalColor", &Button::normalColor)
        .Field("pressedColor", &Button::pressedColor)
        .Field("disabledColor", &Button::disabledColor)
        .Field("highlightedColor", &Button::highlightedColor)
        .Field("onClick", &Button::onClick)
        .Field("onDisabledClick", &Button::onDisabledClick)
        .Field("onPointerDown", &Button::onPointerDown)
        .Field("onPointerUp", &Button::onPointerUp);
}

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && GroupsAllowInteraction(gameObject());
}

void Button::PointerDown(const PointerInfo&) {
    if (!IsInteractable()) {
        // Only a button switched off by itself explains why; a hidden group's buttons stay mute.
        blockedPress_ = !interactable && isActiveAndEnabled() && GroupsAllowInteraction(gameObject());
        return;
    }
    // Set before the event, so listeners see IsPressed() as true; if one of them disables the
    // button, OnDisable clears the flag again.
    pressed_ = true;
    onPointerDown.Invoke();
}

void Button::PointerUp(const PointerInfo&, bool click) {
    if (blockedPress_) {
        blockedPress_ = false;
        // If the button was switched on while the press was held, the release fires neither
        // onDisabledClick nor onClick.
        if (click && !interactable) onDisabledClick.Invoke();
        return;
    }
    // A release without an accepted press, or after OnDisable cleared it, does nothing.
    if (!pressed_) return;
    pressed_ = false;
    onPointerUp.Invoke();
    // Asked again here because the button may have been switched off during the press or by an
    // onPointerUp listener just now.
    if (click && IsInteractable()) onClick.Invoke();
}

void EventTrigger::Describe(Schema<EventTrigger>& s) {
    s.Field("pointerDown", &EventTrigger::pointerDown)
        .Field("pointerUp", &EventTrigger::pointerUp)
        .Field("pointerClick", &EventTrigger::pointerClick);
}

void EventTrigger::PointerDown(const PointerInfo&) { pointerDown.Invoke(); }

void EventTrigger::PointerUp(const PointerInfo&, bool click) {
    // Sent for a release with or without a click, and before pointerClick. Unlike Button, no
    // canvas group is consulted.
    pointerUp.Invoke();
    if (click) pointerClick.Invoke();
}

// ---------------------------------------------------------------------------------------------
// Scrolling
// ---------------------------------------------------------------------------------------------
void Scrollbar::Describe(Schema<Scrollbar>& s) {
    s.Field("direction", &Scrollbar::direction)
        .Field("size", &Scrollbar::size)
        .Field("handleRect", &Scrollbar::handleRect)
        .Field("value", &Scrollbar::value_);
}

// std::clamp would let NaN through, so it becomes 0 first. The schema binds value_ directly and
// bypasses this function; value() therefore clamps again on reading.
void Scrollbar::SetValue(float v) { value_ = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

void Scrollbar::PointerDrag(const PointerInfo& p) {
    const RectTransform* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) return;
    const Rect r = rt->ScreenRect();
    const bool across = direction == LeftToRight || direction == RightToLeft;
    const float length = across ? r.width() : r.height();
    const float handle = length * std::clamp(size, 0.0f, 1.0f);
    // A handle as long as its bar has no travel to divide by, and a bar not yet laid out has
    // length 0. The value then stays as it was.
    if (length - handle <= 0.0f) return;
    // Puts the handle's centre under the pointer. On a 200 px bar with size 0.2 the handle is 40
    // px and its travel 160, so a pointer 100 px in gives (100 - 20) / 160 = 0.5. Points within
    // half a handle of either end fall outside 0..1 and are clamped by SetValue.
    float t =
        ((across ? p.position.x - r.min.x : p.position.y - r.min.y) - handle * 0.5f) / (length - handle);
    // t was measured from the left or top edge; these two directions count from the opposite one.
    if (direction == RightToLeft || direction == BottomToTop) t = 1.0f - t;
    SetValue(t);
}

void ScrollRect::Describe(Schema<ScrollRect>& s) {
    s.Field("content", &ScrollRect::content)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("horizontalScrollbar", &ScrollRect::horizontalScrollbar)
        .Field("verticalScrollbar", &ScrollRect::verticalScrollbar)
        .Field("normalizedPosition", &ScrollRect::normalizedPosition);
}

// An axis moves only if it is switched on and its content has room to move. rangePixels_ is 0
// until a layout sets it, so the test also prevents a division by zero.
void ScrollRect::PointerDrag(const PointerInfo& p) {
    // Content follows the finger: dragging left shows what lies to the right.
    if (horizontal && rangePixels_.x > 0.0f) {
        // With a range of 400 px, a drag of -100 px moves x from 0.5 to 0.75.
        const float x = std::clamp(normalizedPosition.x - p.delta.x / rangePixels_.x, 0.0f, 1.0f);
        normalizedPosition.x = x;
        // SetValue only stores the number and does not call back, so bar and content cannot drive
        // each other in a loop.
        if (Scrollbar* bar = horizontalScrollbar.Get()) bar->SetValue(x);
    }
    if (vertical && rangePixels_.y > 0.0f) {
        // The sign is opposite to x because y 1 is the top while screen y grows downwards:
        // dragging down raises y towards the top.
        const float y = std::clamp(normalizedPosition.y + p.delta.y / rangePixels_.y, 0.0f, 1.0f);
        normalizedPosition.y = y;
        if (Scrollbar* bar = verticalScrollbar.Get()) bar->SetValue(y);
    }
}

void RowLayout::Describe(Schema<RowLayout>& s) {
    s.Field("spacing", &RowLayout::spacing)
        .Field("padding", &RowLayout::padding)
        .Field("fitWidth", &RowLayout::fitWidth);
}

void RegisterUiTypes() {
    // These strings are the names scene files use, so changing one breaks the scenes that contain
    // it. Graphic has no entry of its own; Image and Text bring in its fields through
    // Base<Graphic>.
    TypeRegistry& r = TypeRegistry::Global();
    r.Register<RectTransform>("RectTransform");
    r.Register<Canvas>("Canvas");
    r.Register<CanvasGroup>("CanvasGroup");
    r.Register<RectMask2D>("RectMask2D");
    r.Register<Image>("Image");
    r.Register<Text>("Text");
    r.Register<Button>("Button");
    r.Register<KeyBinding>("KeyBinding");
    r.Register<KeyHint>("KeyHint");
    r.Register<EventTrigger>("EventTrigger");
    r.Register<Scrollbar>("Scrollbar");
    r.Register<ScrollRect>("ScrollRect");
    r.Register<RowLayout>("RowLayout");
    RegisterTouchControlTypes();
}

}  // namespace mf
