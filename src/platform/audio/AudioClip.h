#pragma once
// Sound clips: WAV files below the assets folder, converted once to the mixer's format.
// Scene-file form: "click" (assets/audio/click.wav), a path like "audio/music_calm.wav", or null.
// A clip that cannot be read is reported when the scene is read and plays as silence.
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/FieldCodecs.h"

namespace mf {

struct ClipData {
    std::string name;
    std::vector<float> samples;  // at the mixer's rate: interleaved stereo, or mono (half the memory)
    int channels = 2;            // 1: mono, played on both sides alike
    std::atomic<bool> ready{false};
    bool tried = false;
    bool missing = false;
    std::size_t Frames() const { return samples.size() / static_cast<std::size_t>(channels); }
};

struct AudioClip {
    std::string name;
    std::shared_ptr<ClipData> data;

    // The clip of that name, read now if it was not read before.
    static AudioClip Named(const std::string& name);
    explicit operator bool() const { return data != nullptr; }
    float length() const;  // seconds (0 for a missing clip)
    friend bool operator==(const AudioClip& a, const AudioClip& b) { return a.data == b.data; }
};

template <>
struct FieldCodec<AudioClip> : PlainCopy<AudioClip> {
    static bool Read(const Json& j, AudioClip& c, ReadContext& ctx);
    static Json Write(const AudioClip& c, WriteContext&) {
        return c.name.empty() ? Json(nullptr) : Json(c.name);
    }
};

// Reads every clip named so far that was not read yet.
void LoadPendingClips();
// The file a clip name stands for, below the media root; "" with the reason for a name that would
// lead out of it.
std::filesystem::path ClipFile(const std::string& name, std::string* error = nullptr);

// The WAV formats ReadWav converts; others are refused.
inline constexpr int kMinWavRate = 8000;
inline constexpr int kMaxWavRate = 192000;
inline constexpr int kMaxWavChannels = 8;
// Reads a WAV file into interleaved stereo floats at the given rate; "" or an error text.
std::string ReadWav(const std::filesystem::path& file, int rate, std::vector<float>& out);
// The same, but a mono file stays mono (*channels is set to 1 or 2).
std::string ReadWav(const std::filesystem::path& file, int rate, std::vector<float>& out, int& channels);
// Writes interleaved stereo floats as 16-bit PCM.
bool WriteWav(const std::filesystem::path& file, int rate, const std::vector<float>& stereo);

}  // namespace mf
