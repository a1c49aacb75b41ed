/*
 * Judges basketball throws and runs the round that follows each one. A ball entering the volume
 * goes from OnTriggerEnter to Judge, which shows the result, switches both volumes off and
 * schedules the next step. That step is Reset with SpawnBall after an ordinary throw, or Reset
 * with Finish after the winning goal. The manager found among the parents holds the shared
 * finished state, which Judge, TriggerOn and SpawnBall check before doing anything.
 */
#include "minigames/WinOrLose.h"

#include <string>

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "minigames/BasketBallManager.h"
#include "minigames/BasketBallThrow.h"
#include "minigames/MinigameHelpers.h"
#include "platform/GameObject.h"
#include "platform/animation/Animator.h"
#include "tasks/Checkpoint.h"

namespace mf {

// Reset, SpawnBall and Finish have to stay described here: Judge schedules them through Invoke,
// which only logs an error for a member that is not a described operation.
void WinOrLose::Describe(Schema<WinOrLose>& s) {
    s.Field("win", &WinOrLose::win)
        .Field("lose", &WinOrLose::lose)
        .Field("winImage", &WinOrLose::winImage)
        .Field("loseImage", &WinOrLose::loseImage)
        .Field("winTrigger", &WinOrLose::winTrigger)
        .Field("loseTrigger", &WinOrLose::loseTrigger)
        .Field("winCount", &WinOrLose::winCount)
        .Field("winCountText", &WinOrLose::winCountText)
        .Field("goalSound", &WinOrLose::goalSound)
        .Operation("Reset", &WinOrLose::Reset)
        .Operation("TriggerOn", &WinOrLose::TriggerOn)
        .Operation("SpawnBall", &WinOrLose::SpawnBall)
        .Operation("Finish", &WinOrLose::Finish)
        .Operation("GoalSound", &WinOrLose::GoalSound);
}

// Looked up on each call and null when no parent has one, so callers test the result.
BasketBallManager* WinOrLose::Manager() const {
    return gameObject().GetComponentInParent<BasketBallManager>(true);
}

void WinOrLose::Start() {
    // Overwrites any winCount loaded from scene data, so counting begins at zero.
    winCount = 0;
    if (Text* score = winCountText.Get()) score->text = "0 / " + std::to_string(BasketBallManager::kGoals);
}

void WinOrLose::OnTriggerEnter(GameObject& other) {
    if (!other.CompareTag("Ball")) return;
    auto* ball = other.GetComponent<BasketBallThrow>();
    // Only a ball in flight is judged: one hanging at the start or rolling after the end is not.
    if (ball && !ball->InFlight()) return;
    Judge(other);
}

void WinOrLose::Judge(GameObject& ball) {
    // Without a manager the game counts as unfinished and the throw is still judged.
    BasketBallManager* manager = Manager();
    if (manager && manager->Finished()) return;
    if (auto* thrown = ball.GetComponent<BasketBallThrow>()) thrown->Judged();
    // If both flags are set, win takes precedence. With neither set no picture appears, but the
    // next ball is still scheduled.
    if (win) {
        GoalSound();
        if (Animator* player = PlayerModelAnimator()) player->Play("IdleCheer");
        SetActiveIf(winImage.Get(), true);
        SetActiveIf(winTrigger.Get(), false);
        SetActiveIf(loseTrigger.Get(), false);
        ++winCount;
        if (Text* score = winCountText.Get())
            score->text = std::to_string(winCount) + "  / " + std::to_string(BasketBallManager::kGoals);
    } else if (lose) {
        SetActiveIf(loseImage.Get(), true);
        SetActiveIf(winTrigger.Get(), false);
        SetActiveIf(loseTrigger.Get(), false);
    }
    // Scheduled before SpawnBall or Finish with the same delay. Equal due times run in scheduling
    // order, so the pictures are hidden first.
    Invoke(&WinOrLose::Reset, kNextBallDelay);
    GameManager* controller = GameManager::Instance.Get();
    if (controller) controller->Invoke(&GameManager::ImageFade, kFadeDelay);
    if (win && winCount >= BasketBallManager::kGoals) {
        // Marked now and not in Finish two seconds later, so that during the wait no further throw
        // is judged and no ball is spawned.
        if (manager) manager->MarkFinished();
        if (Animator* player = PlayerModelAnimator()) player->SetBool("basketball", false);
        Invoke(&WinOrLose::Finish, kNextBallDelay);
        return;
    }
    Invoke(&WinOrLose::SpawnBall, kNextBallDelay);
}

void WinOrLose::GoalSound() {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlayOneShot(goalSound, 0.8f);
}

void WinOrLose::Reset() {
    SetActiveIf(winImage.Get(), false);
    SetActiveIf(loseImage.Get(), false);
}

// The volumes come back with the new ball, so a quick throw is judged; never after the last goal.
void WinOrLose::TriggerOn() {
    BasketBallManager* manager = Manager();
    if (manager && manager->Finished()) return;
    SetActiveIf(winTrigger.Get(), true);
    SetActiveIf(loseTrigger.Get(), true);
}

void WinOrLose::SpawnBall() {
    BasketBallManager* manager = Manager();
    if (manager && manager->Finished()) return;
    GameObject* ballObject = manager ? manager->ball.Get() : nullptr;
    auto* ball = ballObject ? ballObject->GetComponent<BasketBallThrow>() : nullptr;
    // Leaves before TriggerOn, so without a ball the volumes stay off.
    if (!ball) return;
    ball->PlayerCameraOn();
    ball->BallCameraOff();
    TriggerOn();
    ball->spawn();
}

void WinOrLose::Finish() {
    BasketBallManager* manager = Manager();
    if (manager) {
        manager->EnableEnd();
        manager->DisableEnd();
        manager->WinAnimation();
        SetActiveIf(manager->winSound.Get(), true);
        GameObject* ballObject = manager->ball.Get();
        if (auto* ball = ballObject ? ballObject->GetComponent<BasketBallThrow>() : nullptr)
            ball->BallCameraOff();
    }
    // Runs even when no manager was found.
    CallStayinParking(DebugName());
}

}  // namespace mf
