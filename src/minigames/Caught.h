#pragma once
// A watcher's volume in the exam room: a player walking into it while cheating is sent back to
// the seat and has to start over.
#include "platform/Component.h"

namespace mf {

class Cheating;
class CheatTarget;

class Caught : public Component {
public:
    Ref<GameObject> playerObject;
    Ref<Cheating> cheating;
    Ref<CheatTarget> target;

    static void Describe(Schema<Caught>& s);

    void OnTriggerEnter(GameObject& other) override;

private:
    Sequence OnCaught();
};

}  // namespace mf
