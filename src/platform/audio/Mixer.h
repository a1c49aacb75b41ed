#pragma once
// A small float mixer: voices of clips summed into stereo at 48 kHz, each scaled by its own
// volume and by its source's volume, silenced by its source's mute. The audio device's thread
// pulls from Render; the main thread starts, stops and adjusts voices. One lock guards both.
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace mf {

class Mixer {
public:
    static constexpr int kRate = 48000;
    static constexpr int kChannels = 2;

    struct Ended {
        uint64_t voice;
        uint32_t source;
    };

    // Starts a voice; returns its id (never 0).
    uint64_t Start(uint32_t source, std::shared_ptr<const ClipData> clip, float volume, bool loop);
    void StopVoice(uint64_t voice);
    void StopSource(uint32_t source);
    void SetSource(uint32_t source, float volume, bool mute);
    void ForgetSource(uint32_t source);
    void SetLoop(uint64_t voice, bool loop);
    bool SourcePlaying(uint32_t source) const;
    // Voices that reached their end since the last call.
    std::vector<Ended> TakeEnded();

    // Mixes frames of interleaved stereo into out (overwriting it).
    void Render(float* out, int frames);

    // Keeps a copy of everything rendered (for --audio-out).
    void SetCapture(bool capture);
    std::vector<float> TakeCapture();

private:
    struct Voice {
        uint64_t id;
        uint32_t source;
        std::shared_ptr<const ClipData> clip;
        float volume;
        bool loop;
        std::size_t frame = 0;
    };
    struct SourceMix {
        float volume = 1.0f;
        bool mute = false;
    };

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    std::unordered_map<uint32_t, SourceMix> sources_;
    std::vector<Ended> ended_;
    uint64_t nextVoice_ = 1;
    bool capture_ = false;
    std::vector<float> captured_;
};

}  // namespace mf
