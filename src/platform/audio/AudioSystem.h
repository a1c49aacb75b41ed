#pragma once
// Sound: audio sources in the scene play clips through the mixer, and the mixer feeds an audio
// device. Windowed runs open an SDL2 audio device; headless runs (and any run whose device
// cannot be opened) use a silent device that mixes in step with the game clock. Every device
// records each start and stop with its time, clip and volume, and --audio-out writes what was
// mixed as a WAV file.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/EngineService.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"

namespace mf {

class Engine;
class AudioSystem;

class AudioSource : public Component {
public:
    AudioClip clip;
    float volume = 1.0f;
    bool mute = false;
    bool loop = false;
    bool playOnAwake = false;  // starts the clip each time the source is switched on
    bool music = false;        // follows the player's music volume (else the sound volume)

    static void Describe(Schema<AudioSource>& s);

    // Starts the clip from its beginning (a disabled source plays nothing).
    void Play();
    // Stops the clip and every one-shot of this source.
    void Stop();
    // Plays a clip once, layered over whatever this source plays; volumeScale × volume.
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1.0f);
    bool isPlaying() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;
    AudioSystem* System() const;
    // volume × the player's music or sound volume: what the mixer is given for this source.
    float MixVolume() const;
    uint32_t id_ = 0;
    uint64_t voice_ = 0;
    std::shared_ptr<ClipData> playing_;  // the clip the main voice plays
};

class AudioSystem : public EngineService {
public:
    struct Options {
        bool silent = true;              // the recording device instead of a sound card
        std::filesystem::path audioOut;  // --audio-out
    };
    struct Event {
        enum class Kind { Start, Stop };
        Kind kind;
        double time;  // unscaled seconds
        std::string clip;
        float volume;        // the voice's volume × the source's (0 while muted)
        std::string source;  // the source's object
        bool oneShot;
    };

    AudioSystem(Engine& engine, Options options);
    ~AudioSystem() override;

    Mixer& mixer() { return mixer_; }
    const std::vector<Event>& Events() const { return events_; }
    // Writes the audio mixed so far (or nothing without --audio-out); false on a write error.
    bool Finish();

    void Render() override;
    void SceneLoaded() override;

private:
    friend class AudioSource;
    uint32_t NewSourceId() { return nextSource_++; }
    uint64_t StartVoice(AudioSource& source, const AudioClip& clip, float volume, bool loop, bool oneShot);
    void Record(Event::Kind kind, const std::string& clip, float volume, const std::string& source,
                bool oneShot);
    // Records the end of a voice the mixer no longer plays and forgets it.
    void EndVoice(uint64_t voice);
    // Stops the voice Play started on the source (not its one-shots).
    void StopMainVoice(AudioSource& source);
    void StopVoices(AudioSource& source);
    void Forget(AudioSource& source);
    void Sync();

    Engine& engine_;
    Options options_;
    Mixer mixer_;
    uint32_t device_ = 0;  // SDL audio device, 0: the silent device
    uint64_t framesRendered_ = 0;
    std::vector<float> scratch_;
    std::vector<Ref<AudioSource>> sources_;
    struct VoiceInfo {
        uint64_t voice;
        uint32_t source;
        std::string clip, object;
        float volume;
        bool oneShot;
    };
    std::vector<VoiceInfo> voices_;
    std::vector<Event> events_;
    uint32_t nextSource_ = 1;
    bool finished_ = false;
};

}  // namespace mf
