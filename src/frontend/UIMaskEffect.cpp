/*
 * Moves a masked rectangle between two end points, which are worked out from the axis each time
 * the component comes on. Every play starts an endless sequence and keeps its id, so that
 * stopping, or switching the component off, ends all of them. The axis is read from scene data as
 * a name or a number and written back by name where it has one.
 */
#include "frontend/UIMaskEffect.h"

#include <array>

#include "platform/Clock.h"
#include "platform/Interpolation.h"
#include "platform/Log.h"

namespace mf {
namespace {

constexpr std::array<const char*, 3> kAxisNames = {"X", "Y", "Z"};

}  // namespace

// Names must match exactly: "Y" gives 1, "y" fails. A number outside 0 to 2 is accepted and kept.
bool FieldCodec<AvailableAxis>::Read(const Json& j, AvailableAxis& v, ReadContext& ctx) {
    if (j.is_string()) {
        const std::string& name = j.get_ref<const std::string&>();
        for (std::size_t i = 0; i < kAxisNames.size(); ++i)
            if (name == kAxisNames[i]) {
                v = static_cast<AvailableAxis>(i);
                return true;
            }
        return ctx.Fail("unknown axis \"" + name + "\" (X, Y or Z)");
    }
    int number = 0;
    if (!FieldCodec<int>::Read(j, number, ctx)) return false;
    v = static_cast<AvailableAxis>(number);
    return true;
}

// A value without a name goes out as its number, so reading it back gives the same value.
Json FieldCodec<AvailableAxis>::Write(AvailableAxis v, WriteContext&) {
    const int number = static_cast<int>(v);
    if (number >= 0 && number < static_cast<int>(kAxisNames.size()))
        return kAxisNames[static_cast<std::size_t>(number)];
    return number;
}

void UIMaskEffect::Describe(Schema<UIMaskEffect>& s) {
    s.Field("playOnEnable", &UIMaskEffect::playOnEnable)
        .Field("maskedSprite", &UIMaskEffect::maskedSprite)
        .Required(&UIMaskEffect::maskedSprite)
        .Field("Axis", &UIMaskEffect::Axis)
        .Field("positionDelta", &UIMaskEffect::positionDelta)
        .Field("speed", &UIMaskEffect::speed)
        .Field("loopTime", &UIMaskEffect::loopTime)
        .Field("startPosition", &UIMaskEffect::startPosition)
        .Field("endPosition", &UIMaskEffect::endPosition)
        .Operation("PlayEffect", &UIMaskEffect::PlayEffect)
        .Operation("StopEffect", &UIMaskEffect::StopEffect);
}

// The ends are set before play starts, since the sweep reads them. With X and a delta of 300 it
// runs from 300 to -300; ends loaded from the scene survive only if Axis matches no case.
void UIMaskEffect::OnEnable() {
    switch (Axis) {
        case AvailableAxis::X:
            startPosition = {positionDelta, 0.0f, 0.0f};
            endPosition = {-positionDelta, 0.0f, 0.0f};
            break;
        case AvailableAxis::Y:
            startPosition = {0.0f, positionDelta, 0.0f};
            endPosition = {0.0f, -positionDelta, 0.0f};
            break;
        case AvailableAxis::Z:
            startPosition = {0.0f, 0.0f, positionDelta};
            endPosition = {0.0f, 0.0f, -positionDelta};
            break;
    }
    if (playOnEnable) PlayEffect();
}

void UIMaskEffect::OnDisable() { StopEffect(); }

void UIMaskEffect::PlayEffect() {
    if (!isActiveAndEnabled()) {
        LogWarning("UIMaskEffect on \"" + gameObject().name + "\": switched off; the sweep does not start");
        return;
    }
    // A call during a running sweep adds another on the same rectangle, hence a list of ids. A
    // zero id is not kept.
    if (SequenceId id = StartSequence(Effect())) sweeps_.push_back(id);
}

void UIMaskEffect::StopEffect() {
    for (SequenceId id : sweeps_) StopSequence(id);
    sweeps_.clear();
}

// A missing rectangle counts as the origin.
glm::vec3 UIMaskEffect::LocalPosition() const {
    const RectTransform* rect = maskedSprite.Get();
    return rect ? glm::vec3(rect->anchoredPosition, 0.0f) : glm::vec3(0.0f);
}

void UIMaskEffect::MoveToward(const glm::vec3& target, float step) {
    RectTransform* rect = maskedSprite.Get();
    if (!rect) return;
    const glm::vec3 next = MoveTowards(LocalPosition(), target, step);
    rect->anchoredPosition = {next.x, next.y};
}

Sequence UIMaskEffect::Effect() {
    for (;;) {
        // Out to the start for one loop time, then back to the end for another.
        for (const glm::vec3* target : {&startPosition, &endPosition}) {
            // By default 3 seconds at 200 units per second cover 600 units, just the way from 300
            // to -300. A shorter loop time turns the picture round before it reaches the end.
            float timer = 0.0f;
            while (timer < loopTime) {
                const float dt = Time::unscaledDeltaTime();
                timer += dt;
                MoveToward(*target, dt * speed);
                co_await NextFrame();
            }
        }
        // With a loop time of zero or less the inner loops never wait, and without this line the
        // endless loop would never give the frame back.
        co_await NextFrame();
    }
}

}  // namespace mf
