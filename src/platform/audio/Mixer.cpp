/*
 * Mixes playing voices into interleaved stereo blocks. Start adds a voice under a fresh id; Render
 * adds that voice's samples to the block, moves its position on, then removes finished voices and
 * queues them for TakeEnded. Voices removed by StopVoice or StopSource are not queued, so
 * TakeEnded reports natural ends only. Each method holds the one mutex for its whole run, so a
 * change lands between blocks and never inside one.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>

namespace mf {

uint64_t Mixer::Start(uint32_t source, std::shared_ptr<const ClipData> clip, float volume, bool loop) {
    std::lock_guard lock(mutex_);
    const uint64_t id = nextVoice_++;
    voices_.push_back({id, source, std::move(clip), volume, loop, 0});
    return id;
}

void Mixer::StopVoice(uint64_t voice) {
    std::lock_guard lock(mutex_);
    voices_.erase(
        std::remove_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; }),
        voices_.end());
}

void Mixer::StopSource(uint32_t source) {
    std::lock_guard lock(mutex_);
    voices_.erase(
        std::remove_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.source == source; }),
        voices_.end());
}

// Kept by source id whether or not a voice exists yet, so it may be called before Start.
void Mixer::SetSource(uint32_t source, float volume, bool mute) {
    std::lock_guard lock(mutex_);
    sources_[source] = {std::clamp(volume, 0.0f, 1.0f), mute};
}

// Voices of a forgotten source play on at full source volume and unmuted, so stop them first.
void Mixer::ForgetSource(uint32_t source) {
    std::lock_guard lock(mutex_);
    sources_.erase(source);
}

// Turning loop off lets the current pass play out; an id that has already ended is ignored.
void Mixer::SetLoop(uint64_t voice, bool loop) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.id == voice) v.loop = loop;
}

bool Mixer::SourcePlaying(uint32_t source) const {
    std::lock_guard lock(mutex_);
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.source == source; });
}

std::vector<Mixer::Ended> Mixer::TakeEnded() {
    std::lock_guard lock(mutex_);
    std::vector<Ended> out;
    out.swap(ended_);
    return out;
}

void Mixer::Render(float* out, int frames) {
    std::lock_guard lock(mutex_);
    const std::size_t n = static_cast<std::size_t>(std::max(frames, 0));
    std::fill(out, out + n * kChannels, 0.0f);
    for (Voice& v : voices_) {
        // A clip still being read stays silent and waits.
        if (!v.clip || !v.clip->ready.load(std::memory_order_acquire)) continue;
        auto s = sources_.find(v.source);
        const float sourceVolume = s == sources_.end() ? 1.0f : s->second.volume;
        const bool mute = s != sources_.end() && s->second.mute;
        // Muting only zeroes the gain: the position still advances, so an unmuted voice resumes
        // further along.
        const float gain = mute ? 0.0f : std::max(v.volume, 0.0f) * sourceVolume;
        const std::vector<float>& samples = v.clip->samples;
        static_assert(kChannels == 2, "a mono clip is spread over two channels");
        const bool mono = v.clip->channels == 1;
        const std::size_t length = v.clip->Frames();
        std::size_t i = 0;
        // With 30 frames wanted and a 100-frame clip at frame 90, the first run is 10; a looping
        // voice wraps and adds 20 more, while any other leaves the rest silent.
        while (i < n && length > 0) {
            if (v.frame >= length) {
                if (!v.loop) break;
                v.frame = 0;
            }
            const std::size_t run = std::min(n - i, length - v.frame);
            float* dst = out + i * kChannels;
            if (mono) {
                const float* src = &samples[v.frame];
                for (std::size_t k = 0; k < run; ++k) {
                    dst[2 * k] += src[k] * gain;
                    dst[2 * k + 1] += src[k] * gain;
                }
            } else {
                const float* src = &samples[v.frame * kChannels];
                for (std::size_t k = 0; k < run * kChannels; ++k) dst[k] += src[k] * gain;
            }
            i += run;
            v.frame += run;
        }
        // One past the length means finished. A looping voice resting exactly at the length must
        // survive to wrap in the next block.
        if (length == 0 || (!v.loop && v.frame >= length)) v.frame = length + 1;  // marks the end
    }
    for (auto it = voices_.begin(); it != voices_.end();) {
        // A clip may become ready after the loop above skipped it; its position is still 0, so it
        // stays.
        const bool ready = it->clip && it->clip->ready.load(std::memory_order_acquire);
        const std::size_t length = ready ? it->clip->Frames() : 0;
        if (ready && it->frame > length) {
            ended_.push_back({it->id, it->source});
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
    // Clamped after summing: two voices at 0.8 give 1.6, which becomes 1.0. The capture gets these
    // clamped samples.
    for (std::size_t k = 0; k < n * kChannels; ++k) out[k] = std::clamp(out[k], -1.0f, 1.0f);
    if (capture_) captured_.insert(captured_.end(), out, out + n * kChannels);
}

void Mixer::SetCapture(bool capture) {
    std::lock_guard lock(mutex_);
    capture_ = capture;
}

std::vector<float> Mixer::TakeCapture() {
    std::lock_guard lock(mutex_);
    std::vector<float> out;
    out.swap(captured_);
    return out;
}

}  // namespace mf
