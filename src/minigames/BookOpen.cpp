/*
 * Start opens the book at once and launches a timed sequence that switches the ink objects on one
 * after another. References are read again after a wait, so an object that vanishes meanwhile is
 * skipped.
 */
#include "minigames/BookOpen.h"

#include "platform/animation/Animator.h"
#include "tasks/EnableDisable.h"

namespace mf {
namespace {

void Show(const Ref<GameObject>& object, bool on) {
    if (GameObject* o = object.Get()) o->SetActive(on);
}

}  // namespace

void BookOpen::Describe(Schema<BookOpen>& s) {
    s.Field("book", &BookOpen::book)
        .Field("ink", &BookOpen::ink)
        .Field("inkMesh", &BookOpen::inkMesh)
        .Field("playerInkMesh", &BookOpen::playerInkMesh)
        .Operation("OnOpenBook", &BookOpen::OnOpenBook);
}

void BookOpen::Start() {
    OnOpenBook();
    StartSequence(OnBookOpened());
}

void BookOpen::OnOpenBook() {
    GameObject* target = book.Get();
    if (!target) return;
    if (auto* animator = target->GetComponent<Animator>()) {
        animator->SetEnabled(true);
        animator->SetBool("close", false);
    }
}

Sequence BookOpen::OnBookOpened() {
    // Without the particle system the whole effect is dropped, page stain and player stains
    // included. Otherwise, from the start: stain at 0.2 s, splash at 1.0 s, player stains at 1.1
    // s, splash off at 1.8 s.
    if (!ink) co_return;
    co_await Wait(kInkStainDelay);
    Show(inkMesh, true);
    co_await Wait(kSplashDelay);
    if (ParticleSystem* splash = ink.Get()) splash->gameObject().SetActive(true);
    co_await Wait(kPlayerInkDelay);
    switches::SetAllActive(playerInkMesh, true);
    co_await Wait(kSplashSeconds);
    if (ParticleSystem* splash = ink.Get()) splash->gameObject().SetActive(false);
}

}  // namespace mf
