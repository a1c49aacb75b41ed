#pragma once
// One small strategy per minigame. Each looks for its game in the running scene and, while the
// game is on and waits for the player, plays the frame and returns true; otherwise it returns
// false and the level play goes on as ever.
#include <glm/vec3.hpp>
#include <string>

#include "autoplay/Fingers.h"
#include "autoplay/ScreenButtons.h"

namespace mf {

class Engine;
class GameObject;

struct MinigameTurn {
    Engine& engine;
    Fingers& fingers;
    const ScreenButtons& buttons;
    GameObject* player = nullptr;
    double now = 0;             // the game's unscaled clock
    std::string lastAction;     // what the strategy did, for the progress report
    bool walkToFinish = false;  // the race: walk (sprinting) to finish instead of the checkpoint
    glm::vec3 finish{0};
};

// Basketball: taps the throw button once the ball is back in the hands and aimed.
bool PlayBasketball(MinigameTurn& turn);
// Slot machine: pulls a lever offered on screen, then waits for the reels to settle.
bool PlaySlotMachine(MinigameTurn& turn);
// Quiz: reads the question on screen and taps the answer that is right.
bool PlayQuiz(MinigameTurn& turn);
// Cheating in the exam: holds the cheat button while no watcher looks, lets go when one does.
bool PlayCheating(MinigameTurn& turn);
// Race: once the count is over, runs to the finish.
bool PlayRace(MinigameTurn& turn);

}  // namespace mf
