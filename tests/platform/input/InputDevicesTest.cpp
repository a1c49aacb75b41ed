// Keyboard, mouse, touch and gamepad through synthetic SDL events, the on-screen controls and
// the gating of hidden controls.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "../ui/UiTestSupport.h"
#include "platform/input/TouchControls.h"

namespace mf::test {
namespace {

// Joystick bottom left (centre 200, 520; 150 px of travel), sprint button bottom right, and a
// camera drag area over the top half of the screen.
const char* kControls = R"({ "objects": [
  { "id": "canvas", "name": "Canvas", "components": [ { "type": "Canvas", "fields": { "scaleWithScreen": false } } ],
    "children": [
      { "id": "drag", "name": "DragArea", "components": [
        { "type": "RectTransform", "fields": { "anchorMin": [0, 0], "anchorMax": [1, 0.5], "sizeDelta": [0, 0] } },
        { "type": "Image", "fields": { "color": [0, 0, 0, 0] } }, { "type": "TouchDragArea" } ] },
      { "id": "stick", "name": "Joystick", "components": [
        { "type": "RectTransform", "fields": { "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                               "anchoredPosition": [50, -50], "sizeDelta": [300, 300] } },
        { "type": "Image" }, { "type": "Joystick" } ] },
      { "id": "sprint", "name": "SprintButton", "components": [
        { "type": "RectTransform", "fields": { "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                                               "anchoredPosition": [-50, -50], "sizeDelta": [160, 160] } },
        { "type": "Image" }, { "type": "TouchButton" } ] } ] }
] })";

SDL_Event Key(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, glm::vec2 pixels) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = pixels.x / 1280.0f;
    e.tfinger.y = pixels.y / 720.0f;
    return e;
}

SDL_Event Pad(Uint32 type, int which, int value) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_CONTROLLERAXISMOTION) {
        e.caxis.axis = static_cast<Uint8>(which);
        e.caxis.value = static_cast<Sint16>(value);
    } else {
        e.cbutton.button = static_cast<Uint8>(which);
    }
    return e;
}

struct ControlsWorld : UiWorld {
    ControlsWorld() { EXPECT_EQ(Load(kControls), ""); }
    void Send(const SDL_Event& e) { runtime.devices().HandleSdlEvent(e); }
    void Frame() { engine.Frame(0.1f); }
};

TEST(TouchControlsTest, HiddenJoystickReadsZeroWhileKeysAndStickAreHeld) {
    ControlsWorld w;
    w.Send(Key(SDLK_w, true));
    w.Send(Key(SDLK_RIGHT, true));
    w.Frame();
    EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);

    w.Object("Joystick").SetActive(false);  // the game takes the controls away
    w.Frame();
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    w.Send(Pad(SDL_CONTROLLERAXISMOTION, SDL_CONTROLLER_AXIS_LEFTY, -32767));
    w.input().SetAxis("Horizontal", -0.5f);  // the timeline is held back the same way
    w.Frame();
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);

    w.engine.Find("Canvas")->FindChild("Joystick")->SetActive(true);
    w.Frame();
    EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f) << "the strongest source wins";
    w.Send(Key(SDLK_RIGHT, false));
    w.Frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), -0.5f);
}

TEST(TouchControlsTest, SprintEdgesBelongToTheFrameThatSamplesThem) {
    ControlsWorld w;
    struct Step {
        std::vector<SDL_Event> events;
        bool held, down, up;
    };
    const Step steps[] = {
        {{Key(SDLK_LSHIFT, true)}, true, true, false},
        {{}, true, false, false},
        {{Key(SDLK_LSHIFT, false)}, false, false, true},
        {{}, false, false, false},
        {{Key(SDLK_RSHIFT, true), Key(SDLK_RSHIFT, false)}, false, true, true},  // a tap inside one frame
        {{Key(SDLK_LSHIFT, true), Key(SDLK_RSHIFT, true), Key(SDLK_RSHIFT, false)}, true, true, false},
    };
    int n = 0;
    for (const Step& s : steps) {
        for (const SDL_Event& e : s.events) w.Send(e);
        w.Frame();
        EXPECT_EQ(Input::GetButton("Sprint"), s.held) << "step " << n;
        EXPECT_EQ(Input::GetButtonDown("Sprint"), s.down) << "step " << n;
        EXPECT_EQ(Input::GetButtonUp("Sprint"), s.up) << "step " << n;
        ++n;
    }
    // Hiding the sprint button while Shift is held releases "Sprint" in that frame.
    w.Object("SprintButton").SetActive(false);
    w.Frame();
    EXPECT_FALSE(Input::GetButton("Sprint"));
    EXPECT_TRUE(Input::GetButtonUp("Sprint"));
    EXPECT_TRUE(Input::GetKey("LeftShift")) << "the key itself is not gated";
    w.Frame();
    EXPECT_FALSE(Input::GetButtonUp("Sprint"));
}

