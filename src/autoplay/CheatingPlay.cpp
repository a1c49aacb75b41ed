// Cheating in the exam: the cheat button is held while no watcher looks. A watcher looks while
// its catching volume is up near the player; the finger comes off then and goes back on once
// the volume is down again.
#include <glm/geometric.hpp>

#include "autoplay/Minigames.h"
#include "minigames/Caught.h"
#include "minigames/Cheating.h"
#include "platform/Engine.h"

namespace mf {
namespace {

// Watchers farther than this from the player cannot catch the next steps.
constexpr float kWatchRange = 6.0f;

bool Watched(Engine& engine, const GameObject* player) {
    if (!player) return false;
    std::vector<Caught*> watchers;
    for (const auto& root : engine.Roots()) root->GetComponentsInChildren(watchers);
    for (const Caught* w : watchers) {
        if (!w->isActiveAndEnabled()) continue;
        const glm::vec3 d = w->gameObject().transform().position() - player->transform().position();
        if (glm::length(glm::vec2(d.x, d.z)) < kWatchRange) return true;
    }
    return false;
}

}  // namespace

bool PlayCheating(MinigameTurn& turn) {
    std::vector<Cheating*> exams;
    for (const auto& root : turn.engine.Roots()) root->GetComponentsInChildren(exams);
    for (Cheating* exam : exams) {
        if (!exam->Running()) continue;
        Button* button = exam->cheatingButton.Get();
        const ScreenButton* shown = button ? turn.buttons.Named(button->gameObject().name) : nullptr;
        if (!shown) {
            turn.fingers.Release();
            turn.lastAction = "waiting for the cheat button";
            return true;  // walking back to the seat: wait for the button
        }
        turn.fingers.Stick(glm::vec2(0.0f));
        if (Watched(turn.engine, turn.player)) {
            turn.fingers.Release();
            turn.lastAction = "let go of the cheat button: a watcher looks";
        } else {
            turn.fingers.Hold(shown->at);
            turn.lastAction = "holding the cheat button";
        }
        return true;
    }
    return false;
}

}  // namespace mf
