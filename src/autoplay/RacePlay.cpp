// Race: the player stands through the count and then runs, sprinting, to the finish volume.
#include "autoplay/Minigames.h"
#include "minigames/RaceManager.h"
#include "platform/Engine.h"

namespace mf {

bool PlayRace(MinigameTurn& turn) {
    auto* race = turn.engine.FindObjectOfType<RaceManager>();
    if (!race || !race->isActiveAndEnabled()) return false;
    GameObject* finish = race->win.Get();
    if (!finish || !finish->activeInHierarchy()) return false;
    const Text* count = race->raceAction.Get();
    if (count && count->gameObject().activeInHierarchy()) {
        turn.fingers.Stick(glm::vec2(0.0f));
        turn.lastAction = "waiting for the start";
        return true;
    }
    turn.walkToFinish = true;
    turn.finish = finish->transform().position();
    turn.lastAction = "racing to the finish";
    return true;
}

}  // namespace mf
