/*
 * Feeds InputState from on-screen controls. Each control registers with the UiSystem in Awake,
 * reacts to pointer calls and looks up the InputState through its object's engine whenever it has
 * something to report. The joystick and the button keep their state and publish it under
 * InputSource::Touch on each change, so they must also publish a released state when disabled, or
 * the last value would stay in force. The drag area keeps no state and adds each drag to the
 * frame's axes.
 */
#include "platform/input/TouchControls.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/ui/UiSystem.h"

namespace mf {
namespace {
// Null when the object has no engine or the engine has no InputState; the callers then drop the
// input.
InputState* InputOf(const Component& c) {
    Engine* engine = c.gameObject().OwnerEngine();
    return engine ? engine->GetService<InputState>() : nullptr;
}
void RegisterWithToolkit(Component& c) {
    if (Engine* engine = c.gameObject().OwnerEngine())
        if (UiSystem* ui = engine->GetService<UiSystem>()) ui->RegisterControl(c);
}
}  // namespace

// ---------------------------------------------------------------------------------------------
void Joystick::Describe(Schema<Joystick>& s) {
    s.Field("horizontalAxis", &Joystick::horizontalAxis)
        .Field("verticalAxis", &Joystick::verticalAxis)
        .Field("range", &Joystick::range)
        .Field("deadZone", &Joystick::deadZone)
        .Field("floating", &Joystick::floating)
        .Field("handle", &Joystick::handle);
}

glm::vec2 Joystick::Reading(glm::vec2 offset, float rangePixels, float deadZone) {
    if (rangePixels <= 0.0f) return glm::vec2(0.0f);
    const glm::vec2 v(offset.x / rangePixels, -offset.y / rangePixels);  // up is positive
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    // Capped at 0.99 so that the divisor 1 - dz cannot reach 0.
    const float dz = std::clamp(deadZone, 0.0f, 0.99f);
    if (length <= dz || length == 0.0f) return glm::vec2(0.0f);
    // Past the dead zone the reading starts again from 0, so small pushes can still creep.
    const float scaled = (std::min(length, 1.0f) - dz) / (1.0f - dz);
    // Dividing by the full length leaves only the direction, so a finger beyond the range still
    // reads 1 and no more.
    return v * (scaled / length);
}

void Joystick::Awake() { RegisterWithToolkit(*this); }

void Joystick::OnDisable() {
    value_ = glm::vec2(0.0f);
    Publish();
}

void Joystick::PointerDown(const PointerInfo& p) {
    const RectTransform* rt = gameObject().GetComponent<RectTransform>();
    // A fixed stick measures from the centre of its area, so a touch off centre is a push at once;
    // a floating one reads 0 until the finger moves.
    origin_ = floating || !rt ? p.position : rt->ScreenRect().center();
    Move(p.position);
}

void Joystick::PointerDrag(const PointerInfo& p) { Move(p.position); }

void Joystick::PointerUp(const PointerInfo&, bool) {
    value_ = glm::vec2(0.0f);
    if (RectTransform* knob = handle.Get()) knob->anchoredPosition = glm::vec2(0.0f);
    Publish();
}

// Pointer positions are in pixels, while the range and the knob are in canvas units of scale
// pixels each. With no range set, an area of 200 by 300 pixels at scale 2 gets 200 * 0.5 / 2 = 50
// units, which Reading receives as 100 pixels again.
void Joystick::Move(glm::vec2 position) {
    const RectTransform* rt = gameObject().GetComponent<RectTransform>();
    const float scale = rt ? rt->CanvasScale() : 1.0f;
    float rangeUnits = range;
    if (rangeUnits <= 0.0f && rt) {
        const Rect r = rt->ScreenRect();
        rangeUnits = std::min(r.width(), r.height()) * 0.5f / scale;
    }
    value_ = Reading(position - origin_, rangeUnits * scale, deadZone);
    if (RectTransform* knob = handle.Get()) {
        // The knob follows the finger up to the edge of the range.
        glm::vec2 offset = (position - origin_) / scale;
        const float length = std::sqrt(offset.x * offset.x + offset.y * offset.y);
        if (length > rangeUnits && length > 0.0f) offset *= rangeUnits / length;
        knob->anchoredPosition = offset;
    }
    Publish();
}

void Joystick::Publish() {
    if (InputState* input = InputOf(*this)) {
        input->SetAxis(InputSource::Touch, horizontalAxis, value_.x);
        input->SetAxis(InputSource::Touch, verticalAxis, value_.y);
    }
}

// ---------------------------------------------------------------------------------------------
void TouchButton::Describe(Schema<TouchButton>& s) { s.Field("button", &TouchButton::button); }

void TouchButton::Awake() { RegisterWithToolkit(*this); }

void TouchButton::OnDisable() {
    held_ = false;
    Publish();
}

void TouchButton::PointerDown(const PointerInfo&) {
    held_ = true;
    Publish();
}

void TouchButton::PointerUp(const PointerInfo&, bool) {
    held_ = false;
    Publish();
}

void TouchButton::Publish() {
    if (InputState* input = InputOf(*this)) input->SetButton(InputSource::Touch, button, held_);
}

// ---------------------------------------------------------------------------------------------
void TouchDragArea::Describe(Schema<TouchDragArea>& s) {
    s.Field("horizontalAxis", &TouchDragArea::horizontalAxis)
        .Field("verticalAxis", &TouchDragArea::verticalAxis)
        .Field("sensitivity", &TouchDragArea::sensitivity);
}

// A drag of 108 pixels upwards on a screen 1080 tall has delta.y = -108 and reads 108 * 20 / 1080
// = 2 units at the default sensitivity. Both axes are divided by the height, so a diagonal drag
// keeps its angle.
glm::vec2 TouchDragArea::DragToAxes(glm::vec2 delta, float screenHeight, float sensitivity) {
    if (screenHeight <= 0.0f) return glm::vec2(0.0f);
    return glm::vec2(delta.x, -delta.y) * (sensitivity / screenHeight);
}

void TouchDragArea::Awake() { RegisterWithToolkit(*this); }

void TouchDragArea::PointerDrag(const PointerInfo& p) {
    Engine* engine = gameObject().OwnerEngine();
    InputState* input = InputOf(*this);
    if (!engine || !input) return;
    const glm::vec2 axes = DragToAxes(p.delta, static_cast<float>(engine->screen().height), sensitivity);
    input->AddFrameAxis(horizontalAxis, axes.x);
    input->AddFrameAxis(verticalAxis, axes.y);
}

void RegisterTouchControlTypes() {
    TypeRegistry& r = TypeRegistry::Global();
    r.Register<Joystick>("Joystick");
    r.Register<TouchButton>("TouchButton");
    r.Register<TouchDragArea>("TouchDragArea");
}

}  // namespace mf
