#pragma once
// A science-lesson experiment played as three checkpoints in front of its own camera: the set-up
// (the camera comes on, the apparatus idles), the process (the player acts, the apparatus bubbles
// and reacts, the player reacts, a success or failure sound) and the closing (the player's win
// pose, the camera goes). Each hands over to its next checkpoint or ends the level.
#include <string>

#include "platform/audio/AudioSystem.h"
#include "platform/render/RenderComponents.h"
#include "tasks/Checkpoint.h"

namespace mf {

class Experiment : public Checkpoint {
public:
    static constexpr float kFadeFix = 1.0f;
    static constexpr float kSetUpSeconds = 1.0f;
    // The steps of the process; together 5.8 s.
    static constexpr float kProcessSteps[] = {1.0f, 0.5f, 0.3f, 1.0f, 0.5f, 1.2f, 0.3f, 1.0f};

    bool fadeOff = false;
    bool experimentOn = false;
    bool experimentOff = false;
    bool experiment = false;
    Ref<Camera> experimentCamera;
    Ref<GameObject> experimentObject;
    Ref<ParticleSystem> experimentParticle;
    Ref<GameObject> baker;
    Ref<ParticleSystem> reactionParticle;
    bool success = false;
    bool failure = false;
    AudioClip trueSound;
    AudioClip falseSound;
    Ref<Button> actionButton;
    Picture actionImage;
    std::string winAnimation;
    std::string actionAnimation;
    std::string reactionAnimation;

    static void Describe(Schema<Experiment>& s);

    void Start() override;
    void OnTriggerEnter(GameObject& other) override;
    void ActionFun() override;
    void OnNextCheckpoint() override;

    // The load-time check: one of the three modes is set.
    std::string Checked() const;

private:
    Sequence OnExperiment();
    Sequence ExperimentProcess();
    Sequence OffExperiment();
    void PlayOnPlayer(const std::string& state);
};

}  // namespace mf