TEST(TouchControlsTest, TwoFingersSteerAndTurnTheCameraAtOnce) {
    ControlsWorld w;
    w.Send(Finger(SDL_FINGERDOWN, 11, {200, 520}));  // joystick centre
    w.Send(Finger(SDL_FINGERDOWN, 12, {600, 200}));  // camera area
    w.Frame();
    w.Send(Finger(SDL_FINGERMOTION, 11, {350, 520}));  // full push right
    w.Send(Finger(SDL_FINGERMOTION, 12, {672, 164}));  // 72 px right, 36 px up
    w.Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f);
    // A tenth of the screen's height reads 2 units (sensitivity 20).
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 2.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 1.0f);
    w.Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f) << "a drag lasts the frame it happened in";
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f) << "a held stick keeps its reading";
    EXPECT_TRUE(Input::GetMouseButton(0)) << "the first finger stands in for pointer button 0";

    w.Send(Finger(SDL_FINGERUP, 11, {350, 520}));
    w.Send(Finger(SDL_FINGERDOWN, 13, {1150, 600}));  // sprint button
    w.Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetButtonDown("Sprint"));
    w.Send(Finger(SDL_FINGERUP, 13, {1150, 600}));
    w.Frame();
    EXPECT_TRUE(Input::GetButtonUp("Sprint"));
    EXPECT_FALSE(Input::GetButton("Sprint"));
}

TEST(TouchControlsTest, JoystickReadingHonoursDeadZoneAndRange) {
    struct Case {
        glm::vec2 offset;
        float range, deadZone;
        glm::vec2 reading;
    };
    const Case cases[] = {
        {{0, 0}, 100, 0.1f, {0, 0}},         {{5, 5}, 100, 0.1f, {0, 0}},  // inside the dead zone
        {{100, 0}, 100, 0.1f, {1, 0}},                                     // full push right
        {{0, -100}, 100, 0.1f, {0, 1}},                                    // up the screen is forwards
        {{0, 300}, 100, 0.1f, {0, -1}},                                    // beyond the range stays at full
        {{0, -55}, 100, 0.1f, {0, 0.5f}},                                  // halfway past the dead zone
        {{60, -80}, 50, 0.0f, {0.6f, 0.8f}},  // clamped to unit length, direction kept
        {{50, 0}, 0, 0.1f, {0, 0}},           // no range, no reading
    };
    for (const Case& c : cases) {
        const glm::vec2 r = Joystick::Reading(c.offset, c.range, c.deadZone);
        EXPECT_NEAR(r.x, c.reading.x, 1e-5f) << c.offset.x << "," << c.offset.y;
        EXPECT_NEAR(r.y, c.reading.y, 1e-5f) << c.offset.x << "," << c.offset.y;
    }
}

TEST(InputDevicesTest, KeysAndGamepadButtonsReachTheirNames) {
    ControlsWorld w;
    w.Send(Key(SDLK_ESCAPE, true));
    w.Send(Key(SDLK_l, true));
    w.Send(Key(SDLK_DELETE, true));
    w.Frame();
    for (const char* key : {"Escape", "L", "Delete"}) EXPECT_TRUE(Input::GetKeyDown(key)) << key;
    w.Send(Key(SDLK_ESCAPE, false));
    w.Send(Key(SDLK_LSHIFT, true));
    w.Frame();
    EXPECT_TRUE(Input::GetKeyUp("Escape"));
    EXPECT_TRUE(Input::GetKeyDown("LeftShift"));
    w.Send(Key(SDLK_LSHIFT, false));
    w.Send(Pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START, 0));  // the back key on a pad
    w.Send(Pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A, 0));
    w.Frame();
    EXPECT_TRUE(Input::GetKeyUp("LeftShift"));
    EXPECT_TRUE(Input::GetKeyDown("Escape"));
    EXPECT_TRUE(Input::GetButtonDown("Sprint"));
    // Key repeats from a held key are no new presses.
    SDL_Event repeat = Key(SDLK_l, true);
    repeat.key.repeat = 1;
    w.Send(repeat);
    w.Frame();
    EXPECT_FALSE(Input::GetKeyDown("L"));
    EXPECT_TRUE(Input::GetKey("L"));
}

// Key-up events of keys held when the window loses the focus go to another window; here they
// are let go at once, so the player does not walk on by himself when he comes back.
TEST(InputDevicesTest, LosingTheFocusLetsGoOfTheKeyboardOnlyAndIsReadForOneFrame) {
    ControlsWorld w;
    w.Send(Key(SDLK_w, true));
    w.Send(Key(SDLK_SPACE, true));
    w.Send(Pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A, 0));  // sprint on the pad
    w.Frame();
    ASSERT_EQ(Input::GetAxis("Vertical"), 1.0f);
    ASSERT_TRUE(Input::GetButton("Jump"));
    EXPECT_FALSE(Input::FocusLost());
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    w.Send(lost);
    w.Frame();
    EXPECT_TRUE(Input::FocusLost());
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
    EXPECT_TRUE(Input::GetButton("Sprint")) << "the gamepad's button is still held";
    w.Frame();
    EXPECT_FALSE(Input::FocusLost());
    // Back in the window: a key pressed again is a new press, its old release changes nothing.
    w.Send(Key(SDLK_w, false));
    w.Send(Key(SDLK_w, true));
    w.Frame();
    EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f);
}

TEST(InputDevicesTest, MouseDragOverNothingTurnsTheViewWhenNoDragAreaIsShown) {
    ControlsWorld w;
    w.Object("DragArea").SetActive(false);
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 700;
    down.button.y = 100;
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 736;
    move.motion.y = 100;
    w.Send(down);
    w.Send(move);
    w.Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 1.0f);
    EXPECT_EQ(Input::mousePosition(), glm::vec2(736, 100));
    // Touch-synthesised mouse events are ignored: the finger arrives as touch already.
    SDL_Event fake = move;
    fake.motion.which = SDL_TOUCH_MOUSEID;
    fake.motion.x = 900;
    w.Send(fake);
    w.Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
}

}  // namespace
}  // namespace mf::test
