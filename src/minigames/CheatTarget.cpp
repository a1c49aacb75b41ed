/*
 * Runs the two places the cheating player moves between, with the flags "target" and "player"
 * choosing the role. Entering the target pins the player and types the statement; entering the
 * seat pins the player and either offers the button again or ends the task. The points talk to
 * each other through flags on the shared Cheating object: the typing sets endCheating, Update
 * turns that into the success step, and the next seat entry reads it to hand over.
 */
#include "minigames/CheatTarget.h"

#include "audio/SoundManager.h"
#include "minigames/Cheating.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/navigation/NavMeshAgent.h"

namespace mf {

namespace {

// The length of the UTF-8 character that starts with this byte.
std::size_t CharacterLength(unsigned char lead) {
    // The lead byte of "é" is 0xC3, between 0xC0 and 0xE0, so it counts 2 bytes. A stray
    // continuation byte counts 1, which keeps the typing loop moving forward.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

void CheatTarget::Describe(Schema<CheatTarget>& s) {
    s.Field("playerObject", &CheatTarget::playerObject)
        .Field("player", &CheatTarget::player)
        .Field("target", &CheatTarget::target)
        .Field("cheating", &CheatTarget::cheating)
        .Field("doneAnimation", &CheatTarget::doneAnimation)
        .Operation("StartFiller", &CheatTarget::StartFiller)
        .Operation("StopFiller", &CheatTarget::StopFiller);
}

void CheatTarget::Pin(GameObject& body) {
    Transform& t = body.transform();
    NavMeshAgent* agent = body.GetComponent<NavMeshAgent>();
    // An enabled agent is warped as well as the transform, so that its own position agrees with
    // where the body is put.
    if (agent && agent->enabled()) agent->Warp(transform().position());
    t.SetPosition(transform().position());
    t.SetRotation(transform().rotation());
}

void CheatTarget::OnTriggerEnter(GameObject& other) {
    if (!other.CompareTag("Player")) return;
    playerObject = other;
    Cheating* game = cheating.Get();
    if (!game || !game->Running()) return;
    Pin(other);
    Animator* animator = game->PlayerAnimator();
    if (target) {
        // This flag opens the rest of Update; while it is false, Update wipes the statement each
        // frame.
        game->cheating = true;
        if (animator) {
            animator->SetBool("idle", true);
            // Arrived: the player stands and reads over the shoulder instead of walking on the spot.
            animator->SetBool("walk", false);
        }
        game->ShowStatus(true);
        StartFiller();
    }
    if (player) {
        game->StopWalker();
        game->SetSeated(true);
        if (animator) {
            animator->SetBool("stand", false);
            animator->SetBool("walk", false);
        }
        // Set when the statement was typed to its end with the button held, so this entry is the
        // return after a success. Both points go off before the hand-over, and the return keeps
        // the button from being shown again.
        if (game->endCheating) {
            if (GameObject* seat = game->playerTarger.Get()) seat->SetActive(false);
            if (GameObject* point = game->cheatTarget.Get()) point->SetActive(false);
            game->OnNextParticle();
            return;
        }
        game->ShowButton(true);
        game->ShowText(true);
    }
}

void CheatTarget::OnTriggerStay(GameObject& other) {
    if (!player || !other.CompareTag("Player")) return;
    playerObject = other;
    Cheating* game = cheating.Get();
    if (!game || !game->Running()) return;
    // Holds the body on the seat for as long as it stays in the volume. Cheating::OnCheating
    // switches the seat's box collider off, which is what lets the player leave.
    Pin(other);
    if (Animator* animator = game->PlayerAnimator()) {
        animator->SetBool("stand", false);
        animator->SetBool("walk", false);
    }
}

void CheatTarget::OnTriggerExit(GameObject& other) {
    if (!other.CompareTag("Player")) return;
    playerObject = other;
    Cheating* game = cheating.Get();
    if (!target || !game || !game->Running()) return;
    if (!game->endCheating) StopFiller();
    game->cheating = false;
    if (Animator* animator = game->PlayerAnimator()) animator->SetBool("idle", false);
    game->ShowPanel(true);
    // The button stays hidden on the way back; the seat's entry shows it again.
    game->ShowButton(false);
    game->ShowText(false);
    game->ShowStatus(false);
    game->ClearStatement();
}

void CheatTarget::StartFiller() {
    // TextFiller appends to the label, so an earlier run has to stop and the label has to be
    // empty, or two texts would mix.
    StopFiller();
    if (Cheating* game = cheating.Get()) game->ClearStatement();
    typing_ = true;
    filler_ = StartSequence(TextFiller());
}

void CheatTarget::StopFiller() {
    if (typing_) StopSequence(filler_);
    typing_ = false;
}

Sequence CheatTarget::TextFiller() {
    Cheating* game = cheating.Get();
    if (!game) co_return;
    // Works on a copy, so a change to the field during the waits cannot shift the index. One
    // character goes out per 0.04 s: 50 characters take about 2 s.
    const std::string statement = game->cheatStatement;
    for (std::size_t i = 0; i < statement.size();) {
        const std::size_t n = CharacterLength(static_cast<unsigned char>(statement[i]));
        if (Cheating* g = cheating.Get())
            if (Text* label = g->cheatFillingText.Get()) label->text += statement.substr(i, n);
        i += n;
        co_await Wait(kLetterSeconds);
    }
    typing_ = false;
    // Success depends on the button at this moment: released before the last wait ends, pressed is
    // false and the cheat does not count.
    if (Cheating* g = cheating.Get()) g->endCheating = g->pressed;
}

void CheatTarget::Update() {
    Cheating* game = cheating.Get();
    if (!game || !game->Running()) return;
    if (!game->cheating) {
        game->ClearStatement();
        return;
    }
    if (!game->endCheating) {
        game->ShowStatus(true);
        return;
    }
    // Lowered first so that the success step runs once: the next Update leaves through the branch
    // above. endCheating stays true for the seat's entry to find.
    game->cheating = false;
    game->ShowButton(false);
    game->ShowText(false);
    game->ShowStatus(false);
    game->ClearStatement();
    if (Animator* animator = game->PlayerAnimator(); animator && !doneAnimation.empty())
        animator->Play(doneAnimation);
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlayOneShot(game->trueSound, 1.0f);
    game->Invoke(&Cheating::SitBack, Cheating::kSuccessPause);
}

}  // namespace mf
