#include "audio/ActionSound.h"

#include "audio/SoundManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace mf {

void ActionSound::Describe(Schema<ActionSound>& s) {
    s.Field("audioClip", &ActionSound::audioClip)
        .Field("audioWait", &ActionSound::audioWait)
        .Field("loop", &ActionSound::loop)
        .Field("audioLength", &ActionSound::audioLength)
        .Field("nextAudioClip", &ActionSound::nextAudioClip)
        .Field("destroy", &ActionSound::destroy)
        .Field("destroyWait", &ActionSound::destroyWait)
        .Operation("OnAudioPlay", &ActionSound::OnAudioPlay)
        .Operation("OnAudioStop", &ActionSound::OnAudioStop)
        .Operation("OffAudio", &ActionSound::OffAudio)
        .Operation("NextClip", &ActionSound::NextClip);
}

void ActionSound::WarnOnce(const std::string& why) {
    if (warned_) return;
    warned_ = true;
    LogWarning("ActionSound on \"" + gameObject().name + "\": " + why);
}

// Start runs once per component, so switching the object off and on never repeats the sound.
void ActionSound::Start() { Invoke("OnAudioPlay", audioWait); }

void ActionSound::OnAudioPlay() {
    SoundManager* manager = SoundManager::Instance();
    if (!manager) {
        // The scene still moves on, only without this sound.
        WarnOnce("no sound manager in this run; the sound is skipped");
    } else if (loop) {
        manager->PlayLoop(audioClip, 1.0f);
    } else {
        manager->PlayOneShot(audioClip, 1.0f);
    }
    if (loop) Invoke("OnAudioStop", audioLength);

    if (nextAudioClip) {
        Invoke("NextClip", audioLength);
    } else if (destroy) {
        ClearManagerClip(false);
        if (Engine* engine = gameObject().OwnerEngine()) engine->Destroy(gameObject(), destroyWait);
    } else {
        Invoke("OffAudio", audioLength);
    }
}

bool ActionSound::ClearManagerClip(bool loopOff) {
    SoundManager* manager = SoundManager::Instance();
    AudioSource* source = manager ? manager->audioSource.Get() : nullptr;
    if (!source) return false;
    source->clip = AudioClip{};
    if (loopOff) source->loop = false;
    return true;
}

void ActionSound::OnAudioStop() {
    ClearManagerClip(true);
    // A looping sound with a next one ends in the same instant as the hand-over; removing the
    // object would drop the hand-over, so it happens first.
    if (IsInvoking("NextClip")) {
        CancelInvoke("NextClip");
        NextClip();
    }
    if (Engine* engine = gameObject().OwnerEngine()) engine->Destroy(gameObject());
}

void ActionSound::OffAudio() {
    ClearManagerClip(true);
    gameObject().SetActive(false);
}

void ActionSound::NextClip() {
    GameObject* next = nextAudioClip.Get();
    if (!next) {
        WarnOnce("the next sound object is gone; nothing to switch on");
        return;
    }
    next->SetActive(true);
}

}  // namespace mf
