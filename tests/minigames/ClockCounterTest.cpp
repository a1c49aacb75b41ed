// The countdown timer: its picture fills and its number counts down, "Done!" with one sound and
// one reset, the coin bar around it, a new countdown when switched on again, the pause, and a
// timer of no length.
#include <gtest/gtest.h>

#include "MinigameRig.h"
#include "minigames/ClockCounter.h"

namespace mf::test {
namespace {

// Runs the countdown in a rig with a coin bar and recorded sounds, and compares picture, number,
// ticking and end with the time that has passed. Timer builds the scene part and TimerRig reads it
// back. The tests step the clock by whole stretches or wait with Until, allowing two frames of
// slack. The last test needs no scene and checks the rounding alone.
constexpr float kFrame = Clock::kFixedDeltaTime;

// With active false the timer loads switched off, so a test can change its fields before it first
// runs. The looping source on the timer itself is the ticking.
Json Timer(float seconds, bool active = true) {
    Json panel = Obj(
        "timer",
        {Comp("RectTransform"),
         Comp("AudioSource", {{"clip", "footstep"}, {"loop", true}, {"playOnAwake", true}}),
         Comp("ClockCounter",
              {{"counterImage", "@ring"}, {"counterText", "@seconds"}, {"time", seconds}, {"done", "goal"}})},
        {Obj("ring", {Comp("RectTransform"), Comp("Image", {{"type", 1}, {"fillMethod", 2}})}),
         Obj("seconds", {Comp("RectTransform"), Comp("Text")})});
    return Json::array({Obj("hud", {Comp("Canvas")}, {active ? panel : Inactive(panel)})});
}

struct TimerRig : MinigameRig {
    using MinigameRig::MinigameRig;
    float Fill() { return w.Get<Image>("ring").fillAmount; }
    std::string Shown() { return w.Get<Text>("seconds").text; }
    // Tells whether the ticking source is switched on, not whether a sound is heard.
    bool Ticking() { return w.Get<AudioSource>("timer").isActiveAndEnabled(); }
};

TEST(ClockCounterTest, AThreeSecondTimerFillsCountsDownSaysDoneOnceAndSwitchesOffASecondLater) {
    TimerRig t(Timer(3));
    EXPECT_FALSE(t.Active("coins")) << "the coin bar is hidden while the timer counts";
    EXPECT_TRUE(t.Ticking());
    // The rig has already run one frame, so this reaches 1.5 s of 3: half the ring is filled, and
    // the 1.5 s left round up to "2".
    t.w.Seconds(1.5f - kFrame);
    EXPECT_NEAR(t.Fill(), 0.5f, 0.02f);
    EXPECT_EQ(t.Shown(), "2");
    t.w.Seconds(1.0f);
    EXPECT_EQ(t.Shown(), "1");
    // After 2.5 s, half a second is left. It shows as "1" and runs out here.
    EXPECT_NEAR(t.Until([&] { return t.Shown() == ClockCounter::kDoneText; }), 0.5f, 2 * kFrame);
    EXPECT_FLOAT_EQ(t.Fill(), 1.0f);
    EXPECT_FALSE(t.Ticking());
    EXPECT_TRUE(t.Active("coins"));
    EXPECT_EQ(t.Played("goal"), 1);
    EXPECT_NEAR(t.Until([&] { return !t.Active("timer"); }), ClockCounter::kDoneShown, 2 * kFrame);
    EXPECT_EQ(t.Played("goal"), 1) << "one sound for the whole end";
    // A reset still pending after the switch-off would later act on a timer that had been started
    // again.
    EXPECT_FALSE(t.w.Get<ClockCounter>("timer").IsInvoking(&ClockCounter::reset)) << "one reset";
    // The coin bar is up just while "Done!" stands; the reset hides it again together with the
    // timer.
    EXPECT_FALSE(t.Active("coins"));
    EXPECT_FLOAT_EQ(t.Fill(), 0.0f);
    EXPECT_EQ(t.Shown(), "");
    EXPECT_EQ(t.warnings.lines, std::vector<std::string>{});

    t.w.Get("timer").SetActive(true);
    t.w.Frames(1, kFrame);
    EXPECT_TRUE(t.Ticking());
    EXPECT_NEAR(t.Until([&] { return t.Shown() == ClockCounter::kDoneText; }), 3.0f, 2 * kFrame);
    EXPECT_EQ(t.Played("goal"), 2) << "switched on again, it counts down anew";
}

TEST(ClockCounterTest, SwitchedOnAgainDuringDoneItCountsDownAndTheOldResetDoesNotSwitchItOff) {
    TimerRig t(Timer(3));
    t.Until([&] { return t.Shown() == ClockCounter::kDoneText; });
    // The reset is due a second after "Done!", so switching off and on here leaves it half a
    // second away if it isn't cancelled.
    t.w.Seconds(0.5f);
    t.w.Get("timer").SetActive(false);
    t.w.Get("timer").SetActive(true);
    // Goes past the moment of the old reset. One second of the new countdown is gone, so 2 s are
    // left.
    t.w.Seconds(1.0f);
    EXPECT_TRUE(t.Active("timer"));
    EXPECT_EQ(t.Shown(), "2");
    EXPECT_NEAR(t.Until([&] { return t.Shown() == ClockCounter::kDoneText; }), 2.0f, 2 * kFrame);
}

TEST(ClockCounterTest, ThePauseStopsTheCountAndTheTicking) {
    TimerRig t(Timer(3));
    t.w.Seconds(1.0f);
    const float left = t.w.Get<ClockCounter>("timer").timeRemaining;
    Time::SetTimeScale(0.0f);
    // Frames still run at time scale 0, so the count must stop because scaled time stands still,
    // not because updates do.
    t.w.Seconds(2.0f);
    EXPECT_FALSE(t.Ticking());
    EXPECT_FLOAT_EQ(t.w.Get<ClockCounter>("timer").timeRemaining, left);
    Time::SetTimeScale(1.0f);
    // The ticking comes back with the timer's next update, so one frame has to run first.
    t.w.Frames(1, kFrame);
    EXPECT_TRUE(t.Ticking());
    EXPECT_NEAR(t.Until([&] { return t.Shown() == ClockCounter::kDoneText; }), left, 2 * kFrame);
}

TEST(ClockCounterTest, ATimerOfNoLengthIsRefusedAtLoadAndAtRunTimeIsDoneAtOnce) {
    for (float seconds : {0.0f, -2.0f}) {
        TestWorld w;
        const std::string error = LoadSceneText(w.engine, SceneText(Timer(seconds)));
        EXPECT_NE(error.find("ClockCounter: \"time\" must be above 0 seconds"), std::string::npos) << error;
    }
    // Loaded with a valid length and switched off, so the zero set below gets past the load check
    // and meets the run-time path.
    TimerRig t(Timer(3, false));
    t.w.Get<ClockCounter>("timer").time = 0;
    t.w.Get("timer").SetActive(true);
    t.w.Frames(2, kFrame);
    EXPECT_EQ(t.Shown(), ClockCounter::kDoneText);
    EXPECT_FLOAT_EQ(t.Fill(), 1.0f);
    EXPECT_EQ(t.Played("goal"), 1);
}

TEST(ClockCounterTest, TheNumberIsTheRoundedSecondsLeftAndNeverMinusZero) {
    // Halves round up, so 0.5 gives "1". Rounding -0.3 gives minus zero, which would print as
    // "-0", and -1.7 would give -2; both must show "0".
    const struct {
        float left;
        const char* shown;
    } cases[] = {{2.6f, "3"},  {2.4f, "2"},  {0.5f, "1"}, {0.2f, "0"},
                 {-0.0f, "0"}, {-0.3f, "0"}, {-1.7f, "0"}};
    for (const auto& c : cases) EXPECT_EQ(ClockCounter::SecondsText(c.left), c.shown) << c.left;
}

}  // namespace
}  // namespace mf::test
