#pragma once
// Steps in time with the player's walk and run: two a cycle of the model's "Walk" or "Run" clip,
// on the ground only, so they speed up with the run and stop with the model.
#include <string>

#include "platform/Component.h"

namespace mf {

class Animator;

class Footsteps : public Component {
public:
    Ref<GameObject> model;  // carries the animator; empty: this object
    std::string walkState = "Walk";
    std::string runState = "Run";

    static void Describe(Schema<Footsteps>& s);

    void Update() override;
    int stepsPlayed() const { return steps_; }

private:
    Animator* ModelAnimator() const;
    bool Grounded() const;

    int lastHalfCycle_ = -1;
    std::string lastState_;
    int steps_ = 0;
};

}  // namespace mf
