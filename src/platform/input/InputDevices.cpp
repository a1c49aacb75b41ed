/*
 * Turns SDL keyboard, mouse, touch and gamepad events into the named keys, buttons, axes and
 * pointer events held by InputState. HandleSdlEvent applies an event at once or queues it,
 * depending on sampling_, which SampleInput sets and PrepareDraw clears. SampleInput empties the
 * queue and then adds the camera turn of the right stick. Apply decodes the events; it sends keys
 * on to ApplyKey, window positions through ToScreen and finger ids through FingerPointer.
 * Direction flags, shift flags and the stick position are kept here between events, because SDL
 * reports changes only.
 */
#include "platform/input/InputDevices.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Input.h"

namespace mf {
namespace {

// Scales a raw axis to -1..1 and cuts out the dead zone. The rest is stretched, so the output
// starts from 0 at the zone's edge and still reaches 1 at full tilt: a raw 18840 is about 0.575,
// and (0.575 - 0.15) / 0.85 gives 0.5.
float StickValue(int16_t raw) {
    // An int16_t goes down to -32768, which would come out just below -1 without the clamp.
    float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    const float magnitude = std::fabs(v);
    if (magnitude < InputDevices::kStickDeadZone) return 0.0f;
    // The zone is taken off the magnitude so that both directions behave alike; copysign then puts
    // the direction back.
    return std::copysign((magnitude - InputDevices::kStickDeadZone) / (1.0f - InputDevices::kStickDeadZone),
                         v);
}

}  // namespace

InputDevices::InputDevices(Engine& engine, InputState& input) : engine_(engine), input_(input) {}

// The controllers belong to the subsystem, so they are closed while it is still up. The subsystem
// is quit only if OpenGamepads started it, because SDL counts each init against a quit.
InputDevices::~InputDevices() {
    for (void* c : controllers_) SDL_GameControllerClose(static_cast<SDL_GameController*>(c));
    if (gamepadsOpened_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// A repeated call does nothing, so the destructor's single quit balances the single init. On
// failure the flag stays false: the program runs on without gamepads, and a later call tries
// again.
void InputDevices::OpenGamepads() {
    if (gamepadsOpened_) return;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        LogWarning(std::string("gamepads are not available: ") + SDL_GetError());
        return;
    }
    gamepadsOpened_ = true;
}

// Several SDL keys can share one name: the back key of a phone reads as Escape, and Enter on the
// keypad as Return. For an empty result ApplyKey reports no key.
std::string InputDevices::KeyName(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return "Escape";
        case SDLK_l:
            return "L";
        case SDLK_DELETE:
            return "Delete";
        case SDLK_LSHIFT:
            return "LeftShift";
        case SDLK_RSHIFT:
            return "RightShift";
        case SDLK_SPACE:
            return "Space";
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return "Return";
        case SDLK_e:
            return "E";
        case SDLK_LCTRL:
            return "LeftControl";
        case SDLK_w:
            return "W";
        case SDLK_a:
            return "A";
        case SDLK_s:
            return "S";
        case SDLK_d:
            return "D";
        case SDLK_UP:
            return "UpArrow";
        case SDLK_DOWN:
            return "DownArrow";
        case SDLK_LEFT:
            return "LeftArrow";
        case SDLK_RIGHT:
            return "RightArrow";
        default:
            return "";
    }
}

void InputDevices::HandleSdlEvent(const SDL_Event& event) {
    // The window hands events over at step 1; once this frame was sampled they apply at once.
    // Between frames (after step 8) they wait, so that their edges land in the next frame.
    if (sampling_)
        Apply(event);
    else
        queued_.push_back(event);
}

void InputDevices::SampleInput() {
    // Raised before the queue is worked off, so events from here until PrepareDraw are applied
    // directly.
    sampling_ = true;
    std::vector<SDL_Event> events;
    // The queue is emptied before the events run, so each one is applied once, in the order of
    // arrival.
    events.swap(queued_);
    for (const SDL_Event& e : events) Apply(e);
    // The right stick turns the camera like a steady drag.
    const float dt = engine_.clock().unscaledDeltaTime;
    // A stick held still sends no further events, so its last position is turned into motion here
    // on every frame. Scaling by the frame time keeps the rate independent of the frame rate: full
    // tilt over a 0.02 s frame adds 25 * 0.02 = 0.5 units.
    if (rightStick_.x != 0.0f) input_.AddFrameAxis("Mouse X", rightStick_.x * kStickCameraRate * dt);
    if (rightStick_.y != 0.0f) input_.AddFrameAxis("Mouse Y", rightStick_.y * kStickCameraRate * dt);
}

// Ends the part of the frame in which events apply directly; later ones wait for the next
// SampleInput.
void InputDevices::PrepareDraw() { sampling_ = false; }

// For example, a window of 1280 by 720 drawn at 2560 by 1440 turns x = 100 into 100 * 2560 / 1280
// = 200.
glm::vec2 InputDevices::ToScreen(uint32_t windowId, float x, float y) const {
    // Window coordinates can differ from drawable pixels (high-density displays).
    const ScreenInfo& screen = engine_.screen();
    // The window is looked up only while SDL's video part is running. Without a window, or with
    // one of zero size, the position comes back unchanged, which also avoids a division by zero.
    if (SDL_Window* window = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetWindowFromID(windowId) : nullptr) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        if (w > 0 && h > 0)
            return {x * static_cast<float>(screen.width) / static_cast<float>(w),
                    y * static_cast<float>(screen.height) / static_cast<float>(h)};
    }
    return {x, y};
}

