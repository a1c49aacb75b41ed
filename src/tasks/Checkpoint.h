#pragma once
// What every checkpoint of a level chain shares: the player entry, the action button, the opening
// steps, placing the player, the item lists, the hand-over and the level end. Task components
// derive from Checkpoint and write only their own action and closing steps.
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/ui/Ui.h"

namespace mf {

class Checkpoint : public Component {
public:
    static void Describe(Schema<Checkpoint>& s);

    // The task itself. Runs once per checkpoint however often it is set off.
    virtual void ActionFun() = 0;
    // Turns the player object to positionSeter (and moves it there with positionset).
    void PlacePlayer();
    // Makes every object of onItems active.
    void Enable();
    // Makes every object of offItems active too (the chain's lists both switch on).
    void Disable();
    // Controls back on unless kept off, own closing steps, successor on, this object gone.
    virtual void OnNextCheckpoint();

    GameObject* PlayerObject() const { return playerObject.Get(); }
    bool Acted() const { return acted_; }

protected:
    // Stores the body's object when it is tagged "Player"; false for any other body.
    bool TakePlayer(GameObject& other);
    // False when the action already ran; otherwise marks it as running.
    bool BeginAction();
    // Hides the markers and the minimap marker, places the player, switches controls off.
    void OpeningSteps();
    // True when there is no successor: the level controller's LevelFinisher is told to finish.
    bool EndLevelIfLast();
    // Shows the button with the checkpoint's picture and binds the action to it, once; nothing
    // once the checkpoint has acted.
    void OfferActionButton(Ref<Button> button, const Picture& picture);
    void HideActionButton(Ref<Button> button);
    // Hides the button and takes the checkpoint's picture off it.
    void ClearActionButton(Ref<Button> button);
    // Runs between the controls and the successor in OnNextCheckpoint.
    virtual void ClosingSteps() {}
    void FinishHandOver();

    Ref<GameObject> playerObject;
    Ref<GameObject> nextCheckpoint;
    Ref<GameObject> positionSeter;
    bool positionset = false;
    bool playerControlsOff = false;
    std::vector<Ref<GameObject>> onItems;
    std::vector<Ref<GameObject>> offItems;

private:
    bool acted_ = false;
    bool buttonBound_ = false;
};

// Calls StayinParking of the LevelFinisher on the level controller's object; warns when either is
// missing. Shared by every component that can end a level.
void CallStayinParking(std::string_view caller);

}  // namespace mf
