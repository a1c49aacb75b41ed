#include "platform/render/FramePacer.h"

namespace mf {

void FramePacer::SetRate(int framesPerSecond) {
    if (framesPerSecond == rate_) return;
    rate_ = framesPerSecond > 0 ? framesPerSecond : 0;
    period_ = rate_ > 0
                  ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate_))
                  : Clock::duration{};
    next_ = {};
}

FramePacer::Clock::duration FramePacer::Delay(Clock::time_point now) {
    if (rate_ <= 0) return Clock::duration::zero();
    if (next_ == Clock::time_point{}) next_ = now;
    next_ += period_;  // when the next frame is due on the beat
    // More than a period behind: that beat is lost, the schedule starts again from now.
    if (next_ < now - period_) next_ = now;
    return next_ > now ? next_ - now : Clock::duration::zero();
}

int FramePacer::RateFor(int settingsCap, int displayRefresh) {
    if (settingsCap > 0) return settingsCap;
    return displayRefresh > 0 ? displayRefresh : 60;
}

}  // namespace mf