// SDL's finger ids are 64-bit values of its own choosing, so a finger gets a small pointer id on
// its first event and keeps it until Apply erases it on lifting. New ids run from 1 to
// kScriptPointer - 1 and then start over, which keeps them below kScriptPointer.
int InputDevices::FingerPointer(int64_t finger) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    const int id = nextFinger_++;
    if (nextFinger_ >= InputState::kScriptPointer) nextFinger_ = 1;
    fingers_[finger] = id;
    return id;
}

// Each axis is worked out from both of its flags, so opposite directions cancel out and letting go
// of one brings the other back: right and left together give 1 - 1 = 0, and releasing left gives
// 1.
void InputDevices::RefreshKeyAxes() {
    input_.SetAxis(InputSource::Keyboard, "Horizontal", (right_ ? 1.0f : 0.0f) - (left_ ? 1.0f : 0.0f));
    input_.SetAxis(InputSource::Keyboard, "Vertical", (up_ ? 1.0f : 0.0f) - (down_ ? 1.0f : 0.0f));
}

// One key can feed a named key, buttons and a direction at the same time: W sets the key "W" and,
// through up_, the Vertical axis.
void InputDevices::ApplyKey(SDL_Keycode key, bool down) {
    const std::string name = KeyName(key);
    if (!name.empty()) input_.SetKey(InputSource::Keyboard, name, down);
    switch (key) {
        case SDLK_a:
        case SDLK_LEFT:
            left_ = down;
            break;
        case SDLK_d:
        case SDLK_RIGHT:
            right_ = down;
            break;
        case SDLK_w:
        case SDLK_UP:
            up_ = down;
            break;
        case SDLK_s:
        case SDLK_DOWN:
            down_ = down;
            break;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            (key == SDLK_LSHIFT ? leftShift_ : rightShift_) = down;
            // Either shift key sprints, so lifting one while the other is held leaves the button
            // down.
            input_.SetButton(InputSource::Keyboard, "Sprint", leftShift_ || rightShift_);
            break;
        case SDLK_SPACE:
            input_.SetButton(InputSource::Keyboard, "Jump", down);
            input_.SetButton(InputSource::Keyboard, "Submit", down);
            break;
        case SDLK_e:
            input_.SetButton(InputSource::Keyboard, "Action", down);
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            input_.SetButton(InputSource::Keyboard, "Action", down);
            input_.SetButton(InputSource::Keyboard, "Submit", down);
            break;
        case SDLK_LCTRL:
            input_.SetButton(InputSource::Keyboard, "Fire1", down);
            break;
        // The remaining keys touch no direction flag, so the axes need no refresh.
        default:
            return;
    }
    RefreshKeyAxes();
}

