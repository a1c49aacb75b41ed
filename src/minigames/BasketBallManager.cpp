/*
 * Holds the shared parts of the basketball set and offers small operations on them that the ball
 * and scene bindings can call. The ball's opening sequence runs EnableStart, DisableStart and
 * LineSetUp in that order, once the fade has passed. Empty references are skipped, so a set
 * without a line or a player still runs. The finished flag is read by the ball, which then stops
 * handling misses.
 */
#include "minigames/BasketBallManager.h"

#include "minigames/LineController.h"
#include "platform/GameObject.h"
#include "platform/animation/Animator.h"
#include "tasks/EnableDisable.h"

namespace mf {

void BasketBallManager::Describe(Schema<BasketBallManager>& s) {
    s.Field("line", &BasketBallManager::line)
        .Field("points", &BasketBallManager::points)
        .Field("ball", &BasketBallManager::ball)
        .Field("player", &BasketBallManager::player)
        .Field("animation", &BasketBallManager::animation)
        .Field("winSound", &BasketBallManager::winSound)
        .Field("enableStart", &BasketBallManager::enableStart)
        .Field("disableStart", &BasketBallManager::disableStart)
        .Field("enableEnd", &BasketBallManager::enableEnd)
        .Field("disableEnd", &BasketBallManager::disableEnd)
        .Operation("LineSetUp", &BasketBallManager::LineSetUp)
        .Operation("WinAnimation", &BasketBallManager::WinAnimation)
        .Operation("EnableStart", &BasketBallManager::EnableStart)
        .Operation("DisableStart", &BasketBallManager::DisableStart)
        .Operation("EnableEnd", &BasketBallManager::EnableEnd)
        .Operation("DisableEnd", &BasketBallManager::DisableEnd)
        .Operation("LineEnable", &BasketBallManager::LineEnable)
        .Operation("LineDisable", &BasketBallManager::LineDisable);
}

void BasketBallManager::Awake() {
    // The ball may be saved inactive in the scene; it is switched on here so that its own
    // components can start.
    if (GameObject* b = ball.Get()) b->SetActive(true);
}

void BasketBallManager::LineSetUp() {
    if (LineController* l = line.Get()) l->SetUpLine(points);
}

void BasketBallManager::WinAnimation() {
    GameObject* character = player.Get();
    // The end animation is optional: without a player, an animator on that same object or a state
    // name, nothing plays.
    Animator* animator = character ? character->GetComponent<Animator>() : nullptr;
    if (animator && !animation.empty()) animator->Play(animation);
}

// The ball calls this just before DisableStart, so an object in both lists ends up off.
void BasketBallManager::EnableStart() { switches::SetAllActive(enableStart, true); }
void BasketBallManager::DisableStart() { switches::SetAllActive(disableStart, false); }
void BasketBallManager::EnableEnd() { switches::SetAllActive(enableEnd, true); }
void BasketBallManager::DisableEnd() { switches::SetAllActive(disableEnd, false); }

void BasketBallManager::LineEnable() {
    if (LineController* l = line.Get()) l->SetShown(true);
}

// Hides the aim line (a name that showed it would be a trap for scene bindings).
void BasketBallManager::LineDisable() {
    if (LineController* l = line.Get()) l->SetShown(false);
}

}  // namespace mf
