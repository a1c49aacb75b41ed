/*
 * Copies the position, rotation or both from a list of pose objects to the objects at the same
 * index in a second list. This happens at start when no trigger box is present, otherwise on each
 * entry of a matching character. An entry also raises a flag for others to read and can begin two
 * kinds of timed work: a fixed pouring sequence, and separate delayed switching of the two item
 * lists.
 */
#include "tasks/PositionFixer.h"

#include "platform/animation/Animator.h"
#include "platform/physics/Colliders.h"
#include "tasks/EnableDisable.h"

namespace mf {

// The characters' controller names its pouring state "watering".
constexpr const char* kWaterParameter = "watering";

void PositionFixer::Describe(Schema<PositionFixer>& s) {
    // OnTriggerEnter passes the strings "Enable" and "Disable" to Invoke, so keep them spelled the
    // same as the operation names registered here.
    s.Field("player", &PositionFixer::player)
        .Field("Position", &PositionFixer::Position)
        .Field("positionset", &PositionFixer::positionset)
        .Field("rotationset", &PositionFixer::rotationset)
        .Field("water", &PositionFixer::water)
        .Field("reach", &PositionFixer::reach)
        .Field("reachCamera", &PositionFixer::reachCamera)
        .Field("enable", &PositionFixer::enable)
        .Field("onItems", &PositionFixer::onItems)
        .Field("enableWait", &PositionFixer::enableWait)
        .Field("disable", &PositionFixer::disable)
        .Field("offItems", &PositionFixer::offItems)
        .Field("disableWait", &PositionFixer::disableWait)
        .Operation("Enable", &PositionFixer::Enable)
        .Operation("Disable", &PositionFixer::Disable);
}

void PositionFixer::Start() {
    auto* box = gameObject().GetComponent<BoxCollider>();
    // With a trigger volume the fixer waits for the walker instead.
    if (!box || !box->isTrigger) SetPosition();
}

void PositionFixer::SetPosition() {
    // A short pose list places only the objects it has poses for.
    const std::size_t count = std::min(player.size(), Position.size());
    // Pairing is by index: with three objects and two poses, the third object stays where it is.
    for (std::size_t i = 0; i < count; ++i) {
        GameObject* object = player[i].Get();
        GameObject* pose = Position[i].Get();
        // An empty reference on either side skips that pair only; later pairs keep their own
        // indices.
        if (!object || !pose) continue;
        if (positionset) object->transform().SetPosition(pose->transform().position());
        if (rotationset) object->transform().SetRotation(pose->transform().rotation());
    }
}

// Nothing here remembers an earlier entry, so each matching one places the objects and starts the
// timed work again.
void PositionFixer::OnTriggerEnter(GameObject& other) {
    if (!other.CompareTag("AI_Bot") && !other.CompareTag("Walker")) return;
    SetPosition();
    if (water) StartSequence(Water());
    reach = true;
    // Both delays count from the entry, not from each other: waits of 1 and 3 switch onItems on at
    // 1 s and offItems off at 3 s.
    if (enable) Invoke("Enable", enableWait);
    if (disable) Invoke("Disable", disableWait);
}

void PositionFixer::Enable() { switches::SetAllActive(onItems, true); }

void PositionFixer::Disable() { switches::SetAllActive(offItems, false); }

// Drives only the first object in the list; an empty list, an empty reference or a missing
// animator leaves the call without effect.
void PositionFixer::SetWater(bool on) {
    if (player.empty()) return;
    if (GameObject* first = player.front().Get())
        if (auto* animator = first->GetComponentInChildren<Animator>(true))
            animator->SetBool(kWaterParameter, on);
}

// Counted from the entry, the pose starts at 0.5 s, onItems come on at 0.7 s, and at 4.7 s
// offItems go off and the pose ends. The enable and disable flags play no part in this.
Sequence PositionFixer::Water() {
    co_await Wait(0.5);
    SetWater(true);
    co_await Wait(0.2);
    Enable();
    co_await Wait(4.0);
    Disable();
    SetWater(false);
}

}  // namespace mf
