#pragma once
// A trail of footprints from the player to a goal: a hidden tracer walks there from the player's
// place and a print is copied under this object every half second along its way.
#include "platform/Component.h"

namespace mf {

class NavMeshAgent;
class NavMeshMove;

class FootPrint_Instan : public Component {
public:
    static constexpr float kStartDelay = 0.1f;
    static constexpr float kFirstPrintDelay = 0.5f;
    static constexpr float kPrintInterval = 0.5f;

    Ref<GameObject> NavObj;     // the tracer
    Ref<GameObject> FootPrint;  // the print copied for each step
    float heightAdjustment = 0.0f;

    static void Describe(Schema<FootPrint_Instan>& s);

    int PrintCount() const { return prints_; }

    void Start() override;

private:
    Sequence StartPrinting();
    Sequence InstantiateFootPrint();
    // The tracer is there, or stands still short of a goal it cannot reach.
    bool TrailDone() const;

    Ref<NavMeshMove> agent;
    Ref<NavMeshAgent> MeshAgent;
    float distance = 0.0f;
    Ref<GameObject> clone;
    int prints_ = 0;
};

}  // namespace mf
