// Basketball: the ball faces the hoop by itself while the player aims, so the shot is the throw
// button, pressed once the ball is back and the button is up again.
#include "autoplay/Minigames.h"
#include "minigames/BasketBallThrow.h"
#include "platform/Engine.h"

namespace mf {

bool PlayBasketball(MinigameTurn& turn) {
    auto* ball = turn.engine.FindObjectOfType<BasketBallThrow>();
    if (!ball || !ball->isActiveAndEnabled()) return false;
    Button* throwButton = ball->throwButton.Get();
    const ScreenButton* shown = throwButton ? turn.buttons.Named(throwButton->gameObject().name) : nullptr;
    if (ball->InFlight()) {
        turn.lastAction = "watching the shot";
        return true;
    }
    if (!shown) return false;  // not aiming: the level play walks on
    turn.fingers.Stick(glm::vec2(0.0f));
    turn.fingers.Tap(shown->at);
    turn.lastAction = "threw the ball";
    return true;
}

}  // namespace mf
