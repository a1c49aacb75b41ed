#include "minigames/RaceWinFall.h"

#include "minigames/Cast.h"

namespace mf {

void RaceWinFall::Describe(Schema<RaceWinFall>& s) {
    s.Field("win", &RaceWinFall::win)
        .Field("fall", &RaceWinFall::fall)
        .Field("player", &RaceWinFall::player)
        .Operation("OnWin", &RaceWinFall::OnWin)
        .Operation("OnFall", &RaceWinFall::OnFall);
}

void RaceWinFall::OnTriggerEnter(GameObject& other) {
    if (!other.CompareTag(kRacerTag)) return;
    if (win)
        OnWin();
    else if (fall)
        OnFall();
}

void RaceWinFall::OnWin() {
    GameObject* racer = player.Get();
    if (!racer) return;
    cast::SetBool(racer, "runend", true);
    SetRacerWalking(*racer, false);
    cast::SetBool(racer, "win", true);
}

void RaceWinFall::OnFall() { cast::SetBool(player.Get(), "fall", true); }

void SetRacerWalking(GameObject& racer, bool on) {
    // The walking characters' component is looked up by its scene name: the race needs no more of it.
    for (auto& component : racer.Components())
        if (component->Type().name == "AI_Bot") component->SetEnabled(on);
}

}  // namespace mf