void InputDevices::Apply(const SDL_Event& e) {
    using T = PointerEvent::Type;
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A repeat reports a held key as pressed again although nothing has changed.
            if (e.key.repeat) return;
            ApplyKey(e.key.keysym.sym, e.type == SDL_KEYDOWN);
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;  // the finger itself arrives as touch
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            const glm::vec2 p =
                ToScreen(e.button.windowID, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            // The position is stored before the button changes, so a press is seen at the place
            // where it happened.
            input_.SetMousePosition(p);
            const int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                               : e.button.button == SDL_BUTTON_RIGHT  ? 1
                               : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                      : -1;
            input_.SetMouseButton(button, down);
            // Only button 0, the left one, makes pointer presses; the others reach the game as
            // mouse buttons alone.
            if (button == 0) input_.PushPointer({down ? T::Down : T::Up, InputState::kMousePointer, p});
            return;
        }
        case SDL_MOUSEWHEEL: {
            const float notches = static_cast<float>(e.wheel.y);
            // With flipped ("natural") scrolling SDL reports the wheel negated, so the sign is
            // turned back to keep one meaning for both settings.
            input_.AddWheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches);
            return;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            const glm::vec2 p =
                ToScreen(e.motion.windowID, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            input_.SetMousePosition(p);
            input_.SetHover(p);
            input_.PushPointer({T::Move, InputState::kMousePointer, p});
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // the mouse itself arrives as mouse
            const ScreenInfo& screen = engine_.screen();
            // Finger positions arrive as shares of the window from 0 to 1, so they are scaled by
            // the screen size directly and do not pass through ToScreen: 0.5 on a screen 1920 wide
            // is 960.
            const glm::vec2 p(e.tfinger.x * static_cast<float>(screen.width),
                              e.tfinger.y * static_cast<float>(screen.height));
            const int id = FingerPointer(e.tfinger.fingerId);
            // A finger has no position while it is off the screen, so touch input leaves nothing
            // hovering.
            input_.SetHover(std::nullopt);
            const T type = e.type == SDL_FINGERDOWN ? T::Down : e.type == SDL_FINGERUP ? T::Up : T::Move;
            input_.PushPointer({type, id, p});
            // The first finger down also stands in for pointer button 0, as a phone's does.
            if (type == T::Down && mouseFinger_ < 0) {
                // Until this finger lifts, further fingers neither press button 0 nor move the
                // mouse position.
                mouseFinger_ = id;
                input_.SetMouseButton(0, true);
            }
            if (id == mouseFinger_) input_.SetMousePosition(p);
            if (type == T::Up) {
                if (id == mouseFinger_) {
                    mouseFinger_ = -1;
                    input_.SetMouseButton(0, false);
                }
                // Forgotten only after the Up event has used the id. The next touch takes a new id
                // from the counter, even if SDL uses the same finger id again.
                fingers_.erase(e.tfinger.fingerId);
            }
            return;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_LEAVE) input_.SetHover(std::nullopt);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Keys held now are released in another window: none of them stays down here.
                left_ = right_ = up_ = down_ = leftShift_ = rightShift_ = false;
                input_.LoseFocus();
            }
            return;
        case SDL_CONTROLLERDEVICEADDED:
            // SDL also sends this event for pads that were plugged in before the subsystem
            // started, so they are opened here too. For this event cdevice.which is a device
            // index, which is what SDL_GameControllerOpen takes.
            if (gamepadsOpened_)
                if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which))
                    controllers_.push_back(c);
            return;
        case SDL_CONTROLLERAXISMOTION: {
            const float v = StickValue(e.caxis.value);
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX:
                    input_.SetAxis(InputSource::Gamepad, "Horizontal", v);
                    break;
                case SDL_CONTROLLER_AXIS_LEFTY:
                    input_.SetAxis(InputSource::Gamepad, "Vertical", -v);  // stick up is forwards
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTX:
                    // Only remembered here; SampleInput turns the position into camera motion.
                    rightStick_.x = v;
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTY:
                    rightStick_.y = -v;
                    break;
                default:
                    break;
            }
            return;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            switch (e.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_A:
                    input_.SetButton(InputSource::Gamepad, "Sprint", down);
                    break;
                case SDL_CONTROLLER_BUTTON_Y:
                    input_.SetButton(InputSource::Gamepad, "Jump", down);
                    break;
                case SDL_CONTROLLER_BUTTON_X:
                    input_.SetButton(InputSource::Gamepad, "Fire1", down);
                    break;
                case SDL_CONTROLLER_BUTTON_B:
                    input_.SetButton(InputSource::Gamepad, "Action", down);
                    input_.SetButton(InputSource::Gamepad, "Submit", down);
                    break;
                case SDL_CONTROLLER_BUTTON_START:
                case SDL_CONTROLLER_BUTTON_BACK:
                    input_.SetKey(InputSource::Gamepad, "Escape", down);
                    break;
                default:
                    break;
            }
            return;
        }
        default:
            return;
    }
}

}  // namespace mf
