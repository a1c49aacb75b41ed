/*
 * Plays one pull of the machine as a chain of sequences. OnLeverMove starts OnRotate once the
 * lever is down and then brings the lever back while the reels spin; OnRotate draws the item and
 * starts RotateStop, which starts OnEnd. All three reels settle by the one itemNumber, so the same
 * index must mean the same item in each rotation list. The speeds and rotatedTime are changed in
 * place and not restored.
 */
#include "minigames/SlotMachine.h"

#include <algorithm>
#include <string>

#include "audio/SoundManager.h"
#include "minigames/MinigameHelpers.h"
#include "platform/Clock.h"
#include "platform/GameObject.h"
#include "platform/Interpolation.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "tasks/Checkpoint.h"

namespace mf {

namespace {

// One reel as the spin and settle loops see it. speed points at the component's own member, so
// slowing a reel changes speed1, speed2 or speed3, while deceleration is a copy taken when the
// sequence starts. Each loop passes 0 for the rate it does not use.
struct Reel {
    GameObject* rotator;
    float* speed;
    float deceleration;
    const std::vector<Ref<GameObject>>* positions;
    float settleRate;  // fraction of the way per second while settling
};

// Turns the reel toward entry item of its rotation list; nothing when the entry is missing.
void Settle(const Reel& reel, int item, float fraction) {
    // Item 0 is drawn even when a list is empty, so this bound is what stops an empty list from
    // being indexed.
    if (!reel.rotator || item < 0 || static_cast<std::size_t>(item) >= reel.positions->size()) return;
    GameObject* stop = (*reel.positions)[static_cast<std::size_t>(item)].Get();
    if (!stop) return;
    Transform& t = reel.rotator->transform();
    // Each call covers a fraction of the angle still left, so the reel eases in: a fraction of 0.1
    // leaves 90% of the turn, then 81%. The cap at 1 keeps a long frame from going past the stop.
    t.SetRotation(Slerp(t.rotation(), stop->transform().rotation(), std::min(fraction, 1.0f)));
}

}  // namespace

void SlotMachine::Describe(Schema<SlotMachine>& s) {
    s.Field("startRotation", &SlotMachine::startRotation)
        .Field("itemNumber", &SlotMachine::itemNumber)
        .Field("rotatedTime", &SlotMachine::rotatedTime)
        .Field("gameCamera", &SlotMachine::gameCamera)
        .Field("jackpot", &SlotMachine::jackpot)
        .Field("jackpotParticle", &SlotMachine::jackpotParticle)
        .Field("wow", &SlotMachine::wow)
        .Field("bot", &SlotMachine::bot)
        .Field("lever", &SlotMachine::lever)
        .Field("resetPosition", &SlotMachine::resetPosition)
        .Field("leverPosition", &SlotMachine::leverPosition)
        .Field("rotationTime", &SlotMachine::rotationTime)
        .Field("rotator1", &SlotMachine::rotator1)
        .Field("speed1", &SlotMachine::speed1)
        .Field("decelerationSpeed1", &SlotMachine::decelerationSpeed1)
        .Field("resetrotator1", &SlotMachine::resetrotator1)
        .Field("rotator1Position", &SlotMachine::rotator1Position)
        .Field("rotator2", &SlotMachine::rotator2)
        .Field("speed2", &SlotMachine::speed2)
        .Field("decelerationSpeed2", &SlotMachine::decelerationSpeed2)
        .Field("resetrotator2", &SlotMachine::resetrotator2)
        .Field("rotator2Position", &SlotMachine::rotator2Position)
        .Field("rotator3", &SlotMachine::rotator3)
        .Field("speed3", &SlotMachine::speed3)
        .Field("decelerationSpeed3", &SlotMachine::decelerationSpeed3)
        .Field("resetrotator3", &SlotMachine::resetrotator3)
        .Field("rotator3Position", &SlotMachine::rotator3Position)
        .Operation("LeverMove", &SlotMachine::LeverMove);
}

// The drawn index has to exist in every list, so lists of 4, 3 and 6 entries give 3, and one empty
// list gives 0.
int SlotMachine::DrawableItems() const {
    std::size_t shortest = kItems;
    for (const auto* list : {&rotator1Position, &rotator2Position, &rotator3Position})
        shortest = std::min(shortest, list->size());
    return static_cast<int>(shortest);
}

void SlotMachine::Awake() {
    DistinctDraw record;
    startRotation.assign(3, 0);
    const std::array<GameObject*, 3> resets{resetrotator1.Get(), resetrotator2.Get(), resetrotator3.Get()};
    const std::array<GameObject*, 3> reels{rotator1.Get(), rotator2.Get(), rotator3.Get()};
    for (std::size_t i = 0; i < 3; ++i) {
        // One DistinctDraw serves all three reels, which is what makes their start angles differ.
        // The reel and its reset object get the same rotation.
        startRotation[i] = record.Draw(Random::Global(), 0, 360);
        const glm::quat start = QuatFromEuler({static_cast<float>(startRotation[i]), 270.0f, 0.0f});
        if (resets[i]) resets[i]->transform().SetRotation(start);
        if (reels[i]) reels[i]->transform().SetRotation(start);
    }
    if (DrawableItems() < kItems)
        LogError(DebugName() + ": a reel has " + std::to_string(DrawableItems()) + " item rotations, " +
                 std::to_string(kItems) + " expected; the reels draw from the ones there are");
}

void SlotMachine::LeverMove() {
    // The flag is set before the sequence starts and is not cleared, so a second pull cannot start
    // a second set of sequences on the same speeds.
    if (pulled_) return;
    pulled_ = true;
    StartSequence(OnLeverMove());
}

void SlotMachine::TurnLever(GameObject* toward, float dt) {
    GameObject* arm = lever.Get();
    if (!arm || !toward) return;
    Transform& t = arm->transform();
    // Eases by dt / 0.3 of the remaining turn: a 0.03 s frame covers 10%, and the 50 such frames
    // in kLeverSeconds leave about 0.5%.
    t.SetRotation(
        Slerp(t.rotation(), toward->transform().rotation(), std::min(dt / kLeverTurnSeconds, 1.0f)));
}

Sequence SlotMachine::OnLeverMove() {
    float clock = 0.0f;
    while (clock < kLeverSeconds) {
        TurnLever(leverPosition.Get(), Time::deltaTime());
        clock += Time::deltaTime();
        co_await EndOfFrame();
    }
    // The reels run in a sequence of their own, so the lever returns while they turn.
    StartSequence(OnRotate());
    clock = 0.0f;
    while (clock < kLeverSeconds) {
        TurnLever(resetPosition.Get(), Time::deltaTime());
        clock += Time::deltaTime();
        co_await EndOfFrame();
    }
}

Sequence SlotMachine::OnRotate() {
    const std::array<Reel, 3> reels{Reel{rotator1.Get(), &speed1, decelerationSpeed1, &rotator1Position, 0},
                                    Reel{rotator2.Get(), &speed2, decelerationSpeed2, &rotator2Position, 0},
                                    Reel{rotator3.Get(), &speed3, decelerationSpeed3, &rotator3Position, 0}};
    // Time ends the spin, not speed: 300 slowed by 100 per second for 2 s still leaves 100 when
    // settling takes over. rotatedTime counts on from the value it already holds, and a
    // rotationTime of 0 goes straight to the draw.
    while (rotatedTime < rotationTime) {
        const float dt = Time::deltaTime();
        for (const Reel& reel : reels)
            if (reel.rotator) reel.rotator->transform().Rotate({-*reel.speed * dt, 0.0f, 0.0f});
        for (const Reel& reel : reels) *reel.speed -= dt * reel.deceleration;
        rotatedTime += dt;
        co_await NextFrame();
    }
    // Zero items (every list empty) leaves the reels where they stopped; Awake reported it.
    itemNumber = Random::Global().Range(0, std::max(DrawableItems(), 1));
    StartSequence(RotateStop());
}

Sequence SlotMachine::RotateStop() {
    // Reel 1 settles first and reel 3 last.
    const std::array<Reel, 3> reels{Reel{rotator1.Get(), &speed1, 0, &rotator1Position, 4.0f},
                                    Reel{rotator2.Get(), &speed2, 0, &rotator2Position, 1.0f / 0.75f},
                                    Reel{rotator3.Get(), &speed3, 0, &rotator3Position, 1.0f / 1.25f}};
    // The loop ends by the clock, not on arrival. At 0.02 s a frame the reels cover 8%, 2.7% and
    // 1.6% of their remaining angle, and after 5 s the third has about 2% left.
    float clock = 0.0f;
    while (clock < kSettleSeconds) {
        const float dt = Time::deltaTime();
        for (const Reel& reel : reels) Settle(reel, itemNumber, dt * reel.settleRate);
        clock += dt;
        co_await EndOfFrame();
    }
    StartSequence(OnEnd());
}

// The burst and the cheer come 0.3 s after the caption, and the level ends 2 s later. A missing
// object skips its own effect only, so CallStayinParking is still reached.
Sequence SlotMachine::OnEnd() {
    if (Text* caption = jackpot.Get()) caption->gameObject().SetActive(true);
    co_await Wait(kParticleDelay);
    if (ParticleSystem* burst = jackpotParticle.Get()) burst->gameObject().SetActive(true);
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlayOneShot(wow, 1.0f);
    co_await Wait(kEndDelay);
    if (Camera* camera = gameCamera.Get()) camera->gameObject().SetActive(false);
    SetActiveIf(bot.Get(), true);
    CallStayinParking(DebugName());
}

}  // namespace mf
