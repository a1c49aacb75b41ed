/*
 * Polls the info-box key each frame and, on reading 0, claims it and starts a timed switch. The
 * sequence waits, then schedules on and off side by side; enableObject and disableObject are read
 * only when those calls run.
 */
#include "tasks/OnOffDelay.h"

#include <algorithm>

#include "core/GameManager.h"
#include "platform/SettingsStore.h"
#include "tasks/EnableDisable.h"

namespace mf {

void OnOffDelay::Describe(Schema<OnOffDelay>& s) {
    s.Field("waitTime", &OnOffDelay::waitTime)
        .Field("enableObject", &OnOffDelay::enableObject)
        .Field("onObjects", &OnOffDelay::onObjects)
        .Field("onTime", &OnOffDelay::onTime)
        .Field("disableObject", &OnOffDelay::disableObject)
        .Field("offObjects", &OnOffDelay::offObjects)
        .Field("offTime", &OnOffDelay::offTime)
        .Operation("on", &OnOffDelay::on)
        .Operation("off", &OnOffDelay::off);
}

void OnOffDelay::on() {
    if (enableObject) switches::SetAllActive(onObjects, true);
}

void OnOffDelay::off() {
    if (disableObject) switches::SetAllActive(offObjects, false);
}

void OnOffDelay::Update() {
    if (Store::GetInt(GameManager::kInfoBoxKey, 0) != 0) return;
    Store::SetInt(GameManager::kInfoBoxKey, 1);
    StartSequence(EnableDisable());
}

Sequence OnOffDelay::EnableDisable() {
    // A negative time in the level data counts as none rather than as a call in the past.
    co_await Wait(std::max(0.0f, waitTime));
    // Both delays count from the same moment: with waitTime 2, onTime 1 and offTime 3, the lists
    // switch 3 and 5 seconds after the claim.
    Invoke("on", std::max(0.0f, onTime));
    Invoke("off", std::max(0.0f, offTime));
}

}  // namespace mf
