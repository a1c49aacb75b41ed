#pragma once
// The teacher-call scene: a moment after it comes on, a third student is called in, then the
// students are sent to their places one after another.
#include "platform/Component.h"

namespace mf {

class TeacherCalling : public Component {
public:
    static constexpr float kCallDelay = 3.0f;
    static constexpr float kWalkInSeconds = 5.0f;
    static constexpr float kSendSeconds = 1.0f;

    Ref<GameObject> asahi;
    Ref<GameObject> asahi_Destination;
    Ref<GameObject> fumiko;
    Ref<GameObject> fumiko_Destination;
    Ref<GameObject> misako;
    Ref<GameObject> misako_Destination;

    static void Describe(Schema<TeacherCalling>& s);

    void Start() override;

private:
    Sequence StartTalking();
};

}  // namespace mf
