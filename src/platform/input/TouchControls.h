#pragma once
// The on-screen controls of the play screen: a joystick giving "Horizontal" and "Vertical", a
// touch button giving "Sprint", and a camera drag area giving "Mouse X" and "Mouse Y".
//
// While a control's object is hidden its names read 0 / released, and keyboard and gamepad
// input mapped to the same names is held back too: the game takes control away from the player
// by hiding the controls.
//
// A drag turns into axis units by the share of the screen's height it crosses: a drag over the
// full height in one frame reads `sensitivity` (20) units that frame, whatever the screen's size
// or density. Upwards and rightwards are positive.
#include <glm/vec2.hpp>
#include <string>

#include "platform/Component.h"
#include "platform/ui/Ui.h"

namespace mf {

class InputState;

class Joystick : public Component, public PointerHandler {
public:
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    float range = 0.0f;         // canvas units of travel for a full push; 0: half the area's smaller side
    float deadZone = 0.1f;      // share of the range that reads 0
    bool floating = false;      // the stick centres where the finger lands instead of the area's centre
    Ref<RectTransform> handle;  // the knob, moved with the finger (optional)

    static void Describe(Schema<Joystick>& s);
    glm::vec2 value() const { return value_; }

    void Awake() override;
    void OnDisable() override;
    void PointerDown(const PointerInfo& p) override;
    void PointerDrag(const PointerInfo& p) override;
    void PointerUp(const PointerInfo& p, bool click) override;
    bool WantsDrag() const override { return true; }

    // The stick's reading for a finger at offset pixels from its centre, with rangePixels of travel.
    static glm::vec2 Reading(glm::vec2 offsetPixels, float rangePixels, float deadZone);

private:
    void Move(glm::vec2 position);
    void Publish();
    glm::vec2 origin_{0.0f};
    glm::vec2 value_{0.0f};
};

class TouchButton : public Component, public PointerHandler {
public:
    std::string button = "Sprint";

    static void Describe(Schema<TouchButton>& s);
    bool held() const { return held_; }

    void Awake() override;
    void OnDisable() override;
    void PointerDown(const PointerInfo&) override;
    void PointerUp(const PointerInfo&, bool) override;

private:
    void Publish();
    bool held_ = false;
};

class TouchDragArea : public Component, public PointerHandler {
public:
    std::string horizontalAxis = "Mouse X";
    std::string verticalAxis = "Mouse Y";
    float sensitivity = 20.0f;  // axis units for a drag across the screen's full height

    static void Describe(Schema<TouchDragArea>& s);
    void Awake() override;
    void PointerDrag(const PointerInfo& p) override;
    bool WantsDrag() const override { return true; }

    // The axis reading of a drag of delta pixels on a screen screenHeight pixels tall.
    static glm::vec2 DragToAxes(glm::vec2 deltaPixels, float screenHeight, float sensitivity);
};

void RegisterTouchControlTypes();

}  // namespace mf
