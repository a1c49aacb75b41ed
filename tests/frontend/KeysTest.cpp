// Every screen's keys, pressed as a player presses them: SDL key and gamepad events through the
// desktop's input devices, into the shipped scenes.
#include <SDL2/SDL_events.h>
#include <gtest/gtest.h>

#include "platform/input/InputDevices.h"

#include <functional>

#include "MenuWorld.h"
#include "core/GameManager.h"
#include "platform/ui/KeyBinding.h"
#include "platform/ui/KeyHint.h"

namespace mf {
namespace {

// Feeds made-up SDL events into the runtime's input devices and checks what the scenes show
// afterwards. A Press holds both halves of one key or button stroke, Event turns one half into an
// SDL_Event, and PressOn sends both with frames run between them. The openers build on one another
// to bring a MenuWorld to a known screen, writing their Store values before the scene opens. The
// kCases table joins an opener, a press and a check; the later tests cover focus loss, the action
// button and the device-dependent labels.
struct Press {
    Uint32 down, up;  // SDL_KEYDOWN/UP or SDL_CONTROLLERBUTTONDOWN/UP
    int code;         // a key code or a gamepad button
};
constexpr Press Key(SDL_Keycode key) { return {SDL_KEYDOWN, SDL_KEYUP, static_cast<int>(key)}; }
constexpr Press Pad(SDL_GameControllerButton button) {
    return {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP, static_cast<int>(button)};
}

// The type decides where the code goes: key events carry it as a key symbol, and any other type is
// treated as a gamepad button, so this cannot build window events.
SDL_Event Event(Uint32 type, int code) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_KEYDOWN || type == SDL_KEYUP)
        e.key.keysym.sym = code;
    else
        e.cbutton.button = static_cast<Uint8>(code);
    return e;
}

// Down in one frame, up in the next, then a frame for what the press started.
void PressOn(test::MenuWorld& w, Press p) {
    w.runtime.devices().HandleSdlEvent(Event(p.down, p.code));
    // The down half gets a frame of its own so the button is held before it is let go. The click
    // comes with the release, so a check after this frame alone would be too early.
    w.Frames(1, 0.02f);
    w.runtime.devices().HandleSdlEvent(Event(p.up, p.code));
    w.Frames(2, 0.02f);
}

// The day is stored before the scene opens because the reward calendar is already up when MainMenu
// opens without it, as the reward cases below rely on.
void Menu(test::MenuWorld& w) {
    Store::SetInt("NextDay", w.today + 1);  // today's reward already collected
    w.Open("MainMenu");
}
// The opener is the name of the button whose tap brings up the panel, so the panel lies over a
// main menu with no calendar in the way.
void MenuPanel(test::MenuWorld& w, const char* opener) {
    Menu(w);
    w.Tap(opener);
}
// The play scene after the tutorial, its info box up.
void Play(test::MenuWorld& w) {
    // A stored 1 passes over the tutorial; the label test below stores 0 to get the tutorial's
    // texts.
    Store::SetInt("Tutorial", 1);
    w.Open("MainScene");
    // 40 frames of 0.02 s are 0.8 s, longer than the half second the info box takes to appear.
    w.Frames(40, 0.02f);
    // A failed ASSERT leaves only this helper, not the test that called it, which is why the table
    // test asks for fatal failures after opening.
    ASSERT_TRUE(w.Shown("InfoBox"));
}
void Playing(test::MenuWorld& w) {
    Play(w);
    // The box is closed through the manager and not by a key, so a case that starts here tests
    // only the key it sends itself.
    GameManager::Instance->InfoOK();
    w.Frames(1, 0.02f);
}
void Paused(test::MenuWorld& w) {
    Playing(w);
    // Paused directly for the same reason: the resume cases must not depend on the pause key
    // working.
    GameManager::Instance->Pause();
    w.Frames(1, 0.02f);
}
// Level 3's opening cutscene running, its skip button up and the info box still to come.
void Filming(test::MenuWorld& w) {
    Store::SetInt("Tutorial", 1);
    Store::SetInt("Level", 3);
    w.Open("MainScene");
    // The same 0.8 s that brings up the info box in Play; here the cutscene holds the box back,
    // which the two checks below confirm.
    w.Frames(40, 0.02f);
    ASSERT_TRUE(w.Shown("SkipButton"));
    ASSERT_FALSE(w.Shown("InfoBox"));
}
// The action button offered as a checkpoint offers it; counts its clicks.
int* ActionOffered(test::MenuWorld& w) {
    // Static, so the listener needs no capture and the returned pointer outlives the call. It is
    // shared by all calls, so each call starts the count at zero again, also for a pointer
    // returned earlier.
    static int clicks;
    clicks = 0;
    GameObject& button = w.Get("ActionHud/ActionButton");
    button.SetActive(true);
    button.GetComponent<Button>()->onClick.AddListener([] { ++clicks; });
    // One frame with the button active before any key is sent to it.
    w.Frames(1, 0.02f);
    return &clicks;
}

