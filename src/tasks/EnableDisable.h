#pragma once
// A walk-in volume that switches two groups of scene objects when the player or a bot enters,
// and optionally once before the level's first frame. It stays and switches again on every entry.
#include <vector>

#include "platform/Component.h"

namespace mf {

class EnableDisable : public Component {
public:
    bool onStart = false;
    std::vector<Ref<GameObject>> OnItems;   // made active
    std::vector<Ref<GameObject>> OffItems;  // made inactive, after OnItems

    static void Describe(Schema<EnableDisable>& s);

    void ObjectsChange();

    void Start() override;
    void OnTriggerEnter(GameObject& other) override;
};

// The scene-switching steps shared by the switches, doors, delays and the checkpoint chain.
namespace switches {
// Hides every child of the object and its minimap marker, as a checkpoint does when it is taken.
void HideMarkers(GameObject& object);
// Switches every listed object; empty entries (a deleted object, a gap in the level data) are skipped.
void SetAllActive(const std::vector<Ref<GameObject>>& objects, bool active);
}  // namespace switches

}  // namespace mf
