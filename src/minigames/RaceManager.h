#pragma once
// A race of two walking characters: "3", "2", "1", "GO!!", then both racers set off along their
// way points. The course's finish and fall volumes (RaceWinFall) decide how each run ends.
#include "platform/Component.h"
#include "platform/ui/Ui.h"

namespace mf {

class RaceManager : public Component {
public:
    static constexpr float kCountStep = 1.0f;
    static constexpr const char* kCount[] = {"3", "2", "1", "GO!!"};

    Ref<GameObject> win;   // the finish volume
    Ref<GameObject> fall;  // the fall volume
    Ref<Text> raceAction;  // the countdown caption

    static void Describe(Schema<RaceManager>& s);

    void Start() override;

private:
    Sequence GetReady();
    void SetOff(GameObject* volume);
};

}  // namespace mf
