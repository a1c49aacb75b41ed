// A button's look under the mouse and what a click on a switched-off button tells, through the
// desktop's mouse and touch events.
#include <SDL2/SDL_events.h>
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/Ui.h"

namespace mf {
namespace {

// Anchors and pivots sit at the corner and the canvas doesn't scale, so units are pixels: A covers
// x 100 to 300 and B x 400 to 600, both y 100 to 200. B starts switched off.
const char* kButtons = R"({ "objects": [
  { "id": "canvas", "name": "Canvas", "components": [ { "type": "Canvas", "fields": { "scaleWithScreen": false } } ],
    "children": [
      { "id": "a", "name": "A", "components": [
        { "type": "RectTransform", "fields": { "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                               "anchoredPosition": [100, 100], "sizeDelta": [200, 100] } },
        { "type": "Image" }, { "type": "Button" } ] },
      { "id": "b", "name": "B", "components": [
        { "type": "RectTransform", "fields": { "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                               "anchoredPosition": [400, 100], "sizeDelta": [200, 100] } },
        { "type": "Image" }, { "type": "Button", "fields": { "interactable": false } } ] } ] }
] })";

SDL_Event Motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
// SDL gives finger positions as fractions of the window, unlike the mouse's pixels: 0.9 of 1280 by
// 720 is about (1152, 648), outside both buttons.
SDL_Event FingerDown(float x, float y) {
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.touchId = 1;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

struct Buttons : test::UiWorld {
    // Load returns an error text, empty on success. A constructor can't use ASSERT, which returns
    // a value-less result, hence EXPECT.
    Buttons() { EXPECT_EQ(Load(kButtons), ""); }
    // The event goes straight to the devices, past SDL's queue. The frame after it lets the
    // interface take up the new pointer state before a colour is read.
    void Send(const SDL_Event& e) {
        runtime.devices().HandleSdlEvent(e);
        engine.Frame(0.02f);
    }
    glm::vec4 Drawn(const std::string& name) { return Object(name).GetComponent<Image>()->DrawnColor(); }
    const Button& ButtonOf(const std::string& name) { return *Object(name).GetComponent<Button>(); }
};

TEST(ButtonStatesTest, TheButtonUnderTheMouseShowsItsHighlight) {
    // The steps share one world and their order matters: the finger comes while A is highlighted,
    // so it has to take a highlight away.
    const struct {
        const char* what;
        SDL_Event event;
        bool aHighlighted;
    } steps[] = {
        {"mouse over A", Motion(150, 150), true},
        {"mouse over nothing", Motion(50, 50), false},
        {"mouse back over A", Motion(190, 190), true},
        {"a finger elsewhere: no mouse hovers", FingerDown(0.9f, 0.9f), false},
        {"mouse over the switched-off B", Motion(450, 150), false},
    };
    Buttons w;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        w.Send(s.event);
        const Button& a = w.ButtonOf("A");
        // An exact match after one frame leaves no room for a gradual fade between the colours.
        EXPECT_EQ(w.Drawn("A"), s.aHighlighted ? a.highlightedColor.vec() : a.normalColor.vec());
    }
    // The last step left the mouse over B, so this also shows that the disabled colour wins over
    // the highlight.
    EXPECT_EQ(w.Drawn("B"), w.ButtonOf("B").disabledColor.vec()) << "switched off shows as that";
}

TEST(ButtonStatesTest, AClickOnASwitchedOffButtonTellsWhyAndClicksNothing) {
    Buttons w;
    int clicks = 0, blocked = 0;
    Button& b = *w.Object("B").GetComponent<Button>();
    b.onClick.AddListener([&] { ++clicks; });
    b.onDisabledClick.AddListener([&] { ++blocked; });
    w.Tap({450, 150});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(blocked, 1);
    // Pressed on B, let go elsewhere: no click of either kind.
    w.ui().PointerDown(7, {450, 150});
    w.ui().PointerUp(7, {50, 50});
    EXPECT_EQ(blocked, 1);
    // Once switched on, the same tap reaches onClick and no longer onDisabledClick.
    b.interactable = true;
    w.Tap({450, 150});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(blocked, 1);
}

}  // namespace
}  // namespace mf
