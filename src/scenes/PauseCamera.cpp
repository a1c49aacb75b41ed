/*
 * Keeps a paused and a playing flag that are switched by calls from outside or by Update, when the
 * entry at count carries the number in pauseIndex.
 */
#include "scenes/PauseCamera.h"

namespace mf {

void PauseCamera::Describe(Schema<PauseCamera>& s) {
    s.Field("count", &PauseCamera::count)
        .Field("cutscene", &PauseCamera::cutscene)
        .Field("pauseIndex", &PauseCamera::pauseIndex)
        .Field("paused", &PauseCamera::paused)
        .Field("playing", &PauseCamera::playing)
        .Field("pausePoint", &PauseCamera::pausePoint)
        .Operation("PausePath", &PauseCamera::PausePath)
        .Operation("ResumePath", &PauseCamera::ResumePath);
}

void PauseCamera::Update() {
    if (count < 1 || static_cast<std::size_t>(count) >= pausePoint.size()) return;
    if (pausePoint[static_cast<std::size_t>(count)].pointNo == pauseIndex) PausePath();
}

void PauseCamera::PausePath() {
    paused = true;
    playing = false;
}

// Update tests again on its next run, so a resume lasts only if count or pauseIndex has changed by
// then.
void PauseCamera::ResumePath() {
    if (paused) playing = true;
    paused = false;
}

}  // namespace mf
