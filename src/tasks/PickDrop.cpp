/*
 * Adds five close-up effects to the item checkpoint. The base class's OnPick calls StartEffect
 * when neither a pick nor a put-down is chosen, and the first flag found set starts its sequence.
 * Each sequence times its own animation, particles and glides and ends in SequenceEnd, which
 * applies the lists and sends the camera back. Glides share the base's elapsedTime, so it is
 * zeroed before a further glide in the same sequence.
 */
#include "tasks/PickDrop.h"

#include "audio/SoundManager.h"
#include "audio/TaskSounds.h"
#include "game/SetActive.h"
#include "platform/animation/Animator.h"

namespace mf {

namespace {
Animator* AnimatorOf(const Ref<GameObject>& object) {
    GameObject* o = object.Get();
    return o ? o->GetComponent<Animator>() : nullptr;
}
}  // namespace

void PickDrop::Describe(Schema<PickDrop>& s) {
    s.Base<ItemCheckpoint>()
        .Field("book", &PickDrop::book)
        .Field("liquid", &PickDrop::liquid)
        .Field("Liquid", &PickDrop::Liquid)
        .Field("liquidMesh", &PickDrop::liquidMesh)
        .Field("liquidWait", &PickDrop::liquidWait)
        .Field("tire", &PickDrop::tire)
        .Field("air", &PickDrop::air)
        .Field("dust", &PickDrop::dust)
        .Field("tireWait", &PickDrop::tireWait)
        .Field("tireObject", &PickDrop::tireObject)
        .Field("tireDestination", &PickDrop::tireDestination)
        .Field("airLeak", &PickDrop::airLeak)
        .Field("salt", &PickDrop::salt)
        .Field("Salt", &PickDrop::Salt)
        .Field("saltWait", &PickDrop::saltWait)
        .Field("medicine", &PickDrop::medicine)
        .Field("tablet", &PickDrop::tablet)
        .Field("tabletWait", &PickDrop::tabletWait)
        .Field("lizard", &PickDrop::lizard)
        .Field("lizardObject", &PickDrop::lizardObject)
        .Field("lizardWait", &PickDrop::lizardWait)
        .Field("lizardPositionDrop", &PickDrop::lizardPositionDrop)
        .Field("lizardAnimation", &PickDrop::lizardAnimation)
        .Field("bookObject", &PickDrop::bookObject)
        .Field("bookPositionDrop", &PickDrop::bookPositionDrop)
        .Field("bookWait", &PickDrop::bookWait);
}

bool PickDrop::StartEffect() {
    // One effect at most runs, in this fixed order: with liquid and salt both set, only the pour
    // happens.
    if (liquid) {
        if (Animator* animator = AnimatorOf(book)) animator->SetEnabled(true);
        StartSequence(OnLiquid());
    } else if (tire) {
        StartSequence(OnTire());
    } else if (salt) {
        StartSequence(OnSalt());
    } else if (medicine) {
        StartSequence(OnMedicine());
    } else if (lizard) {
        StartSequence(OnLizard());
    } else {
        return false;
    }
    return true;
}

Sequence PickDrop::OnLiquid() {
    if (!actionAnimation.empty()) PlayActionAnimation(actionAnimation);
    // A held pour: the item (a carton with its stream at the spout) comes into the hand, the
    // player holding it out as a watering can while it pours, and goes back to its place after,
    // in the same time as a pour from the table.
    const bool held = item.Get() && itemPositionPick.Get();
    // held was decided once above, so the "watering" bool is switched off again even if the item
    // disappears during the pour.
    if (held) {
        SetPlayerBool("watering", true);
        co_await PutInto(item, itemPositionPick, liquidWait);
    } else {
        co_await Wait(liquidWait);
    }
    PlayTaskSound(TaskSound::Pour);
    SetActive(Liquid, true);
    co_await Wait(1.0f);
    SetActive(Liquid, false);
    SetActive(liquidMesh, true);
    if (held) SetPlayerBool("watering", false);
    if (held && itemPositionDrop.Get()) {
        // The glide into the hand has used up elapsedTime. Left as it was, a liquidWait of 0.5 or
        // more would skip the next glide's loop and the item would jump to its place.
        elapsedTime = 0.0f;
        co_await PutInto(item, itemPositionDrop, kPutBackSeconds);
    } else {
        co_await Wait(kPutBackSeconds);
    }
    // Poured into a book that closes over it; without a book the liquid stays to be seen.
    if (Animator* animator = AnimatorOf(book)) {
        animator->SetBool("close", true);
        co_await Wait(0.2f);
        SetActive(liquidMesh, false);
    }
    SequenceEnd(false);
}

Sequence PickDrop::OnTire() {
    if (!actionAnimation.empty()) PlayActionAnimation(actionAnimation);
    co_await Wait(tireWait);
    SetActive(air, true);
    SetActive(dust, true);
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlayLoop(airLeak, 1.0f);
    // ItemMove is called directly rather than through PutInto, so the tyre part keeps its parent.
    co_await ItemMove(tireObject, tireDestination, kTireGlideSeconds);
    co_await Wait(1.0f);
    SetActive(air, false);
    SetActive(dust, false);
    // The hiss is a loop, so it is ended here, after the glide and the second that follows it.
    StopLoopSound();
    SequenceEnd(false);
}

Sequence PickDrop::OnSalt() {
    SetPlayerBool("grab", true);
    co_await Wait(1.0f);
    SetActive(Salt, true);
    co_await Wait(saltWait);
    SetActive(Salt, false);
    SetPlayerBool("grab", false);
    co_await Wait(0.5f);
    SequenceEnd(false);
}

Sequence PickDrop::OnMedicine() {
    SetPlayerBool("grab", true);
    co_await Wait(1.0f);
    // Each tablet is hidden before the next appears: three at 0.5 seconds take 1.5 seconds, and an
    // empty list goes straight on. The loop holds its place in the list across the waits, so the
    // list must not change meanwhile.
    for (const Ref<GameObject>& one : tablet) {
        SetActive(one, true);
        co_await Wait(tabletWait);
        SetActive(one, false);
    }
    SetPlayerBool("grab", false);
    co_await Wait(0.5f);
    SequenceEnd(false);
}

// The three stages share animWait as their lead-in, while each glide has its own time. A missing
// object skips only its own glide, and the next stage still follows.
Sequence PickDrop::OnLizard() {
    PlayActionAnimation(actionAnimation);
    co_await Wait(animWait);
    co_await PutInto(item, itemPositionPick, itemWait);
    co_await Wait(0.5f);
    // Zeroed so that the lizard's glide gets its full lizardWait.
    elapsedTime = 0.0f;
    PlayActionAnimation(lizardAnimation);
    co_await Wait(animWait);
    co_await PutInto(lizardObject, lizardPositionDrop, lizardWait);
    co_await Wait(0.5f);
    elapsedTime = 0.0f;
    PlayActionAnimation(actionAnimation);
    co_await Wait(animWait);
    co_await PutInto(bookObject, bookPositionDrop, bookWait);
    SequenceEnd(true);
}

}  // namespace mf
