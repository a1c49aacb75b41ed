#pragma once
// The gardening checkpoint: pick up the watering can and walk on with it, water plants (a stream
// with a looping sound), put the can down again. Shares the pick-and-drop behaviour; while the
// player carries the can the hand-over leaves the joystick on and the sprint button off.
#include "platform/render/RenderComponents.h"
#include "tasks/ItemCheckpoint.h"

namespace mf {

class Watering : public ItemCheckpoint {
public:
    static constexpr float kPourSeconds = 2.0f;

    Ref<ParticleSystem> water;
    AudioClip waterSound;

    static void Describe(Schema<Watering>& s);

    void OnNextCheckPoint() override;

protected:
    void BeforeChoice() override;
    bool StartEffect() override;
    void ControlsAfterLists() override;

private:
    Sequence waterplants();
    bool Carrying() const { return pickCan || watering; }
    // The carrying player walks on: joystick on, no sprinting.
    void WalkWithCan() const;

    bool pickCan = false;
    bool watering = false;
};

// A plant that grows when it is switched on and blooms a moment later.
class Plants : public Component {
public:
    static constexpr float kBloomDelay = 1.5f;

    Ref<GameObject> plantBase;  // carries the growth animation
    Ref<GameObject> plant;      // the flower's renderer
    Material freshFlower;

    static void Describe(Schema<Plants>& s);
    void Start() override;

private:
    Sequence FlowerChange();
};

// Marks a plant as one that is watered; nothing more.
class WaterDrinking : public Component {
public:
    static void Describe(Schema<WaterDrinking>&) {}
};

}  // namespace mf
