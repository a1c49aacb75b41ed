/*
 * Keeps one shared record per clip name and fills it from a WAV file at most once. The codec and
 * Named both get the record from Entry; Load then resolves the file, has ReadWav convert it to
 * floats at the mixer's rate, and publishes the result through the ready flag. The codec leaves
 * loading to LoadPendingClips when no engine is running. WriteWav goes the other way, from mixed
 * floats to a 16-bit file.
 */
#include "platform/audio/AudioClip.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>

#include "platform/AssetPath.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/audio/Mixer.h"
#include "platform/device/Assets.h"

namespace mf {
namespace {
std::map<std::string, std::shared_ptr<ClipData>>& Clips() {
    static std::map<std::string, std::shared_ptr<ClipData>> clips;
    return clips;
}

// The key is the name as written, so "click" and "audio/click.wav" get separate records and
// compare unequal even though both lead to one file.
std::shared_ptr<ClipData> Entry(const std::string& name) {
    auto& slot = Clips()[name];
    if (!slot) {
        slot = std::make_shared<ClipData>();
        slot->name = name;
    }
    return slot;
}

void Load(ClipData& clip) {
    if (clip.tried) return;
    // Set before the attempt, so a file that fails is reported once and not tried again.
    clip.tried = true;
    std::string err;
    const std::filesystem::path file = ClipFile(clip.name, &err);
    std::vector<float> samples;
    int channels = 2;
    if (!file.empty()) err = ReadWav(file, Mixer::kRate, samples, channels);
    if (!err.empty()) {
        clip.missing = true;
        LogError("sound clip \"" + clip.name + "\": " + (file.empty() ? "" : file.string() + ": ") + err +
                 "; it plays as silence");
    } else {
        clip.samples = std::move(samples);
        clip.channels = channels;
    }
    // Set last, with release order: a thread that sees ready through an acquire load also sees the
    // finished samples and channels. A missing clip becomes ready too, with no samples.
    clip.ready.store(true, std::memory_order_release);
}
}  // namespace

std::filesystem::path ClipFile(const std::string& name, std::string* error) {
    std::filesystem::path p(name);
    // Only a bare name is expanded: "click" becomes "audio/click.wav", while "click.wav" and
    // "audio/click" are looked up below the media root as they stand.
    if (!p.has_extension() && !p.has_parent_path()) p = std::filesystem::path("audio") / (name + ".wav");
    return ResolveAsset(MediaRoot(), p.string(), error);
}

// A clip whose file cannot be read still comes back with a record and so tests true; only an empty
// name gives an empty clip.
AudioClip AudioClip::Named(const std::string& name) {
    if (name.empty()) return {};
    std::shared_ptr<ClipData> data = Entry(name);
    Load(*data);
    return {name, data};
}

float AudioClip::length() const {
    // The acquire pairs with the release in Load, so the samples are not looked at before they are
    // complete.
    if (!data || !data->ready.load(std::memory_order_acquire)) return 0.0f;
    return static_cast<float>(data->Frames()) / static_cast<float>(Mixer::kRate);
}

bool FieldCodec<AudioClip>::Read(const Json& j, AudioClip& c, ReadContext& ctx) {
    if (j.is_null()) {
        c = {};
        return true;
    }
    if (!j.is_string() || j.get_ref<const std::string&>().empty())
        return ctx.Fail("expected a sound clip name or null, got " + JsonKind(j));
    const std::string& name = j.get_ref<const std::string&>();
    if (std::string why; !IsAssetName(name, &why)) return ctx.Fail("sound clip " + why);
    c = {name, Entry(name)};
    // The game reads clips with the scene; checking a scene file alone reads none.
    if (Engine::Current()) Load(*c.data);
    return true;
}

void LoadPendingClips() {
    // Only clips something still holds, as with pictures: a dropped scene's names are not loaded.
    for (auto& [name, clip] : Clips())
        if (clip.use_count() > 1) Load(*clip);
}

// Doubles each mono sample for callers that need stereo: 0.5, -0.25 becomes 0.5, 0.5, -0.25,
// -0.25.
std::string ReadWav(const std::filesystem::path& file, int rate, std::vector<float>& out) {
    int channels = 2;
    std::string error = ReadWav(file, rate, out, channels);
    if (error.empty() && channels == 1) {
        std::vector<float> stereo(out.size() * 2);
        for (std::size_t i = 0; i < out.size(); ++i) stereo[2 * i] = stereo[2 * i + 1] = out[i];
        out = std::move(stereo);
    }
    return error;
}

std::string ReadWav(const std::filesystem::path& file, int rate, std::vector<float>& out, int& channels) {
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.c_str(), &spec, &buffer, &length)) return SDL_GetError();
    // SDL's converter reads past its buffers at extreme rate ratios: only what a sound file plausibly
    // holds is converted.
    if (spec.freq < kMinWavRate || spec.freq > kMaxWavRate || spec.channels < 1 ||
        spec.channels > kMaxWavChannels) {
        SDL_FreeWAV(buffer);
        return "its format (" + std::to_string(spec.freq) + " Hz, " + std::to_string(spec.channels) +
               " channels) is not one the mixer takes: " + std::to_string(kMinWavRate) + " to " +
               std::to_string(kMaxWavRate) + " Hz, 1 to " + std::to_string(kMaxWavChannels) + " channels";
    }
    // Mono stays mono; anything from 2 to 8 channels comes out as stereo.
    channels = spec.channels == 1 ? 1 : 2;
    if (spec.format == AUDIO_S16SYS && spec.freq == rate && spec.channels == channels) {
        // Already at the mixer's rate and layout: only the samples' format changes, with SDL's
        // own scale, so the result is the converter's to the bit.
        const std::size_t count = length / sizeof(int16_t);
        out.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            int16_t v;
            // memcpy reads the sample without assuming that the byte buffer is aligned for
            // int16_t. The scale maps -32768 to -1 and 16384 to 0.5.
            std::memcpy(&v, buffer + i * sizeof(int16_t), sizeof v);
            out[i] = static_cast<float>(v) * (1.0f / 32768.0f);
        }
        SDL_FreeWAV(buffer);
        return "";
    }
    SDL_AudioStream* stream = SDL_NewAudioStream(spec.format, spec.channels, spec.freq, AUDIO_F32SYS,
                                                 static_cast<Uint8>(channels), rate);
    if (!stream) {
        SDL_FreeWAV(buffer);
        return SDL_GetError();
    }
    std::string error;
    // The flush tells the stream that no more input follows; without it, the last samples could
    // stay held back in the resampler.
    if (SDL_AudioStreamPut(stream, buffer, static_cast<int>(length)) != 0 ||
        SDL_AudioStreamFlush(stream) != 0) {
        error = SDL_GetError();
    } else {
        const int available = SDL_AudioStreamAvailable(stream);
        out.resize(static_cast<std::size_t>(available) / sizeof(float));
        const int got = SDL_AudioStreamGet(stream, out.data(), available);
        // Trims the buffer from the size announced to the bytes actually delivered.
        out.resize(got > 0 ? static_cast<std::size_t>(got) / sizeof(float) : 0);
    }
    SDL_FreeAudioStream(stream);
    SDL_FreeWAV(buffer);
    return error;
}

