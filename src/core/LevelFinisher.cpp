/*
 * Turns the first finish signal of a level into a timed ending. A trigger or OnFinish leads to
 * StayinParking, which claims the ending from GameManager, starts the success camera and schedules
 * the rest for when the shot is over. The camera's return, the saving of progress, the sound and
 * the result screen share one delay.
 */
#include "core/LevelFinisher.h"

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/WinCamera.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/animation/Animator.h"

namespace mf {

void LevelFinisher::Describe(Schema<LevelFinisher>& s) {
    s.Field("successSound", &LevelFinisher::successSound)
        .Operation("StayinParking", &LevelFinisher::StayinParking)
        .Operation("OnFinish", &LevelFinisher::OnFinish)
        .Operation("SuccessSound", &LevelFinisher::SuccessSound)
        .Operation("ShowRateUsCanvas", &LevelFinisher::ShowRateUsCanvas);
}

// Level ids count from 0, so 4, 9, 14, 19 and 24 qualify.
bool LevelFinisher::IsRatingLevel(int levelId) {
    return levelId >= 0 && levelId < GameManager::kLevelCount && levelId % 5 == 4;
}

void LevelFinisher::StayinParking() {
    GameManager* manager = GameManager::Instance.Get();
    if (!manager) {
        LogError("LevelFinisher: no level controller in this scene; the level cannot end");
        return;
    }
    // A finish trigger touched by the player and by a car, or a task that calls twice, would
    // otherwise save the progress twice and skip a level.
    if (!manager->BeginFinish()) return;

    // Stays 0 without a success camera or a WinCamera on it, so the ending follows with no added
    // delay.
    float wait = 0.0f;
    if (Camera* camera = manager->successCamera.Get())
        if (WinCamera* shot = camera->gameObject().GetComponent<WinCamera>())
            wait = shot->WaitFor(manager->LevelID);

    if (manager->MapShown()) manager->HideMap();
    manager->HideCanvas();
    manager->OnWinCamera();
    manager->Invoke("OffWinCamera", wait);
    manager->Invoke("LevelComplete", wait);
    Invoke("SuccessSound", wait);
    // Exactly one of the two screens is scheduled, and a stored "Rated" of 1 keeps the rating
    // canvas away.
    if (IsRatingLevel(manager->LevelID) && Store::GetInt("Rated") != 1)
        Invoke("ShowRateUsCanvas", wait);
    else
        manager->Invoke("ShowSuccessBox", wait);
}

// The children are switched off even when the ending was already claimed; this object stays
// active.
void LevelFinisher::OnFinish() {
    GameObject& self = gameObject();
    for (std::size_t i = 0; i < self.ChildCount(); ++i) self.Child(i).SetActive(false);
    StayinParking();
}

void LevelFinisher::OnTriggerEnter(GameObject& other) {
    if (other.CompareTag("Player") || other.CompareTag("Car")) OnFinish();
}

void LevelFinisher::SuccessSound() {
    SoundManager* sounds = SoundManager::Instance();
    if (!sounds || !successSound) return;
    sounds->PlayOneShot(successSound, kSuccessVolume);
}

void LevelFinisher::ShowRateUsCanvas() {
    GameManager* manager = GameManager::Instance.Get();
    if (!manager) return;
    if (Canvas* canvas = manager->rateCanvas.Get()) {
        canvas->gameObject().SetActive(true);
    } else {
        // Without a rating canvas the player would be left with no way out of the level.
        LogWarning("LevelFinisher: no rating canvas; showing the success box instead");
        manager->ShowSuccessBox();
    }
}

}  // namespace mf
