#pragma once
// The one persistent audio source for task and event sounds. Everything that is not a button
// click plays through it: one-shots layered over each other, or one looping sound at a time.
#include "platform/Component.h"
#include "platform/audio/AudioSystem.h"

namespace mf {

class SoundManager : public Component {
public:
    // The audio source on this manager's own object, set at creation. Callers use it directly
    // for one-shots at their own volume, and clear its clip (and looping) to end the loop.
    Ref<AudioSource> audioSource;

    // The sound manager of the run, or nullptr in a scene started without one.
    static SoundManager* Instance() { return instance.Get(); }

    static void Describe(Schema<SoundManager>& s);

    // Plays the clip once over whatever plays now, at volumeScale × the source's volume.
    void PlayOneShot(const AudioClip& clipToPlay, float volumeScale);
    // Makes the clip the one looping sound, at volumeScale, replacing any previous loop.
    void PlayLoop(const AudioClip& clickToPlay, float volumeScale);
    // Ends the looping sound: the source keeps no clip and stops looping (one-shots play on).
    void ClearLoop();

    float Volume() const;
    void SetVolume(float volume);
    bool Mute() const;
    void SetMute(bool mute);

    void Awake() override;
    void OnDestroy() override;

private:
    static inline Ref<SoundManager> instance;
};

}  // namespace mf
