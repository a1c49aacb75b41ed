#pragma once
// The arcade's three-reel slot machine. The starting checkpoint pulls the lever; the reels spin
// from distinct random angles, slow down and all settle on one drawn item, then the jackpot
// caption, the particle burst and the cheer follow and the level ends.
#include <array>
#include <vector>

#include "platform/Component.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/Ui.h"

namespace mf {

class SlotMachine : public Component {
public:
    // The reels show this many items; a shorter rotation list narrows the draw to its length.
    static constexpr int kItems = 4;
    static constexpr float kLeverSeconds = 1.5f;
    static constexpr float kLeverTurnSeconds = 0.3f;
    static constexpr float kSettleSeconds = 5.0f;
    static constexpr float kParticleDelay = 0.3f;
    static constexpr float kEndDelay = 2.0f;

    std::vector<int> startRotation{0, 0, 0};  // one angle per reel, degrees
    int itemNumber = 0;
    float rotatedTime = 0.0f;
    Ref<Camera> gameCamera;
    Ref<Text> jackpot;
    Ref<ParticleSystem> jackpotParticle;
    AudioClip wow;
    Ref<GameObject> bot;
    Ref<GameObject> lever;
    Ref<GameObject> resetPosition;
    Ref<GameObject> leverPosition;
    float rotationTime = 0.0f;
    Ref<GameObject> rotator1;
    float speed1 = 0.0f;
    float decelerationSpeed1 = 0.0f;
    Ref<GameObject> resetrotator1;
    std::vector<Ref<GameObject>> rotator1Position;
    Ref<GameObject> rotator2;
    float speed2 = 0.0f;
    float decelerationSpeed2 = 0.0f;
    Ref<GameObject> resetrotator2;
    std::vector<Ref<GameObject>> rotator2Position;
    Ref<GameObject> rotator3;
    float speed3 = 0.0f;
    float decelerationSpeed3 = 0.0f;
    Ref<GameObject> resetrotator3;
    std::vector<Ref<GameObject>> rotator3Position;

    static void Describe(Schema<SlotMachine>& s);

    void Awake() override;
    // Starts the game once; a pull while the machine runs (or after it) does nothing.
    void LeverMove();
    bool Pulled() const { return pulled_; }
    // How many items the draw can land on: the shortest rotation list, at most kItems.
    int DrawableItems() const;

private:
    Sequence OnLeverMove();
    Sequence OnRotate();
    Sequence RotateStop();
    Sequence OnEnd();
    void TurnLever(GameObject* toward, float dt);

    bool pulled_ = false;
};

}  // namespace mf