// One row of the table: open brings a new world to the screen, press is sent once and check looks
// at the result. The text in what names the row when something fails.
struct KeyCase {
    const char* what;
    std::function<void(test::MenuWorld&)> open;
    Press press;
    std::function<void(test::MenuWorld&)> check;
};

// The same key means different things by what is on top: Escape asks the exit question on the bare
// menu, answers it with no when it is up, closes the settings, pauses the play and resumes it from
// the pause box.
const KeyCase kCases[] = {
    {"menu, Enter: play", Menu, Key(SDLK_RETURN),
     [](test::MenuWorld& w) { EXPECT_TRUE(w.Shown("LoadingCanvas")); }},
    {"menu, Escape: the exit question", Menu, Key(SDLK_ESCAPE),
     [](test::MenuWorld& w) { EXPECT_TRUE(w.Shown("ExitPanel")); }},
    {"menu, gamepad Back: the exit question", Menu, Pad(SDL_CONTROLLER_BUTTON_BACK),
     [](test::MenuWorld& w) { EXPECT_TRUE(w.Shown("ExitPanel")); }},
    {"exit question, Escape: no", [](test::MenuWorld& w) { MenuPanel(w, "ExitButton"); }, Key(SDLK_ESCAPE),
     [](test::MenuWorld& w) {
         EXPECT_FALSE(w.Shown("ExitPanel"));
         // Escape has to mean no here; a quit request would show that it was taken for yes.
         EXPECT_FALSE(w.device().QuitRequested());
         EXPECT_EQ(w.Menu().currentState(), MenuState::MainMenu);
     }},
    {"settings, Escape: closed", [](test::MenuWorld& w) { MenuPanel(w, "SettingsButton"); }, Key(SDLK_ESCAPE),
     [](test::MenuWorld& w) {
         EXPECT_FALSE(w.Shown("SettingPanel"));
         EXPECT_EQ(w.Menu().currentState(), MenuState::MainMenu);
     }},
    {"settings, Enter: the play button lies under the panel",
     [](test::MenuWorld& w) { MenuPanel(w, "SettingsButton"); }, Key(SDLK_RETURN),
     [](test::MenuWorld& w) { EXPECT_FALSE(w.Shown("LoadingCanvas")); }},
    {"reward calendar, Escape: put away, still due", [](test::MenuWorld& w) { w.Open("MainMenu"); },
     Key(SDLK_ESCAPE),
     [](test::MenuWorld& w) {
         // Putting the calendar away must not count as collecting: no coins are added, and the
         // stored next day is not today + 1, the value Menu stores for a collected reward.
         EXPECT_FALSE(w.Shown("RewardsPanel"));
         EXPECT_TRUE(w.Shown("MainCanvas"));
         EXPECT_EQ(Store::GetInt("PlayerCoins"), 0);
         EXPECT_NE(Store::GetInt(MainMenuManager::kNextDayKey), w.today + 1);
     }},
    {"reward collected, Enter: OK",
     [](test::MenuWorld& w) {
         // Opened without a stored day, so the reward is due; the tap on Day0 collects it, and
         // Enter then answers the success panel.
         w.Open("MainMenu");
         w.Tap("Day0");
     },
     Key(SDLK_RETURN), [](test::MenuWorld& w) { EXPECT_FALSE(w.Shown("SuccessPanel")); }},
    {"level selector, Escape: home", [](test::MenuWorld& w) { w.Open("LevelSelector"); }, Key(SDLK_ESCAPE),
     [](test::MenuWorld& w) {
         // Three more frames on top of those PressOn ran, to give the scene switch time to finish
         // before the name is read.
         w.Frames(3, 0.02f);
         EXPECT_EQ(w.Scene(), "MainMenu");
     }},
    {"info box, Enter: OK", Play, Key(SDLK_RETURN),
     [](test::MenuWorld& w) { EXPECT_FALSE(w.Shown("InfoBox")); }},
    {"info box, Space: OK", Play, Key(SDLK_SPACE),
     [](test::MenuWorld& w) { EXPECT_FALSE(w.Shown("InfoBox")); }},
    {"info box, gamepad B: OK", Play, Pad(SDL_CONTROLLER_BUTTON_B),
     [](test::MenuWorld& w) { EXPECT_FALSE(w.Shown("InfoBox")); }},
    {"play, Escape: pause", Playing, Key(SDLK_ESCAPE),
     [](test::MenuWorld& w) {
         EXPECT_TRUE(w.Shown("PauseBox"));
         // The box alone is not enough: a time scale of 0 is what stops the play.
         EXPECT_EQ(w.engine.clock().timeScale, 0.0f);
     }},
    {"play, gamepad Start: pause", Playing, Pad(SDL_CONTROLLER_BUTTON_START),
     [](test::MenuWorld& w) { EXPECT_TRUE(w.Shown("PauseBox")); }},
    {"pause, Escape: resume", Paused, Key(SDLK_ESCAPE),
     [](test::MenuWorld& w) {
         // Resuming has to undo the whole pause: the box goes, time runs at full speed again and
         // the pause button is back.
         EXPECT_FALSE(w.Shown("PauseBox"));
         EXPECT_EQ(w.engine.clock().timeScale, 1.0f);
         EXPECT_TRUE(w.Shown("PauseButton"));
     }},
    {"pause, gamepad Start: resume", Paused, Pad(SDL_CONTROLLER_BUTTON_START),
     [](test::MenuWorld& w) { EXPECT_FALSE(w.Shown("PauseBox")); }},
    {"opening cutscene, Enter: skipped to the info box", Filming, Key(SDLK_RETURN),
     [](test::MenuWorld& w) {
         // 90 frames of 0.02 s are 1.8 s.
         w.Frames(90, 0.02f);  // the skip's fade and the info box's half second
         EXPECT_FALSE(w.Shown("SkipButton"));
         EXPECT_FALSE(w.Shown("CutscenePanel"));
         EXPECT_TRUE(w.Shown("InfoBox"));
     }},
    {"opening cutscene, gamepad B: skipped", Filming, Pad(SDL_CONTROLLER_BUTTON_B),
     [](test::MenuWorld& w) {
         w.Frames(90, 0.02f);
         EXPECT_TRUE(w.Shown("InfoBox"));
     }},
};

