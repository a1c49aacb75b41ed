#pragma once
// The hidden tracer of a footprint trail: walks from where it is put to its destination.
#include "platform/Component.h"

namespace mf {

class NavMeshAgent;

class NavMeshMove : public Component {
public:
    Ref<NavMeshAgent> agent;
    Ref<GameObject> Destination;
    float distance = 0.0f;  // to Destination, last measured
    float StoppingDistance = 0.0f;
    float speed = 0.0f;

    static void Describe(Schema<NavMeshMove>& s);

    void Start() override;
    void Update() override;
};

}  // namespace mf
