#include "frontend/Splash.h"

#include <algorithm>
#include <cmath>

#include "platform/Clock.h"
#include "platform/SceneManager.h"

namespace mf {

void Splash::Describe(Schema<Splash>& s) {
    s.Field("loadingFiller", &Splash::loadingFiller)
        .Field("SceneTime", &Splash::SceneTime)
        .Field("sceneToLoad", &Splash::sceneToLoad);
}

void Splash::Start() { StartSequence(Fill()); }

Sequence Splash::Fill() {
    Time::SetTimeScale(1.0f);
    if (Image* bar = loadingFiller.Get()) bar->fillAmount = 0.0f;
    // A pace of zero or less (or not a number) would never fill: such a bar fills at once.
    const float frames = std::min(SceneTime * kFramesPerSceneTime, kMaxFrames);
    fillingAmount = frames >= 1.0f ? 1.0f / frames : 1.0f;
    // Counting whole frames instead of summing floats: the sum can stop a hair short of 1 and
    // take an extra frame, or sit at 1 for two frames and load the next scene twice.
    const int steps = frames >= 1.0f ? static_cast<int>(std::lround(frames)) : 1;
    for (int step = 1; step <= steps; ++step) {
        co_await NextFrame();
        const float fill = step == steps ? 1.0f : std::min(1.0f, static_cast<float>(step) * fillingAmount);
        if (Image* bar = loadingFiller.Get()) bar->fillAmount = fill;
    }
    Scenes::Load(sceneToLoad);
}

}  // namespace mf
