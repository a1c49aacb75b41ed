#pragma once
// The checkpoint for handling an object: pick it up, put it down or play an action, optionally as
// a close-up. In close-up it also pours a liquid, lets the air out of a tyre, sprinkles salt,
// shows tablets one after another, or plays the lizard scene.
#include <vector>

#include "platform/render/RenderComponents.h"
#include "tasks/ItemCheckpoint.h"

namespace mf {

class PickDrop : public ItemCheckpoint {
public:
    static constexpr float kTireGlideSeconds = 2.0f;
    static constexpr float kPutBackSeconds = 0.5f;

    // Liquid: the stream, then the poured shape; a book (optional) closes at the end. With an
    // item and itemPositionPick the item is held while it pours (the stream its child, at the
    // spout), then put at itemPositionDrop.
    Ref<GameObject> book;
    bool liquid = false;
    Ref<ParticleSystem> Liquid;
    Ref<GameObject> liquidMesh;
    float liquidWait = 0.0f;
    // Tyre: air and dust while the tyre part sinks, with a looping hiss.
    bool tire = false;
    Ref<ParticleSystem> air;
    Ref<ParticleSystem> dust;
    float tireWait = 0.0f;
    Ref<GameObject> tireObject;
    Ref<GameObject> tireDestination;
    AudioClip airLeak;
    // Salt: sprinkled while the player grabs.
    bool salt = false;
    Ref<ParticleSystem> Salt;
    float saltWait = 0.0f;
    // Medicine: each tablet shown in turn.
    bool medicine = false;
    std::vector<Ref<GameObject>> tablet;
    float tabletWait = 0.0f;
    // Lizard scene: item picked up, the lizard put down, then the book put down.
    bool lizard = false;
    Ref<GameObject> lizardObject;
    float lizardWait = 0.0f;
    Ref<GameObject> lizardPositionDrop;
    std::string lizardAnimation;
    Ref<GameObject> bookObject;
    Ref<GameObject> bookPositionDrop;
    float bookWait = 0.0f;

    static void Describe(Schema<PickDrop>& s);

protected:
    bool StartEffect() override;

private:
    Sequence OnLiquid();
    Sequence OnTire();
    Sequence OnSalt();
    Sequence OnMedicine();
    Sequence OnLizard();
};

}  // namespace mf
