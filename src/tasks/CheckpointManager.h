#pragma once
// The general-purpose checkpoint: the shared chain behaviour plus a delayed hand-over, handing the
// camera and minimap to another character, waiting for a walker, and the slot machine start.
#include "tasks/Checkpoint.h"

namespace mf {

class CheckpointManager : public Checkpoint {
public:
    bool trigger = false;  // a player entered; read by walkers every frame
    bool sound = false;
    bool wait = false;
    float waitTime = 0.0f;
    bool playerChange = false;
    Ref<GameObject> npc;
    bool walker = false;
    Ref<GameObject> walker_Destination;
    bool game = false;
    Ref<Button> actionButton;
    Picture actionImage;
    Ref<GameObject> slotMachine;

    static void Describe(Schema<CheckpointManager>& s);

    void ActionFun() override;
    void OnNextCheckpoint() override;
    void OnTriggerEnter(GameObject& other) override;
    void OnTriggerExit(GameObject& other) override;

private:
    // The slot machine start: the view goes to the machine, the lever is pulled a second later.
    Sequence OnGame();
};

}  // namespace mf
