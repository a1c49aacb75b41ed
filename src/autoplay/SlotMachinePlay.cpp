// Slot machine: the lever is a button when the machine offers one; once it is pulled the reels
// run by themselves and the player stands and watches.
#include "autoplay/Minigames.h"
#include "minigames/SlotMachine.h"
#include "platform/Engine.h"

namespace mf {

bool PlaySlotMachine(MinigameTurn& turn) {
    auto* machine = turn.engine.FindObjectOfType<SlotMachine>();
    if (!machine || !machine->isActiveAndEnabled()) return false;
    if (!machine->Pulled()) {
        for (const char* lever : {"LeverButton", "PullButton", "SpinButton"})
            if (const ScreenButton* b = turn.buttons.Named(lever)) {
                turn.fingers.Tap(b->at);
                turn.lastAction = "pulled the lever";
                return true;
            }
        return false;  // the lever is the checkpoint's: walk there and press the action button
    }
    turn.fingers.Stick(glm::vec2(0.0f));
    turn.lastAction = "watching the reels";
    return true;
}

}  // namespace mf
