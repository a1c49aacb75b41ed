#pragma once
// A scene's timed sound: after a wait it plays one clip through the sound manager, then hands on
// to a next sound object, switches itself off or removes itself. Every timing is scene set-up.
#include "platform/Component.h"
#include "platform/audio/AudioClip.h"

namespace mf {

class ActionSound : public Component {
public:
    AudioClip audioClip;
    float audioWait = 0.0f;    // seconds from the object's first frame to the sound
    bool loop = false;         // the sound manager's looping sound instead of a one-shot
    float audioLength = 0.0f;  // seconds from the start of the sound to its follow-up
    Ref<GameObject> nextAudioClip;
    bool destroy = false;      // remove the object after the sound instead of switching it off
    float destroyWait = 0.0f;  // seconds from the start of the sound to that removal

    static void Describe(Schema<ActionSound>& s);

    void Start() override;

    // The steps, run as delayed calls by name.
    void OnAudioPlay();
    void OnAudioStop();
    void OffAudio();
    void NextClip();

private:
    // Clears the sound manager's clip (and its looping); false without a sound manager.
    bool ClearManagerClip(bool loopOff);
    void WarnOnce(const std::string& why);
    bool warned_ = false;
};

}  // namespace mf
