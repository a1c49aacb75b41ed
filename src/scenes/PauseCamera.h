#pragma once
// Stands in for a path on a scripted camera that moves by its own animation: the scene's bindings
// pause and resume it, and the scripted scene reads paused exactly as it reads a path's.
#include <vector>

#include "platform/Component.h"

namespace mf {

class PauseCamera : public Component {
public:
    struct PausePoint {
        int pointNo = 0;
        float waitTime = 0.0f;
        static void Describe(Schema<PausePoint>& s) {
            s.Field("pointNo", &PausePoint::pointNo).Field("waitTime", &PausePoint::waitTime);
        }
    };

    int count = 0;
    Ref<GameObject> cutscene;
    int pauseIndex = 100;
    bool paused = false;
    bool playing = false;
    std::vector<PausePoint> pausePoint;

    static void Describe(Schema<PauseCamera>& s);

    void Update() override;
    void PausePath();
    void ResumePath();
};

}  // namespace mf
