#pragma once
// The approach volume in front of a door: a character or a cutscene camera coming near swings
// the door open. A door a cutscene opened is handed to the level controller to shut later.
#include "platform/Component.h"

namespace mf {

class DoorAction : public Component {
public:
    Ref<GameObject> DoorBase;  // carries the door's DoorManager and doorway trigger
    bool open = false;         // which way the door swings: "open" when set, else "close"

    static void Describe(Schema<DoorAction>& s);

    void OnTriggerEnter(GameObject& other) override;

private:
    void OnDoorOpen();
};

}  // namespace mf
