// The shipped buttons answer the mouse as players expect: lighter under the pointer, back to
// normal once it leaves, darker while held down; a finger on the screen leaves none lit.
#include <SDL2/SDL_events.h>
#include <gtest/gtest.h>

#include <string>

#include "FrontendWorld.h"
#include "platform/Runtime.h"
#include "platform/input/InputDevices.h"
#include "platform/ui/Ui.h"

namespace mf {
namespace {

// The zeroed fields leave the mouse id at 0, so the event does not carry the id SDL gives to mouse
// events made from touches.
SDL_Event Motion(glm::vec2 p) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<int>(p.x);
    e.motion.y = static_cast<int>(p.y);
    return e;
}
SDL_Event Button(glm::vec2 p, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(p.x);
    e.button.y = static_cast<int>(p.y);
    return e;
}
// SDL gives finger positions as fractions of the window, so pixels are divided by its size; a
// point at half the height becomes y 0.5.
SDL_Event FingerDown(glm::vec2 p, glm::vec2 screen) {
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.touchId = 1;
    e.tfinger.x = p.x / screen.x;
    e.tfinger.y = p.y / screen.y;
    return e;
}

// Alpha is left out, so a change of opacity alone does not count as lighter or darker.
float Brightness(glm::vec4 c) { return c.r + c.g + c.b; }

// Each look is relative to the brightness measured before the first event.
enum class Look { Normal, Lighter, Darker };

// The steps share one world and build on each other: the finger can only put out a light that the
// mouse has just lit, and the press lands on a button already under the pointer.
TEST(Hover, TheLevelSelectorsButtonsLightUpUnderTheMouseAndDarkenWhenHeld) {
    const char* const buttons[] = {"HomeButton", "NextButton", "Level00"};
    for (const char* id : buttons) {
        SCOPED_TRACE(id);
        test::FrontendWorld w;
        w.Open("LevelSelector");
        w.ui().Layout();
        const Image* image = w.Get(id).GetComponent<Image>();
        ASSERT_NE(image, nullptr);
        const glm::vec2 middle = w.Get<RectTransform>(id).ScreenRect().center();
        // Two pixels from the left edge at half height, a spot clear of the tested buttons.
        const glm::vec2 away(2, static_cast<float>(w.engine.screen().height) * 0.5f);
        const glm::vec2 screen(w.engine.screen().width, w.engine.screen().height);
        // The qualified name is needed because the event helper Button hides the component class
        // here.
        ASSERT_EQ(w.ui().PressTargetAt(middle), w.Get(id).GetComponent<mf::Button>()) << "nothing covers it";
        const float normal = Brightness(image->DrawnColor());

        const struct {
            const char* what;
            SDL_Event event;
            Look look;
        } steps[] = {
            {"the mouse over it", Motion(middle), Look::Lighter},
            {"the mouse away", Motion(away), Look::Normal},
            {"the mouse back over it", Motion(middle), Look::Lighter},
            {"a finger elsewhere", FingerDown(away, screen), Look::Normal},
            {"the mouse over it again", Motion(middle), Look::Lighter},
            {"held down", Button(middle, true), Look::Darker},
        };
        for (const auto& s : steps) {
            SCOPED_TRACE(s.what);
            w.runtime.devices().HandleSdlEvent(s.event);
            // The new tint is read only after a frame has let the interface take in the event.
            w.Frames(1);
            const float now = Brightness(image->DrawnColor());
            switch (s.look) {
                case Look::Normal:
                    EXPECT_FLOAT_EQ(now, normal);
                    break;
                case Look::Lighter:
                    // The margin of a tenth keeps rounding from passing as a highlight: a normal
                    // sum of 2.0 must rise above 2.2, or fall below 1.8 when held.
                    EXPECT_GT(now, normal * 1.1f);
                    break;
                case Look::Darker:
                    EXPECT_LT(now, normal * 0.9f);
                    break;
            }
        }
    }
}

}  // namespace
}  // namespace mf
