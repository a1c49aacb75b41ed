#pragma once
// Ends a level: the interface goes away, the success camera flies the level's shot, and when the
// shot is over the progress is saved and the success box (or, on every fifth level, the rating
// canvas) comes up. One sits on the level controller for the tasks to call; more sit on finish
// triggers that end the level when the player or a car drives in.
#include "platform/Component.h"
#include "platform/audio/AudioSystem.h"

namespace mf {

class LevelFinisher : public Component {
public:
    static constexpr float kSuccessVolume = 0.8f;

    AudioClip successSound;

    static void Describe(Schema<LevelFinisher>& s);

    // True for the levels after which the player is asked for a rating (the fifth, tenth...).
    static bool IsRatingLevel(int levelId);

    void StayinParking();
    void OnFinish();
    void SuccessSound();
    void ShowRateUsCanvas();

    void OnTriggerEnter(GameObject& other) override;
};

}  // namespace mf
