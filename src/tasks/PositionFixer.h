#pragma once
// Places a list of objects at a list of poses, when the level starts or when a walking character
// arrives, and tells the waiting checkpoint that the walker is there.
#include <vector>

#include "platform/Component.h"

namespace mf {

class PositionFixer : public Component {
public:
    bool water = false;
    bool reach = false;  // a walker arrived; never reset
    Ref<GameObject> reachCamera;
    bool enable = false;
    std::vector<Ref<GameObject>> onItems;
    float enableWait = 0.0f;
    bool disable = false;
    std::vector<Ref<GameObject>> offItems;
    float disableWait = 0.0f;

    static void Describe(Schema<PositionFixer>& s);

    void Start() override;
    void OnTriggerEnter(GameObject& other) override;

private:
    void SetPosition();
    Sequence Water();
    void Enable();
    void Disable();
    void SetWater(bool on);

    std::vector<Ref<GameObject>> player;
    std::vector<Ref<GameObject>> Position;
    bool positionset = false;
    bool rotationset = false;
};

}  // namespace mf
