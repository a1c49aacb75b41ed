#pragma once
// The root of the basketball set: the aim line's points, the ball, the start and end switches
// and the final animation. Every other part of the set finds it among its parents.
#include <string>
#include <vector>

#include "platform/Component.h"

namespace mf {

class LineController;

class BasketBallManager : public Component {
public:
    // Goals that win the game.
    static constexpr int kGoals = 5;

    Ref<LineController> line;
    std::vector<Ref<GameObject>> points;
    Ref<GameObject> ball;
    Ref<GameObject> player;
    std::string animation;  // a state of the player's animator played at the end
    Ref<GameObject> winSound;
    std::vector<Ref<GameObject>> enableStart;
    std::vector<Ref<GameObject>> disableStart;
    std::vector<Ref<GameObject>> enableEnd;
    std::vector<Ref<GameObject>> disableEnd;

    static void Describe(Schema<BasketBallManager>& s);

    void Awake() override;

    void LineSetUp();
    void WinAnimation();
    void EnableStart();
    void DisableStart();
    void EnableEnd();
    void DisableEnd();
    void LineEnable();
    void LineDisable();

    // Set at the winning goal: from then on only the finish runs.
    bool Finished() const { return finished_; }
    void MarkFinished() { finished_ = true; }

private:
    bool finished_ = false;
};

}  // namespace mf
