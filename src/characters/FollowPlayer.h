#pragma once
// A follower: runs to its target when far, walks when near and stands beside it.
#include "platform/Component.h"

namespace mf {

class NavMeshAgent;

class FollowPlayer : public Component {
public:
    Ref<GameObject> target;
    float distance = 0.0f;  // to the target, last measured
    float walkSpeed = 0.0f;
    float runSpeed = 0.0f;

    static void Describe(Schema<FollowPlayer>& s);

    void Start() override;
    void Update() override;

private:
    Ref<NavMeshAgent> agent;
};

}  // namespace mf
