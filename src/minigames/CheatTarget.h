#pragma once
// A point of the exam-cheating task: the seat (pins the seated player, ends the task on the
// return) or the target (types the statement while the player stands there).
#include <string>

#include "platform/Component.h"

namespace mf {

class Cheating;

class CheatTarget : public Component {
public:
    static constexpr float kLetterSeconds = 0.04f;

    Ref<GameObject> playerObject;
    bool player = false;
    bool target = false;
    Ref<Cheating> cheating;
    std::string doneAnimation;  // a state of the player's animator played when the cheat succeeds

    static void Describe(Schema<CheatTarget>& s);

    void Update() override;
    void OnTriggerEnter(GameObject& other) override;
    void OnTriggerStay(GameObject& other) override;
    void OnTriggerExit(GameObject& other) override;

    void StartFiller();
    void StopFiller();
    bool Typing() const { return typing_; }

private:
    Sequence TextFiller();
    void Pin(GameObject& body);

    SequenceId filler_{};
    bool typing_ = false;
};

}  // namespace mf
