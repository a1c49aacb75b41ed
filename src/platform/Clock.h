#pragma once
// The game clock. Scaled time drives physics, animation, waits and delayed calls; at a time
// scale of 0 they all stand still while unscaled time goes on.
#include <cstdint>

namespace mf {

struct Clock {
    static constexpr float kFixedDeltaTime = 0.02f;
    // A stall longer than this is cut short so that bodies cannot tunnel through walls.
    static constexpr float kMaxDeltaTime = 0.333f;

    float timeScale = 1.0f;
    float deltaTime = 0.0f;          // scaled frame time
    float unscaledDeltaTime = 0.0f;  // frame time ignoring the time scale
    double time = 0.0;               // scaled seconds since the engine started
    double unscaledTime = 0.0;
    double fixedTime = 0.0;  // scaled time of the last fixed step
    uint64_t frameCount = 0;
    bool inFixedStep = false;  // while FixedUpdate runs, deltaTime reads the fixed step
    double fixedAccumulator = 0.0;
};

class Engine;

// Game code reads the clock of the running engine through these.
struct Time {
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime() { return Clock::kFixedDeltaTime; }
    static double time();
    static double unscaledTime();
    static uint64_t frameCount();
    static float timeScale();
    static void SetTimeScale(float scale);
};

}  // namespace mf
