/*
 * Runs the two can-carrying variants of an item checkpoint, picking the can up and pouring from
 * it, and leaves every other case to the base class. The effect starts a sequence and reports
 * whether it did; the later hooks then decide which controls the player gets back. A separate
 * component handles the plant, starting its growth animation and swapping the flower's material
 * after a delay.
 */
#include "tasks/Watering.h"

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "platform/animation/Animator.h"

namespace mf {

void Watering::Describe(Schema<Watering>& s) {
    s.Base<ItemCheckpoint>()
        .Field("pickCan", &Watering::pickCan)
        .Field("watering", &Watering::watering)
        .Field("water", &Watering::water)
        .Field("waterSound", &Watering::waterSound);
}

// A watering checkpoint shows the can in hand before the choice is made; a pick-up checkpoint
// raises the same flag only once its effect starts.
void Watering::BeforeChoice() {
    if (watering) SetPlayerBool("pickcan", true);
}

// pickCan wins if both flags are set. False means that no sequence was started here.
bool Watering::StartEffect() {
    if (pickCan) {
        SetPlayerBool("pickcan", true);
        StartSequence(OnItemPick());
    } else if (watering) {
        StartSequence(waterplants());
    } else {
        return false;
    }
    return true;
}

Sequence Watering::waterplants() {
    // The carrying flag is lowered for the pour and raised again afterwards, so the player goes on
    // holding the can.
    SetPlayerBool("pickcan", false);
    SetPlayerBool("watering", true);
    ParticleSystem* stream = water.Get();
    if (stream) stream->gameObject().SetActive(true);
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlayLoop(waterSound, 1.0f);
    co_await Wait(kPourSeconds);
    // The reference is read again because the stream may have been destroyed during the wait,
    // which would leave the earlier pointer dangling.
    if ((stream = water.Get())) stream->gameObject().SetActive(false);
    StopLoopSound();
    SetPlayerBool("watering", false);
    SetPlayerBool("pickcan", true);
    // Comes last, once the stream, the sound and the player's flags are back in their carrying
    // state.
    SequenceEnd(true);
}

void Watering::WalkWithCan() const {
    GameManager* manager = GameManager::Instance.Get();
    if (!manager) return;
    if (GameObject* joystick = manager->joystick.Get()) joystick->SetActive(true);
    if (GameObject* sprint = manager->sprint.Get()) sprint->SetActive(false);
}

void Watering::ControlsAfterLists() {
    if (Carrying())
        WalkWithCan();
    else
        ItemCheckpoint::ControlsAfterLists();
}

void Watering::OnNextCheckPoint() {
    // Tested before Carrying(), so a checkpoint that keeps the controls off does not get the
    // joystick back through WalkWithCan().
    if (playerControlsOff) {
        OnNextParticle();
        return;
    }
    if (Carrying()) {
        WalkWithCan();
        OnNextParticle();
        return;
    }
    ItemCheckpoint::OnNextCheckPoint();
}

void Plants::Describe(Schema<Plants>& s) {
    s.Field("plantBase", &Plants::plantBase)
        .Field("plant", &Plants::plant)
        .Field("freshFlower", &Plants::freshFlower);
}

void Plants::Start() {
    if (GameObject* base = plantBase.Get())
        if (auto* animator = base->GetComponent<Animator>()) animator->SetEnabled(true);
    StartSequence(FlowerChange());
}

// The material changes kBloomDelay after Start; a missing flower or renderer just leaves the look
// unchanged.
Sequence Plants::FlowerChange() {
    co_await Wait(kBloomDelay);
    if (GameObject* flower = plant.Get())
        if (auto* renderer = flower->GetComponent<MeshRenderer>()) renderer->SetMaterial(freshFlower);
}

}  // namespace mf
