#pragma once
// Holds a windowed game to a frame rate when the display's vertical sync does not (a driver that
// ignores it, a window on a 144 Hz screen with a 60 cap): after each frame it says how long to
// sleep so that frames start one period apart. A frame that ran late is followed at once and the
// beat holds; one that ran more than a period late starts a new beat instead of a burst of short
// frames. With vsync holding, the swap has already waited and the sleep is zero.
#include <chrono>

namespace mf {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // Frames a second; 0 or less paces nothing.
    void SetRate(int framesPerSecond);
    int rate() const { return rate_; }

    // Called once a frame is shown, with the time now: how long to wait before the next one.
    Clock::duration Delay(Clock::time_point now);

    // The rate for a cap chosen in the settings: the cap itself, or for 0 the display's refresh
    // rate (60 when the display does not say).
    static int RateFor(int settingsCap, int displayRefresh);

private:
    int rate_ = 0;
    Clock::duration period_{};
    Clock::time_point next_{};
};

}  // namespace mf
