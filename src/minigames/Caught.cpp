#include "minigames/Caught.h"

#include "minigames/CheatTarget.h"
#include "minigames/Cheating.h"
#include "platform/GameObject.h"
#include "platform/animation/Animator.h"

namespace mf {

void Caught::Describe(Schema<Caught>& s) {
    s.Field("playerObject", &Caught::playerObject)
        .Field("cheating", &Caught::cheating)
        .Field("target", &Caught::target);
}

void Caught::OnTriggerEnter(GameObject& other) {
    if (!other.CompareTag("Player")) return;
    playerObject = other;
    Cheating* game = cheating.Get();
    // Before the task starts and after its hand-over a watcher sees nothing to catch.
    if (!game || !game->Running() || !game->cheat) return;
    StartSequence(OnCaught());
}

Sequence Caught::OnCaught() {
    if (Cheating* game = cheating.Get()) {
        game->pressed = false;
        if (Animator* animator = game->PlayerAnimator()) animator->SetBool("idle", true);
    }
    co_await NextFrame();
    Cheating* game = cheating.Get();
    if (!game || !game->Running()) co_return;
    if (CheatTarget* point = target.Get()) point->StopFiller();
    game->SitBack();
    game->ShowPanel(true);
    // Caught on the seat, the player is already home: no new seat entry will bring the button back.
    const bool seated = game->Seated();
    game->ShowButton(seated);
    game->ShowStatus(false);
    if (seated) {
        game->ShowText(true);
        game->StopWalker();
        if (Animator* animator = game->PlayerAnimator()) animator->SetBool("idle", false);
    }
}

}  // namespace mf
