#pragma once
// A checkpoint that makes the player crouch down or stand up before it hands over.
#include "tasks/Checkpoint.h"

namespace mf {

class Crouch : public Checkpoint {
public:
    static constexpr float kCrouchSeconds = 1.0f;

    static void Describe(Schema<Crouch>& s);

    void ActionFun() override;
    void OnTriggerEnter(GameObject& other) override;

protected:
    void ClosingSteps() override;

private:
    void SetCrouch(bool down);

    bool crouchDown = false;
    bool crouchUp = false;
};

}  // namespace mf
