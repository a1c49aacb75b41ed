#pragma once
// Switches two groups of scene objects some time after the level's info box is confirmed. The
// level controller writes "InfoBox" 0 on each confirmation; the first waiting switch to see it
// claims it (writes 1), so each confirmation releases exactly one.
#include <vector>

#include "platform/Component.h"

namespace mf {

class OnOffDelay : public Component {
public:
    float waitTime = 0.0f;  // seconds from the claim to the start of both delays
    bool enableObject = false;
    std::vector<Ref<GameObject>> onObjects;
    float onTime = 1.0f;
    bool disableObject = false;
    std::vector<Ref<GameObject>> offObjects;
    float offTime = 1.0f;

    static void Describe(Schema<OnOffDelay>& s);

    void on();
    void off();

    void Update() override;

private:
    Sequence EnableDisable();
};

}  // namespace mf
