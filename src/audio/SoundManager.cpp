/*
 * Keeps one audio source alive across scenes and passes one-shots, loops, volume and mute on to
 * it. Awake settles which copy stays before it binds the source, and a later copy returns early.
 * The other calls look the source up again and do nothing, or return 0 or false, when there is
 * none.
 */
#include "audio/SoundManager.h"

#include "audio/Persistent.h"
#include "platform/Log.h"

namespace mf {

void SoundManager::Describe(Schema<SoundManager>& s) { s.Field("audioSource", &SoundManager::audioSource); }

void SoundManager::Awake() {
    if (!ClaimPersistentInstance(instance, *this)) return;
    audioSource = gameObject().GetComponent<AudioSource>();
    if (!audioSource)
        LogWarning("SoundManager on \"" + gameObject().name +
                   "\" has no AudioSource on its object: task and event sounds stay silent");
}

void SoundManager::OnDestroy() {
    // A later copy can be destroyed while the first still runs, so only the registered one clears
    // the shared reference.
    if (instance.Get() == this) instance.Reset();
}

void SoundManager::PlayOneShot(const AudioClip& clipToPlay, float volumeScale) {
    if (AudioSource* source = audioSource.Get()) source->PlayOneShot(clipToPlay, volumeScale);
}

void SoundManager::PlayLoop(const AudioClip& clickToPlay, float volumeScale) {
    AudioSource* source = audioSource.Get();
    if (!source) return;
    source->clip = clickToPlay;
    // This is the source's own volume, so it scales later one-shots too: after a loop at 0.5, a
    // one-shot at 0.6 is heard at 0.3.
    source->volume = volumeScale;
    source->loop = true;
    source->Play();
}

void SoundManager::ClearLoop() {
    AudioSource* source = audioSource.Get();
    if (!source) return;
    source->clip = AudioClip{};
    source->loop = false;
}

float SoundManager::Volume() const {
    const AudioSource* source = audioSource.Get();
    return source ? source->volume : 0.0f;
}

void SoundManager::SetVolume(float volume) {
    if (AudioSource* source = audioSource.Get()) source->volume = volume;
}

bool SoundManager::Mute() const {
    const AudioSource* source = audioSource.Get();
    return source && source->mute;
}

void SoundManager::SetMute(bool mute) {
    if (AudioSource* source = audioSource.Get()) source->mute = mute;
}

}  // namespace mf
