#pragma once
// A volume of a race course acting on its own racer when a racer runs in: the finish ends the
// racer's run with a win, the fall volume trips it.
#include "platform/Component.h"

namespace mf {

class RaceWinFall : public Component {
public:
    static constexpr const char* kRacerTag = "AI_Bot";

    bool win = false;
    bool fall = false;
    Ref<GameObject> player;  // the racer this volume acts on

    static void Describe(Schema<RaceWinFall>& s);

    void OnTriggerEnter(GameObject& other) override;
    void OnWin();
    void OnFall();
};

// The racer's walking brain ("AI_Bot"), switched on at the start and off at the finish.
void SetRacerWalking(GameObject& racer, bool on);

}  // namespace mf
