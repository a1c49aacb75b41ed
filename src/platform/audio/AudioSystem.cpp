/*
 * Connects audio sources in the scene to the mixer and keeps a log of the sounds that start and
 * stop. A source asks the system for a voice; the system passes it to the mixer and notes it in
 * voices_ until it ends or is stopped. Once a frame Render pushes changed source fields to the
 * mixer and collects voices that ran out. Samples are pulled by SDL's callback when a device is
 * open; otherwise Render mixes them itself at the game clock's pace.
 */
#include "platform/audio/AudioSystem.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PlayerSettings.h"

namespace mf {
namespace {
constexpr std::size_t kMaxEvents = 100000;  // a long windowed run keeps only the first ones
constexpr int kChunk = 4096;

// SDL calls this from its own audio thread and counts in bytes, while the mixer counts in frames:
// with two float channels, 8192 bytes are 1024 frames.
void PullFromMixer(void* user, Uint8* stream, int bytes) {
    static_cast<Mixer*>(user)->Render(reinterpret_cast<float*>(stream),
                                      bytes / static_cast<int>(sizeof(float) * Mixer::kChannels));
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Audio sources
// ---------------------------------------------------------------------------------------------
void AudioSource::Describe(Schema<AudioSource>& s) {
    s.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("music", &AudioSource::music)
        .Field("mute", &AudioSource::mute)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Operation("Play", &AudioSource::Play)
        .Operation("Stop", &AudioSource::Stop);
}

AudioSystem* AudioSource::System() const {
    Engine* engine = gameObject().OwnerEngine();
    return engine ? engine->GetService<AudioSystem>() : nullptr;
}

// Restarts the main sound and leaves one-shots running. playing_ remembers which clip was started
// so that Sync can notice when the field changes. The voice starts at volume 1 because the
// source's own volume reaches the mixer through SetSource.
void AudioSource::Play() {
    AudioSystem* system = System();
    if (!system || !isActiveAndEnabled()) return;
    if (voice_) system->StopMainVoice(*this);
    playing_ = clip.data;
    if (!clip) return;
    voice_ = system->StartVoice(*this, clip, 1.0f, loop, false);
}

// Ends one-shots as well as the main voice. Unlike Play it does not ask whether the source is
// active, since OnDisable and OnDestroy depend on it.
void AudioSource::Stop() {
    if (AudioSystem* system = System()) system->StopVoices(*this);
    voice_ = 0;
    playing_.reset();
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    AudioSystem* system = System();
    if (!system || !isActiveAndEnabled() || !oneShot) return;
    // The voice number is not kept, so one-shots overlap freely and a change of clip does not cut
    // them off.
    system->StartVoice(*this, oneShot, volumeScale, false, true);
}

bool AudioSource::isPlaying() const {
    AudioSystem* system = System();
    // Asks the mixer rather than testing voice_, which stays set after a sound runs out until the
    // next Render clears it.
    return system && id_ != 0 && system->mixer_.SourcePlaying(id_);
}

float AudioSource::MixVolume() const {
    return volume * (music ? PlayerSettings::MusicVolume() : PlayerSettings::SoundVolume());
}

void AudioSource::OnEnable() {
    if (AudioSystem* system = System()) {
        // The number is given once and kept when the source is switched off and on, so the search
        // below is what prevents a second entry in sources_.
        if (id_ == 0) id_ = system->NewSourceId();
        bool known = false;
        for (const Ref<AudioSource>& r : system->sources_) known = known || r.Get() == this;
        if (!known) system->sources_.emplace_back(this);
        system->mixer_.SetSource(id_, MixVolume(), mute);
    }
    // This runs at every enabling, not just the first.
    if (playOnAwake) Play();
}

// A switched-off source falls silent, one-shots included.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
    // Stopping comes first, while the mixer still knows the source, so that its voices are logged
    // as stopped before it is forgotten.
    Stop();
    if (AudioSystem* system = System()) system->Forget(*this);
}

// ---------------------------------------------------------------------------------------------
// The service
// ---------------------------------------------------------------------------------------------
AudioSystem::AudioSystem(Engine& engine, Options options) : engine_(engine), options_(std::move(options)) {
    // Capture is switched on before the device can start pulling, so the recording includes the
    // first samples.
    if (!options_.audioOut.empty()) mixer_.SetCapture(true);
    // Every early return from here on leaves no device open, and Render then does the mixing.
    if (options_.silent) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogWarning(std::string("no sound card: ") + SDL_GetError() + "; sound stays silent");
        return;
    }
    SDL_AudioSpec want{};
    want.freq = Mixer::kRate;
    want.format = AUDIO_F32SYS;
    want.channels = Mixer::kChannels;
    want.samples = 1024;
    want.callback = &PullFromMixer;
    want.userdata = &mixer_;
    SDL_AudioSpec have{};
    // The final 0 allows no changes to the format, so SDL converts if the hardware differs and the
    // callback can count on float samples at the mixer's rate.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        LogWarning(std::string("the audio device cannot be opened: ") + SDL_GetError() +
                   "; sound stays silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // SDL opens devices paused; the callback starts running with this call.
    SDL_PauseAudioDevice(device_, 0);
}

AudioSystem::~AudioSystem() {
    Finish();
    if (device_ != 0) {
        // Closing the device ends the callbacks, which must happen before the mixer they use is
        // destroyed along with this object.
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool AudioSystem::Finish() {
    if (finished_ || options_.audioOut.empty()) return true;
    // Set before writing, so the capture is taken and written at most once; the destructor's call
    // does nothing if the game has already finished the recording.
    finished_ = true;
    const std::vector<float> captured = mixer_.TakeCapture();
    if (!WriteWav(options_.audioOut, Mixer::kRate, captured)) {
        LogError("cannot write the mixed sound to " + options_.audioOut.string());
        return false;
    }
    return true;
}

void AudioSystem::Record(Event::Kind kind, const std::string& clip, float volume, const std::string& source,
                         bool oneShot) {
    if (events_.size() >= kMaxEvents) return;
    events_.push_back({kind, engine_.clock().unscaledTime, clip, volume, source, oneShot});
}

uint64_t AudioSystem::StartVoice(AudioSource& source, const AudioClip& clip, float volume, bool loop,
                                 bool oneShot) {
    if (source.id_ == 0) source.id_ = NewSourceId();
    // The volume is set before the voice starts because the audio thread may pull samples between
    // the two calls.
    mixer_.SetSource(source.id_, source.MixVolume(), source.mute);
    const uint64_t voice = mixer_.Start(source.id_, clip.data, volume, loop);
    // The loudness for the log, fixed at the start: a one-shot at 0.5 on a source whose mix volume
    // is 0.4 is logged as 0.2, a muted one as 0. Only the source's share is clamped.
    const float heard = source.mute ? 0.0f : volume * std::clamp(source.MixVolume(), 0.0f, 1.0f);
    voices_.push_back({voice, source.id_, clip.name, source.gameObject().name, heard, oneShot});
    Record(Event::Kind::Start, clip.name, heard, source.gameObject().name, oneShot);
    return voice;
}

// A voice no longer in the list is ignored, so one that was already stopped is not logged a second
// time when the mixer reports it ended.
void AudioSystem::EndVoice(uint64_t voice) {
    for (auto it = voices_.begin(); it != voices_.end(); ++it)
        if (it->voice == voice) {
            Record(Event::Kind::Stop, it->clip, it->volume, it->object, it->oneShot);
            voices_.erase(it);
            return;
        }
}

void AudioSystem::StopMainVoice(AudioSource& source) {
    mixer_.StopVoice(source.voice_);
    EndVoice(source.voice_);
    source.voice_ = 0;
    source.playing_.reset();
}

void AudioSystem::StopVoices(AudioSource& source) {
    if (source.id_ == 0) return;
    mixer_.StopSource(source.id_);
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (it->source == source.id_) {
            Record(Event::Kind::Stop, it->clip, it->volume, it->object, it->oneShot);
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
}

void AudioSystem::Forget(AudioSource& source) {
    mixer_.ForgetSource(source.id_);
    sources_.erase(std::remove_if(sources_.begin(), sources_.end(),
                                  [&](const Ref<AudioSource>& r) { return !r || r.Get() == &source; }),
                   sources_.end());
}

void AudioSystem::Sync() {
    // Destroyed sources go first, because the loop below dereferences each entry without a check.
    sources_.erase(
        std::remove_if(sources_.begin(), sources_.end(), [](const Ref<AudioSource>& r) { return !r; }),
        sources_.end());
    // Fields the game writes directly take effect here, once a frame.
    for (const Ref<AudioSource>& ref : sources_) {
        AudioSource& s = *ref.Get();
        if (s.id_ == 0) continue;
        mixer_.SetSource(s.id_, s.MixVolume(), s.mute);
        if (s.voice_ == 0) continue;
        // Compares the shared records, not the names. The new clip does not start by itself; it
        // waits for Play.
        if (s.playing_ != s.clip.data) {
            // A new or cleared clip ends what the source was playing.
            StopMainVoice(s);
        } else {
            mixer_.SetLoop(s.voice_, s.loop);
        }
    }
}

void AudioSystem::Render() {
    // Runs before the mixing so that this frame's volume, mute, loop and clip changes already
    // apply to it.
    Sync();
    if (device_ == 0) {
        // The silent device keeps pace with the game clock.
        const uint64_t target = static_cast<uint64_t>(
            std::llround(engine_.clock().unscaledTime * static_cast<double>(Mixer::kRate)));
        scratch_.resize(static_cast<std::size_t>(kChunk) * Mixer::kChannels);
        while (framesRendered_ < target) {
            const int frames = static_cast<int>(std::min<uint64_t>(kChunk, target - framesRendered_));
            mixer_.Render(scratch_.data(), frames);
            framesRendered_ += static_cast<uint64_t>(frames);
        }
    }
    for (const Mixer::Ended& ended : mixer_.TakeEnded()) {
        EndVoice(ended.voice);
        // Frees the source whose main voice ran out. A one-shot matches none, since its number was
        // never stored in a source.
        for (const Ref<AudioSource>& ref : sources_)
            if (AudioSource* s = ref.Get(); s && s->voice_ == ended.voice) {
                s->voice_ = 0;
                s->playing_.reset();
            }
    }
}

// Clips that were already tried return at once, so this reads just those that were named but not
// yet loaded.
void AudioSystem::SceneLoaded() { LoadPendingClips(); }

}  // namespace mf
