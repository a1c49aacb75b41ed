// Race: the player stands through the count and then runs, sprinting, to the finish volume. A race
// between other characters (a heat the player watches) is theirs: the player is left to the level.
#include "autoplay/Minigames.h"
#include "minigames/RaceManager.h"
#include "minigames/RaceWinFall.h"
#include "platform/Engine.h"

namespace mf {
namespace {

// The course volume's racer is the player.
bool RacesThePlayer(const GameObject* volume, const GameObject* player) {
    const auto* course = volume ? volume->GetComponent<RaceWinFall>() : nullptr;
    const GameObject* racer = course ? course->player.Get() : nullptr;
    return racer && (racer == player || racer->CompareTag("Player"));
}

}  // namespace

bool PlayRace(MinigameTurn& turn) {
    auto* race = turn.engine.FindObjectOfType<RaceManager>();
    if (!race || !race->isActiveAndEnabled()) return false;
    GameObject* finish = race->win.Get();
    if (!finish || !finish->activeInHierarchy() || !RacesThePlayer(finish, turn.player)) return false;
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
