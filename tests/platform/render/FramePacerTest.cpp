#include "platform/render/FramePacer.h"

#include <gtest/gtest.h>

namespace mf {
namespace {

using std::chrono::milliseconds;

TEST(FramePacer, SpacesFramesOnePeriodApartAndStartsANewBeatWhenFarBehind) {
    FramePacer pacer;
    pacer.SetRate(50);  // 20 ms frames
    const FramePacer::Clock::time_point start{milliseconds(1000)};
    struct Step {
        int shownAtMs;  // when a frame was shown, from the start
        int waitMs;     // how long the pacer says to sleep before the next
    } steps[] = {
        {0, 20},             // the first frame starts the beat: frames due at 20, 40, 60, …
        {25, 15},            // the frame due at 20 took 5 ms
        {45, 15},  {85, 0},  // the one due at 60 took 25 ms: the next starts at once…
        {90, 10},            // …and the beat holds (100)
        {300, 0},            // far behind: no burst of short frames…
        {305, 15},           // …but a new beat from there (320)
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.shownAtMs);
        const auto wait = pacer.Delay(start + milliseconds(s.shownAtMs));
        EXPECT_EQ(std::chrono::duration_cast<milliseconds>(wait).count(), s.waitMs);
    }
}

TEST(FramePacer, ARateOfZeroWaitsNeverAndTheSettingsCapWinsOverTheDisplay) {
    FramePacer pacer;
    EXPECT_EQ(pacer.Delay(FramePacer::Clock::now()).count(), 0);
    struct Case {
        int cap, display, rate;
    } cases[] = {{0, 144, 144}, {0, 0, 60}, {30, 144, 30}, {120, 60, 120}};
    for (const Case& c : cases)
        EXPECT_EQ(FramePacer::RateFor(c.cap, c.display), c.rate) << c.cap << " " << c.display;
}

}  // namespace
}  // namespace mf
