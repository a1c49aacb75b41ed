#pragma once
// A character that walks (or runs) to the current entry of its waypoint list. Action points
// advance the entry; a runner with runend stops in its stop pose and switches itself off.
#include <vector>

#include "platform/Component.h"

namespace mf {

class Animator;
class NavMeshAgent;

class AI_Bot : public Component {
public:
    // The walker created last; action points without a walker of their own advance this one.
    static inline Ref<AI_Bot> Instance;

    bool runend = false;
    bool run = false;
    int wp_no = 0;
    std::vector<Ref<GameObject>> waypoints;

    static void Describe(Schema<AI_Bot>& s);

    // One waypoint on, never past the last (empty entries are passed over).
    void AdvanceWaypoint();
    // The waypoint walked to: entry wp_no, or the next filled entry after it; null when none.
    GameObject* CurrentWaypoint() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Ref<NavMeshAgent> agent;
    Ref<Animator> animator;
    bool reportedRange_ = false;
};

}  // namespace mf
