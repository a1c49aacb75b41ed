#pragma once
// The spot a patrolling critter runs to and stops on once a character steps in.
#include "platform/Component.h"

namespace mf {

class Mouse : public Component {
public:
    Ref<GameObject> mouse;  // the critter, with Patrol, an agent and an animator

    static void Describe(Schema<Mouse>& s);

    void Start() override;
    void OnTriggerEnter(GameObject& other) override;

private:
    void OnStay();
};

}  // namespace mf
