/*
 * Forwards to the current engine's clock, so an engine must exist before any of these calls.
 */
#include "platform/Clock.h"

#include <algorithm>

#include "platform/Engine.h"

namespace mf {

float Time::deltaTime() {
    const Clock& c = Engine::Current()->clock();
    return c.inFixedStep ? Clock::kFixedDeltaTime : c.deltaTime;
}
float Time::unscaledDeltaTime() { return Engine::Current()->clock().unscaledDeltaTime; }
double Time::time() { return Engine::Current()->clock().time; }
double Time::unscaledTime() { return Engine::Current()->clock().unscaledTime; }
uint64_t Time::frameCount() { return Engine::Current()->clock().frameCount; }
float Time::timeScale() { return Engine::Current()->clock().timeScale; }
// Negative scales become 0. The deltaTime already computed for the running frame keeps the old
// scale.
void Time::SetTimeScale(float scale) { Engine::Current()->clock().timeScale = std::max(0.0f, scale); }

}  // namespace mf
