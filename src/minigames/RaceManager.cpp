/*
 * Runs the countdown as one sequence, then starts both racers in the same step, reaching each
 * through the RaceWinFall component on its volume.
 */
#include "minigames/RaceManager.h"

#include "minigames/Cast.h"
#include "minigames/RaceWinFall.h"
#include "platform/navigation/NavMeshAgent.h"

namespace mf {

void RaceManager::Describe(Schema<RaceManager>& s) {
    s.Field("win", &RaceManager::win)
        .Field("fall", &RaceManager::fall)
        .Field("raceAction", &RaceManager::raceAction);
}

void RaceManager::Start() { StartSequence(GetReady()); }

Sequence RaceManager::GetReady() {
    cast::SetActive(raceAction.Get(), true);
    // "GO!!" is held like the numbers, so the racers start after 4 x 1.0 = 4 seconds.
    for (const char* text : kCount) {
        if (Text* caption = raceAction.Get()) caption->text = text;
        co_await Wait(kCountStep);
    }
    cast::SetActive(raceAction.Get(), false);
    SetOff(win.Get());
    SetOff(fall.Get());
}

// A missing volume, course or racer ends only this call, so the other racer still starts.
void RaceManager::SetOff(GameObject* volume) {
    auto* course = volume ? volume->GetComponent<RaceWinFall>() : nullptr;
    GameObject* racer = course ? course->player.Get() : nullptr;
    if (!racer) return;
    cast::SetBool(racer, "walk", true);
    if (auto* agent = racer->GetComponent<NavMeshAgent>()) agent->SetEnabled(true);
    SetRacerWalking(*racer, true);
}

}  // namespace mf
