#pragma once
// The base of a door. Its box trigger covers the doorway and is on only while the door stands
// open: characters passing it switch the rooms beyond on (and, for the player, the rooms behind
// off), and the door swings shut a second after they have gone through.
#include <vector>

#include "platform/Component.h"

namespace mf {

class Animator;

class DoorManager : public Component {
public:
    Ref<GameObject> Door;                    // the moving leaf's object, with the "open" and "close" bools
    Ref<GameObject> OpenDoor;                // hidden while the door stands open
    Ref<GameObject> CloseDoor;               // hidden while the door stands open
    std::vector<Ref<GameObject>> OnObject;   // made active as characters pass
    std::vector<Ref<GameObject>> OffObject;  // made inactive as the player passes

    static void Describe(Schema<DoorManager>& s);

    // The approach volume's half of the door: swing it open ("open" or, the other way, "close").
    void Open(bool openParameter);
    bool IsOpen() const { return open_; }
    Animator* DoorAnimator() const;

    void OnTriggerEnter(GameObject& other) override;
    void OnTriggerExit(GameObject& other) override;

private:
    void OnDoorClose();
    void Enables();
    void Disables();
    void SetDoorway(bool on);
    bool SomeoneInDoorway();

    bool open_ = false;
    // Characters still standing in the doorway; the door waits for the last of them.
    std::vector<Ref<GameObject>> passers_;
};

}  // namespace mf
