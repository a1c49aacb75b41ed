#pragma once
// The persistent background-music player. Its object carries an audio source holding the music,
// set to loop and to play whenever it is switched on; the player switches that source on and off
// to follow the music setting every frame.
#include "audio/MusicSetting.h"
#include "platform/Component.h"
#include "platform/audio/AudioSystem.h"

namespace mf {

class BGM : public Component {
public:
    // The stored music setting the settings screen writes; 1 means the music is off.
    static constexpr const char* kMusicKey = MusicSetting::kMusicKey;

    // The music player of the run, or nullptr in a scene started without one.
    static BGM* Instance() { return instance.Get(); }

    static void Describe(Schema<BGM>&) {}

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void FollowSetting();

    static inline Ref<BGM> instance;
    Ref<AudioSource> music_;
};

}  // namespace mf
