#pragma once
// A scoring volume of the basketball court: the hoop volume counts goals, the miss volume shows
// the miss picture. Each judged throw fades the screen and brings the next ball; the fifth goal
// finishes the game and the level.
#include "platform/Component.h"
#include "platform/audio/AudioSystem.h"
#include "platform/ui/Ui.h"

namespace mf {

class BasketBallManager;

class WinOrLose : public Component {
public:
    static constexpr float kFadeDelay = 1.0f;
    static constexpr float kNextBallDelay = 2.0f;

    bool win = false;
    bool lose = false;
    Ref<GameObject> winImage;
    Ref<GameObject> loseImage;
    Ref<GameObject> winTrigger;
    Ref<GameObject> loseTrigger;
    int winCount = 0;
    Ref<Text> winCountText;
    AudioClip goalSound;

    static void Describe(Schema<WinOrLose>& s);

    void Start() override;
    void OnTriggerEnter(GameObject& other) override;

    // Judges the throw of this ball as this volume's kind (the miss watch calls it too).
    void Judge(GameObject& ball);
    void Reset();
    void TriggerOn();
    void SpawnBall();
    void Finish();
    void GoalSound();

private:
    BasketBallManager* Manager() const;
};

}  // namespace mf
