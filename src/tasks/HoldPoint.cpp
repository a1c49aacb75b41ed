#include "tasks/HoldPoint.h"

#include "platform/GameObject.h"

namespace mf {

bool InHand(const GameObject& place) {
    for (const Transform* t = &place.transform(); t; t = t->parent())
        if (t->gameObject().CompareTag(kHandTag)) return true;
    return false;
}

const GameObject* GripOf(const GameObject& item) {
    const Transform& t = item.transform();
    for (std::size_t i = 0; i < t.childCount(); ++i) {
        const GameObject& child = t.GetChild(i).gameObject();
        if (child.name == kGripName) return &child;
    }
    return nullptr;
}

ItemPose PoseAt(const GameObject& item, const GameObject& place) {
    const Transform& p = place.transform();
    const GameObject* grip = InHand(place) ? GripOf(item) : nullptr;
    if (!grip) return {p.position(), p.rotation()};
    // The grip's pose in the item's frame, scaled as the item is: the item turns so that the
    // grip takes the place's rotation, and moves so that the grip lands on it.
    const Transform& g = grip->transform();
    const glm::quat rotation = p.rotation() * glm::inverse(g.localRotation());
    const glm::vec3 offset = item.transform().lossyScale() * g.localPosition();
    return {p.position() - rotation * offset, rotation};
}

}  // namespace mf
