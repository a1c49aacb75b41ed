#pragma once
// Where an item sits at a place. A hand (an object tagged "Hand", or a place inside one, such as
// the pouring hold) holds an item by its child named "Grip" when it has one, so the fist closes
// round the handle; anywhere else, and for an item without a grip, the item's origin goes to the
// place.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace mf {

class GameObject;

struct ItemPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1, 0, 0, 0};
};

inline constexpr const char* kHandTag = "Hand";
inline constexpr const char* kGripName = "Grip";

// True when the place is a hand or inside one.
bool InHand(const GameObject& place);
// The item's own hold point: its child named "Grip", or nullptr.
const GameObject* GripOf(const GameObject& item);
// The world pose that puts the item at the place, as above.
ItemPose PoseAt(const GameObject& item, const GameObject& place);

}  // namespace mf
