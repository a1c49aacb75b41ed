#pragma once
// What the minigames share: the pause test that keeps their buttons dead while the pause box is
// up, and the player's model animator the level controller knows.
namespace mf {

class Animator;
class GameObject;

// True while the game is paused (the pause box is up or the clock stands still): a minigame
// button pressed then does nothing.
bool GamePaused();
// The animator of the first child of the level controller's Player, or nullptr.
Animator* PlayerModelAnimator();
// Activates or deactivates the object when there is one.
void SetActiveIf(GameObject* object, bool active);

}  // namespace mf
