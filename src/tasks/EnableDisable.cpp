/*
 * Turns one list of scene objects on and another off, at start if asked and whenever a player or
 * bot enters the trigger. Both routes end in ObjectsChange, which keeps no record of having run,
 * so a later entry applies the lists again.
 */
#include "tasks/EnableDisable.h"

#include "platform/render/RenderComponents.h"

namespace mf {

namespace switches {

void HideMarkers(GameObject& object) {
    for (std::size_t i = 0; i < object.ChildCount(); ++i) object.Child(i).SetActive(false);
    if (auto* marker = object.GetComponent<MinimapMarker>()) marker->SetActive(false);
}

void SetAllActive(const std::vector<Ref<GameObject>>& objects, bool active) {
    for (const auto& ref : objects)
        if (GameObject* o = ref.Get()) o->SetActive(active);
}

}  // namespace switches

void EnableDisable::Describe(Schema<EnableDisable>& s) {
    s.Field("onStart", &EnableDisable::onStart)
        .Field("OnItems", &EnableDisable::OnItems)
        .Field("OffItems", &EnableDisable::OffItems)
        .Operation("ObjectsChange", &EnableDisable::ObjectsChange);
}

void EnableDisable::ObjectsChange() {
    // An object in both lists ends up inactive, because the off list is applied last.
    switches::SetAllActive(OnItems, true);
    switches::SetAllActive(OffItems, false);
}

void EnableDisable::Start() {
    if (onStart) ObjectsChange();
}

void EnableDisable::OnTriggerEnter(GameObject& other) {
    // Any body takes the marker down; only the characters that play the scene switch it.
    switches::HideMarkers(gameObject());
    if (other.CompareTag("Player") || other.CompareTag("AI_Bot")) ObjectsChange();
}

}  // namespace mf