namespace {
// WAV numbers are little-endian, so the low byte goes first whatever the machine's own order:
// 0x1234 is written as 0x34, 0x12.
void Put16(std::ofstream& out, uint16_t v) {
    out.put(static_cast<char>(v & 0xff)).put(static_cast<char>(v >> 8));
}
void Put32(std::ofstream& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v & 0xffff));
    Put16(out, static_cast<uint16_t>(v >> 16));
}
}  // namespace

bool WriteWav(const std::filesystem::path& file, int rate, const std::vector<float>& stereo) {
    std::ofstream out(file, std::ios::binary);
    if (!out) return false;
    // Two bytes for each float: 1000 stereo frames are 2000 floats and 4000 bytes.
    const uint32_t dataBytes = static_cast<uint32_t>(stereo.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size counts what follows this field: 4 bytes for "WAVE", 24 for the format chunk, 8
    // for the data header, then the samples.
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 2);
    Put32(out, static_cast<uint32_t>(rate));
    // Bytes per second; one frame is two channels of two bytes, the 4 that the next field repeats.
    Put32(out, static_cast<uint32_t>(rate) * 4);
    Put16(out, 4);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    for (float s : stereo) {
        // Mixed sound can pass full scale, and a value beyond int16_t would not survive the cast.
        // So 1.5 is written as 32767, and 0.5 as 16383 because the cast truncates.
        const float clamped = std::clamp(s, -1.0f, 1.0f);
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(clamped * 32767.0f)));
    }
    return static_cast<bool>(out);
}

}  // namespace mf
