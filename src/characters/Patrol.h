#pragma once
// A character that goes round its points for as long as the component is on.
#include <vector>

#include "platform/Component.h"

namespace mf {

class Animator;
class NavMeshAgent;

class Patrol : public Component {
public:
    // Less than this left to a point and the patrol turns to the next one.
    static constexpr float kTurnDistance = 0.5f;

    int destPoint = 0;
    std::vector<Ref<GameObject>> points;

    static void Describe(Schema<Patrol>& s);

    void GotoNextPoint();

    void Start() override;
    void Update() override;

private:
    Ref<NavMeshAgent> agent;
    Ref<Animator> animator;
};

}  // namespace mf
