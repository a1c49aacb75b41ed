#include "audio/BGM.h"

#include "audio/Persistent.h"
#include "platform/Log.h"

namespace mf {

void BGM::Awake() {
    if (!ClaimPersistentInstance(instance, *this)) return;
    music_ = gameObject().GetComponent<AudioSource>();
    if (!music_)
        LogWarning("BGM on \"" + gameObject().name +
                   "\" has no AudioSource on its object: no music this run");
    // Settled at once too, so a run with the music off never starts it for a frame.
    FollowSetting();
}

void BGM::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void BGM::Update() { FollowSetting(); }

void BGM::FollowSetting() {
    AudioSource* music = music_.Get();
    if (!music) return;
    // Read every frame, so a change in the settings screen is heard on the next frame.
    music->SetEnabled(MusicSetting::MusicOn());
}

}  // namespace mf