// Each row gets its own MenuWorld, so no panel or scene is carried over from the row before.
TEST(KeysTest, EachScreenAnswersEachKey) {
    for (const KeyCase& c : kCases) {
        SCOPED_TRACE(c.what);
        test::MenuWorld w;
        c.open(w);
        // Without this the press and check would run on a screen that never opened. It ends the
        // whole test, so the rows after a failed opener are not run; a failed EXPECT in a check
        // lets them go on.
        if (::testing::Test::HasFatalFailure()) return;
        PressOn(w, c.press);
        c.check(w);
    }
}

// Switching to another program pauses the play; the menus and the selector go on as they were.
TEST(KeysTest, LosingTheFocusPausesThePlayAndLeavesTheMenusAlone) {
    const struct {
        const char* what;
        std::function<void(test::MenuWorld&)> open;
        bool pauses;
    } cases[] = {
        {"menu", Menu, false},
        {"level selector", [](test::MenuWorld& w) { w.Open("LevelSelector"); }, false},
        {"play", Playing, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::MenuWorld w;
        c.open(w);
        // Copied before the event, so the check below can tell that losing the focus switched no
        // scene.
        const std::string scene = w.Scene();
        // SDL sends focus changes as a window event whose own event field says which kind it is,
        // so both fields have to be set.
        SDL_Event lost{};
        lost.type = SDL_WINDOWEVENT;
        lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        w.runtime.devices().HandleSdlEvent(lost);
        w.Frames(3, 0.02f);
        EXPECT_EQ(w.Scene(), scene);
        EXPECT_EQ(w.engine.clock().timeScale, c.pauses ? 0.0f : 1.0f);
        if (c.pauses) {
            EXPECT_TRUE(w.Shown("PauseBox"));
        }
        // True only for the menu case; the main menu's state is asked for only where that scene is
        // open. The menu must not answer with its exit question.
        if (scene == "MainMenu") {
            EXPECT_EQ(w.Menu().currentState(), MenuState::MainMenu);
            EXPECT_FALSE(w.Shown("ExitPanel"));
        }
    }
}

// Each of the three bound presses gives exactly one click, and F shows that the click does not
// come from just any key.
TEST(KeysTest, TheActionKeysPressTheActionButton) {
    const struct {
        const char* what;
        Press press;
        int clicks;
    } cases[] = {
        {"E", Key(SDLK_e), 1},
        {"Enter", Key(SDLK_RETURN), 1},
        {"gamepad B", Pad(SDL_CONTROLLER_BUTTON_B), 1},
        {"F is no action key", Key(SDLK_f), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::MenuWorld w;
        Playing(w);
        int* clicks = ActionOffered(w);
        PressOn(w, c.press);
        EXPECT_EQ(*clicks, c.clicks);
    }
}

// Sends the two halves by hand to look at the button between them, which PressOn does not allow.
TEST(KeysTest, AHeldKeyHoldsTheButtonAndClicksWhenLetGo) {
    test::MenuWorld w;
    Playing(w);
    int* clicks = ActionOffered(w);
    Button& button = *w.Get("ActionHud/ActionButton").GetComponent<Button>();
    w.runtime.devices().HandleSdlEvent(Event(SDL_KEYDOWN, SDLK_e));
    // Three frames with the key down show that holding neither clicks nor repeats.
    w.Frames(3, 0.02f);
    EXPECT_TRUE(button.IsPressed());
    EXPECT_EQ(*clicks, 0);
    w.runtime.devices().HandleSdlEvent(Event(SDL_KEYUP, SDLK_e));
    w.Frames(1, 0.02f);
    EXPECT_FALSE(button.IsPressed());
    EXPECT_EQ(*clicks, 1);
}

TEST(KeysTest, KeyLabelsAndTutorialWordsFollowTheLastDeviceUsed) {
    test::MenuWorld w;
    Store::SetInt("Tutorial", 0);
    w.Open("MainScene");
    w.Frames(2, 0.02f);
    const Text& words = *w.Get("TutorialText0").GetComponent<Text>();
    // A copy, because words refers to the live component, whose text changes with each device
    // below.
    const std::string touch = words.text;
    EXPECT_EQ(touch.find("W A S D"), std::string::npos);
    const KeyBinding* next = w.Get("TutorialNext0").GetComponent<KeyBinding>();
    // Fatal, since the pointer is used below.
    ASSERT_NE(next, nullptr);

    // The shift key names no button: it only says a keyboard is in use.
    w.runtime.devices().HandleSdlEvent(Event(SDL_KEYDOWN, SDLK_LSHIFT));
    w.Frames(1, 0.02f);
    EXPECT_NE(words.text.find("W A S D"), std::string::npos) << words.text;
    EXPECT_EQ(next->LabelFor(w.input().LastDevice()), "Enter");

    // The label names the button that answers, not the one just used: X is sent, and B is shown.
    w.runtime.devices().HandleSdlEvent(Event(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_X));
    w.Frames(1, 0.02f);
    EXPECT_NE(words.text.find("left stick"), std::string::npos) << words.text;
    EXPECT_EQ(next->LabelFor(w.input().LastDevice()), "B");

    // A click on no button at all: the words go back to the touch screen's.
    w.ui().PointerDown(7, {2, 2});
    w.ui().PointerUp(7, {2, 2});
    w.Frames(1, 0.02f);
    // Compared in full with the copy taken at the start, so the touch wording must come back
    // unchanged.
    EXPECT_EQ(words.text, touch);
    EXPECT_EQ(next->LabelFor(w.input().LastDevice()), "");
}

}  // namespace
}  // namespace mf
