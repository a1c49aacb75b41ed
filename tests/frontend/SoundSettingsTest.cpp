// The music and sound-effect toggles in the menu's settings panel and in the play scene's pause
// box: the buttons they show, what they store, the click they play and the music that follows.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "MenuWorld.h"
#include "audio/BGM.h"
#include "core/GameManager.h"

namespace mf {
namespace {

using Kind = AudioSystem::Event::Kind;

// Runs the same checks on the two screens that carry the music and sound toggles. Each table row
// holds a function that opens its screen in a new world and the names of its four buttons. The
// stored values run inverted: 0 or a missing key means on, 1 means off. A button is named for the
// state it shows, so tapping the "on" button switches the setting off. Clicks are counted from the
// audio event log, by noting its length before an action and scanning from there.
struct ToggleScreen {
    const char* what;
    std::function<void(test::MenuWorld&)> open;
    const char* musicOff;  // the button shown while music is off
    const char* musicOn;
    const char* soundOff;
    const char* soundOn;
};

const ToggleScreen kScreens[] = {
    {"main menu settings",
     [](test::MenuWorld& w) {
         Store::SetInt("NextDay", w.today + 1);
         w.Open("MainMenu");
         w.Tap("SettingsButton");
     },
     "MusicOff", "MusicOn", "SoundOff", "SoundOn"},
    {"play scene pause box",
     [](test::MenuWorld& w) {
         Store::SetInt("Tutorial", 1);
         w.Open("MainScene");
         // The pause has to come after Open, because it goes through the GameManager of the scene
         // just opened.
         GameManager::Instance->Pause();
         w.Frames(1, 0.02f);
     },
     "PauseMusicOff", "PauseMusicOn", "PauseSoundOff", "PauseSoundOn"},
};

// Clicks heard (volume above 0) and played silent since event index `from`.
struct Clicks {
    int heard = 0, silent = 0;
};
// A mark taken as Events().size() before an action makes this count just what followed it. Other
// clips and events that are not starts are skipped, and a mark at the end of the log gives 0 and
// 0.
Clicks ClicksSince(test::MenuWorld& w, std::size_t from) {
    Clicks c;
    const auto& events = w.runtime.audio().Events();
    for (std::size_t i = from; i < events.size(); ++i) {
        if (events[i].kind != Kind::Start || events[i].clip != "click") continue;
        (events[i].volume > 0.0f ? c.heard : c.silent)++;
    }
    return c;
}

TEST(SoundSettingsTest, AFreshInstallShowsBothSettingsOn) {
    for (const ToggleScreen& s : kScreens) {
        SCOPED_TRACE(s.what);
        test::MenuWorld w;
        s.open(w);
        EXPECT_TRUE(w.Shown(s.musicOn));
        EXPECT_FALSE(w.Shown(s.musicOff));
        EXPECT_TRUE(w.Shown(s.soundOn));
        EXPECT_FALSE(w.Shown(s.soundOff));
    }
}

TEST(SoundSettingsTest, EachToggleStoresItsSettingSwapsItsButtonsAndClicksAfterTheStore) {
    for (const ToggleScreen& s : kScreens) {
        SCOPED_TRACE(s.what);
        test::MenuWorld w;
        s.open(w);
        AudioSource& music = *BGM::Instance()->gameObject().GetComponent<AudioSource>();
        // The rows are one walk and their order matters: row three can tap the "off" button only
        // because row one brought it up. The click takes its volume after the store, so row two is
        // already silent, row three stays silent because sound is still off, and row four is heard
        // again.
        struct Step {
            const char* tap;
            const char* key;
            int stored;
            const char* shown;
            const char* hidden;
            bool clickHeard;
        } steps[] = {
            {s.musicOn, "MusicOnPref", 1, s.musicOff, s.musicOn, true},
            {s.soundOn, "SoundOnPref", 1, s.soundOff, s.soundOn, false},  // silent: sound is now off
            {s.musicOff, "MusicOnPref", 0, s.musicOn, s.musicOff, false},
            {s.soundOff, "SoundOnPref", 0, s.soundOn, s.soundOff, true},  // heard: sound is now on
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.tap);
            const std::size_t mark = w.runtime.audio().Events().size();
            w.Tap(step.tap);
            EXPECT_EQ(Store::GetInt(step.key), step.stored);
            EXPECT_TRUE(w.Shown(step.shown));
            EXPECT_FALSE(w.Shown(step.hidden));
            const Clicks clicks = ClicksSince(w, mark);
            // A tap starts exactly one click either way; with sound off it still starts, at volume
            // 0.
            EXPECT_EQ(clicks.heard, step.clickHeard ? 1 : 0);
            EXPECT_EQ(clicks.silent, step.clickHeard ? 0 : 1);
            // The music player follows the stored setting in the frame after the tap.
            EXPECT_EQ(music.enabled(), Store::GetInt("MusicOnPref") == 0);
        }
    }
}

TEST(SoundSettingsTest, AnOddStoredValueReadsOffInTheToggleAndInTheMusicAlike) {
    for (const ToggleScreen& s : kScreens) {
        // None of these is 0 or 1, so a toggle testing for 1 and a player testing for 0 would
        // disagree on them.
        for (const int stored : {25, -1, 2}) {
            SCOPED_TRACE(std::string(s.what) + ", stored " + std::to_string(stored));
            test::MenuWorld w;
            Store::SetInt("MusicOnPref", stored);
            Store::SetInt("SoundOnPref", stored);
            // Marked before the screen opens, so that a click played by the opening itself would
            // be counted too.
            const std::size_t mark = w.runtime.audio().Events().size();
            s.open(w);
            w.Frames(1, 0.02f);
            EXPECT_TRUE(w.Shown(s.musicOff));
            EXPECT_FALSE(w.Shown(s.musicOn));
            EXPECT_TRUE(w.Shown(s.soundOff));
            EXPECT_FALSE(BGM::Instance()->gameObject().GetComponent<AudioSource>()->enabled());
            EXPECT_EQ(ClicksSince(w, mark).heard, 0);
        }
    }
}

TEST(SoundSettingsTest, TheMusicStopsInTheFrameAfterTheTap) {
    test::MenuWorld w;
    kScreens[0].open(w);
    AudioSource& music = *BGM::Instance()->gameObject().GetComponent<AudioSource>();
    ASSERT_TRUE(music.enabled());
    w.runtime.ui().Layout();
    const glm::vec2 at = w.Get("MusicOn").GetComponent<RectTransform>()->ScreenRect().center();
    // The pointer events are sent by hand, with no frame run, to see the state between the tap and
    // the next frame: the store has changed while the music source is still enabled.
    w.runtime.ui().PointerDown(7, at);
    w.runtime.ui().PointerUp(7, at);
    EXPECT_EQ(Store::GetInt("MusicOnPref"), 1);
    EXPECT_TRUE(music.enabled());
    w.Frames(1, 0.02f);
    EXPECT_FALSE(music.enabled());
}

}  // namespace
}  // namespace mf
