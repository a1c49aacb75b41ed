// The mixer, audio sources and the recording device.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "../ui/UiTestSupport.h"
#include "platform/device/Assets.h"

namespace mf::test {
namespace {

// A clip of constant level: its share in a mix is easy to see.
std::shared_ptr<ClipData> Level(float value, std::size_t frames, const std::string& name = "level") {
    auto clip = std::make_shared<ClipData>();
    clip->name = name;
    // Samples are interleaved left and right, so 100 frames take 200 values.
    clip->samples.assign(frames * 2, value);
    // Set by hand, because no loader fills this clip.
    clip->ready = true;
    return clip;
}

TEST(MixerTest, LayersVoicesAtTheirVolumesAndHonoursMute) {
    Mixer mixer;
    // The arguments are the source number, the clip, the voice's own volume and whether it loops.
    // Two voices may share a source, as here.
    mixer.Start(1, Level(0.25f, 100), 1.0f, false);
    mixer.Start(1, Level(0.5f, 50), 0.5f, false);
    mixer.Start(2, Level(0.125f, 100), 1.0f, true);
    // The source's volume multiplies that of its voices: 0.125 at voice volume 1 and source volume
    // 0.5 gives 0.0625.
    mixer.SetSource(2, 0.5f, false);
    std::vector<float> out(2 * 80);
    mixer.Render(out.data(), 80);
    EXPECT_FLOAT_EQ(out[0], 0.25f + 0.25f + 0.0625f);
    // Frame 49 is the last of the 50-frame clip and the + 1 picks its right sample; frame 50 is
    // the first without it.
    EXPECT_FLOAT_EQ(out[2 * 49 + 1], 0.25f + 0.25f + 0.0625f);
    EXPECT_FLOAT_EQ(out[2 * 50], 0.25f + 0.0625f) << "the short one-shot has ended";
    // Only the 50-frame voice has ended. The 100-frame one has 20 frames left after these 80, and
    // the third loops.
    ASSERT_EQ(mixer.TakeEnded().size(), 1u);

    mixer.SetSource(1, 1.0f, true);  // mute keeps the voices running, silently
    // Ten more frames take the muted voice to frame 90 of 100, so it still counts as playing.
    mixer.Render(out.data(), 10);
    EXPECT_FLOAT_EQ(out[0], 0.0625f);
    EXPECT_TRUE(mixer.SourcePlaying(1));
    // Source 1 is still muted, so stopping source 2 leaves nothing to hear.
    mixer.StopSource(2);
    mixer.Render(out.data(), 10);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
}

TEST(MixerTest, LoopsWrapAndLoudMixesClip) {
    Mixer mixer;
    auto clip = Level(0.0f, 4);
    // Four frames of different levels, the same left and right, so each output value tells which
    // frame was read.
    clip->samples = {0.1f, 0.1f, 0.2f, 0.2f, 0.3f, 0.3f, 0.4f, 0.4f};
    mixer.Start(1, clip, 1.0f, true);
    mixer.Start(1, Level(0.9f, 100), 1.0f, false);
    mixer.Start(1, Level(0.9f, 100), 1.0f, false);
    std::vector<float> out(2 * 6);
    mixer.Render(out.data(), 6);
    // The sum would be 0.1 + 0.9 + 0.9 = 1.9.
    EXPECT_FLOAT_EQ(out[0], 1.0f) << "the sum is clipped";
    // Voices are numbered from 1 in the order they were started, so 3 and 2 are the loud one-shots
    // and the loop stays.
    mixer.StopVoice(3);
    mixer.StopVoice(2);
    mixer.Render(out.data(), 6);
    // The first render read six frames of a four-frame loop and stopped at frame 2, so this one
    // begins at 0.3 and wraps after 0.4.
    const float expected[] = {0.3f, 0.4f, 0.1f, 0.2f, 0.3f, 0.4f};
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(out[2 * i], expected[i]) << i;
}

// A UiWorld with one sound source in it. The engine's object holds the component, and source only
// points to it.
struct AudioWorld : UiWorld {
    AudioSource* source = nullptr;
    AudioWorld() {
        GameObject& o = engine.CreateObject("Sound");
        source = &o.AddComponent<AudioSource>();
    }
};

TEST(AudioSourceTest, OneShotsLayerAtTheirVolumeAndADisabledSourceIsSilent) {
    AudioWorld w;
    const AudioClip a{"a", Level(0.2f, 48000, "a")};
    const AudioClip b{"b", Level(0.1f, 4800, "b")};
    w.source->volume = 0.5f;
    w.source->PlayOneShot(a, 1.0f);
    w.source->PlayOneShot(b, 0.8f);
    EXPECT_TRUE(w.source->isPlaying());
    std::vector<float> out(2);
    w.runtime.audio().mixer().Render(out.data(), 1);
    // The source's volume applies to both one-shots: 0.5 * (0.2 + 0.08) = 0.14.
    EXPECT_FLOAT_EQ(out[0], 0.5f * (0.2f + 0.8f * 0.1f));

    w.engine.Frame(0.2f);  // the short one ends after 0.1 s
    // Kept as a reference, so the checks further down also see events added later.
    const auto& events = w.runtime.audio().Events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].clip, "a");
    EXPECT_FLOAT_EQ(events[0].volume, 0.5f);
    EXPECT_EQ(events[1].clip, "b");
    // The event records the volume after both factors, 0.5 * 0.8.
    EXPECT_FLOAT_EQ(events[1].volume, 0.4f);
    EXPECT_EQ(events[2].kind, AudioSystem::Event::Kind::Stop);
    EXPECT_EQ(events[2].clip, "b");
    // The stop carries the time at the end of the 0.2 s frame, not the 0.1 s at which the samples
    // ran out.
    EXPECT_NEAR(events[2].time, 0.2, 1e-6);

    // Clip a lasts a second and is still running, so disabling the source adds the fourth event.
    w.source->SetEnabled(false);
    EXPECT_FALSE(w.source->isPlaying()) << "switching the source off stops its one-shots";
    EXPECT_EQ(events.back().kind, AudioSystem::Event::Kind::Stop);
    w.source->PlayOneShot(a, 1.0f);
    w.source->Play();
    w.runtime.audio().mixer().Render(out.data(), 1);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    // Two starts and two stops; the calls made while disabled have added none.
    EXPECT_EQ(events.size(), 4u) << "a disabled source starts nothing";
}

TEST(AudioSourceTest, MuteSilencesAndClearingTheClipStopsTheLoop) {
    AudioWorld w;
    w.source->clip = {"loop", Level(0.3f, 480, "loop")};
    w.source->loop = true;
    w.source->Play();
    w.engine.Frame(0.5f);  // longer than the clip: it loops
    EXPECT_TRUE(w.source->isPlaying());
    std::vector<float> out(2);
    // The field is only a setting: it reaches the mixer during the next Frame, so each change is
    // followed by one before rendering.
    w.source->mute = true;
    w.engine.Frame(0.1f);
    w.runtime.audio().mixer().Render(out.data(), 1);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    w.source->mute = false;
    w.engine.Frame(0.1f);
    w.runtime.audio().mixer().Render(out.data(), 1);
    // No second Play was needed, since the loop kept running while muted.
    EXPECT_FLOAT_EQ(out[0], 0.3f);

    w.source->clip = {};  // how the game stops its looping sound
    w.source->loop = false;
    // The source notices the cleared clip during this frame, and then stops its voice.
    w.engine.Frame(0.1f);
    EXPECT_FALSE(w.source->isPlaying());
    EXPECT_EQ(w.runtime.audio().Events().back().kind, AudioSystem::Event::Kind::Stop);
}

TEST(AudioClipTest, GeneratedClipsReadAndAMissingClipIsReportedAndSilent) {
    // The generated clips lie in the build directory.
    SetMediaRoot(std::filesystem::path(MARROWFEN_BINARY_DIR) / "assets");
    std::vector<std::string> errors;
    LogSink previous = SetLogSink([&](LogLevel level, std::string_view m) {
        if (level == LogLevel::Error) errors.emplace_back(m);
    });
    AudioWorld w;
    const std::string error = w.Load(R"({ "objects": [ { "id": "s", "name": "S", "components": [
        { "type": "AudioSource", "fields": { "clip": "no_such_clip", "playOnAwake": true } } ] },
        { "id": "m", "name": "M", "components": [ { "type": "AudioSource", "fields": { "clip": "click" } } ] } ] })");
    // Put back before the checks, because a failing ASSERT returns at once and would leave a sink
    // that refers to the local errors list.
    SetLogSink(previous);
    SetMediaRoot({});
    EXPECT_EQ(error, "") << "a missing clip does not stop the scene";
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("sound clip \"no_such_clip\""), std::string::npos) << errors[0];
    const AudioClip& click = w.Object("M").GetComponent<AudioSource>()->clip;
    EXPECT_GT(click.length(), 0.02f);
    EXPECT_LT(click.length(), 0.2f);
    w.engine.Frame(0.1f);  // the missing clip "plays" as silence and ends at once
    EXPECT_FALSE(w.Object("S").GetComponent<AudioSource>()->isPlaying());
}

TEST(AudioClipTest, WavWrittenAndReadBackKeepsTheSignal) {
    // The process id in the name keeps test processes running side by side from sharing a file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("marrowfen-wav-" + std::to_string(getpid()) + ".wav");
    std::vector<float> stereo;
    for (int i = 0; i < 4800; ++i) {
        const float v = 0.5f * std::sin(static_cast<float>(i) * 0.05f);
        // The right channel is the negated left, so swapped channels or a mix of the two would not
        // pass.
        stereo.insert(stereo.end(), {v, -v});
    }
    ASSERT_TRUE(WriteWav(file, Mixer::kRate, stereo));
    std::vector<float> back;
    ASSERT_EQ(ReadWav(file, Mixer::kRate, back), "");
    std::filesystem::remove(file);
    ASSERT_EQ(back.size(), stereo.size());
    // The tolerance is about two steps of a 16-bit sample, each 1/32768, which leaves room for
    // rounding.
    for (std::size_t i = 0; i < stereo.size(); ++i) ASSERT_NEAR(back[i], stereo[i], 1.0f / 16000.0f) << i;
    EXPECT_NE(ReadWav("/nonexistent.wav", Mixer::kRate, back), "");
}

// A mono file is kept mono (half the memory) and mixes exactly as its stereo reading does.
TEST(AudioClipTest, AMonoClipMixesLikeItsStereoReading) {
    const std::filesystem::path file =
        std::filesystem::path(MARROWFEN_BINARY_DIR) / "assets" / "audio" / "click.wav";
    std::vector<float> stereo, mono;
    int channels = 0;
    // This overload always gives stereo, while the one that takes channels keeps the file's own
    // count and reports it.
    ASSERT_EQ(ReadWav(file, Mixer::kRate, stereo), "");
    ASSERT_EQ(ReadWav(file, Mixer::kRate, mono, channels), "");
    ASSERT_EQ(channels, 1);
    ASSERT_EQ(mono.size() * 2, stereo.size());
    auto asClip = [](std::vector<float> samples, int n) {
        // Starting from an empty Level clip brings a name and the ready flag; only samples and
        // channel count are replaced.
        auto clip = Level(0.0f, 0);
        clip->samples = std::move(samples);
        clip->channels = n;
        return clip;
    };
    const auto monoClip = asClip(mono, 1);
    // A mono frame is one sample and a stereo frame two, so both readings must come to the same
    // number of frames.
    ASSERT_EQ(monoClip->Frames(), stereo.size() / 2);
    // Both voices must end within this render, including the 1000-frame level below, so the click
    // has to be at least 900 frames long.
    const int frames = static_cast<int>(monoClip->Frames()) + 100;  // past the end: the voice ends
    std::vector<std::vector<float>> mixes;
    for (const auto& clip : {monoClip, asClip(stereo, 2)}) {
        Mixer mixer;
        mixer.Start(1, clip, 0.5f, false);
        mixer.Start(1, Level(0.25f, 1000), 1.0f, false);
        std::vector<float> out(2 * static_cast<std::size_t>(frames));
        mixer.Render(out.data(), frames);
        EXPECT_EQ(mixer.TakeEnded().size(), 2u);
        mixes.push_back(out);
    }
    // Compared exactly, without a tolerance: the mono path must give the very same floats.
    EXPECT_EQ(mixes[0], mixes[1]);
    // Frame 200 lies within the level voice, which alone would give exactly 0.25. Without this
    // check, two mixes that both lacked the click would pass as equal.
    EXPECT_NE(mixes[0][2 * 200], 0.25f) << "the click is in the mix";
}

// A file already at the mixer's rate skips SDL's stream; its samples are still what SDL's own
// converter makes of them, to the bit.
TEST(AudioClipTest, AClipAtTheMixersRateReadsAsSdlConvertsIt) {
    const std::filesystem::path file =
        std::filesystem::path(MARROWFEN_BINARY_DIR) / "assets" / "audio" / "tick.wav";
    std::vector<float> read;
    int channels = 0;
    ASSERT_EQ(ReadWav(file, Mixer::kRate, read, channels), "");
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    ASSERT_NE(SDL_LoadWAV(file.c_str(), &spec, &buffer, &length), nullptr);
    // Equal rates are the condition for the path under test, so a differently generated file
    // should stop the test here.
    ASSERT_EQ(spec.freq, Mixer::kRate);
    ASSERT_EQ(int(spec.channels), channels);
    SDL_AudioCVT cvt;
    // Only the sample format changes, as rate and channels are the same on both sides. SDL returns
    // 0 when nothing needs converting and a negative value on failure, so both 0 and 1 are fine.
    ASSERT_GE(SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, spec.channels,
                                spec.freq),
              0);
    // SDL converts in place, so the buffer needs room for the grown data: 1000 bytes of 16-bit
    // samples become 2000 bytes of floats.
    std::vector<Uint8> work(static_cast<std::size_t>(length) * static_cast<std::size_t>(cvt.len_mult));
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    ASSERT_EQ(SDL_ConvertAudio(&cvt), 0);
    // len_cvt is the size in bytes after conversion, hence the division.
    std::vector<float> expected(static_cast<std::size_t>(cvt.len_cvt) / sizeof(float));
    std::memcpy(expected.data(), work.data(), expected.size() * sizeof(float));
    // Makes sure the comparison is not between two empty or tiny lists.
    ASSERT_GT(expected.size(), 1000u);
    EXPECT_EQ(read, expected);
}

// A 16-bit PCM WAV file with any rate and channel count in its header and a little silence.
void WriteHeaderWav(const std::filesystem::path& file, uint32_t rate, uint16_t channels) {
    std::ofstream out(file, std::ios::binary);
    auto put = [&](uint32_t v, int bytes) {
        // WAV numbers are little-endian, so the low byte goes first: 48000 is 0xBB80 and is
        // written as 80 BB 00 00.
        for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    // A block is one frame of 16-bit samples. For stereo that is 4 bytes, and 64 frames make 256
    // bytes of data.
    const uint32_t frames = 64, block = 2u * channels, data = frames * block;
    out.write("RIFF", 4);
    // The RIFF size leaves out the first 8 bytes of the file: 292 for stereo, in a file of 300.
    put(36 + data, 4);
    out.write("WAVEfmt ", 8);
    put(16, 4);
    // Format 1 is uncompressed PCM.
    put(1, 2);
    put(channels, 2);
    put(rate, 4);
    put(rate * block, 4);
    put(block, 2);
    put(16, 2);
    out.write("data", 4);
    put(data, 4);
    for (uint32_t i = 0; i < data; ++i) out.put('\0');
}

TEST(AudioClipTest, RatesAndChannelCountsTheMixerCannotTakeAreRefused) {
    struct Case {
        uint32_t rate;
        uint16_t channels;
        bool read;
    };
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("marrowfen-rate-" + std::to_string(getpid()) + ".wav");
    // The lower limit is pinned exactly, with 7999 refused and 8000 taken; above, 96000 is taken
    // and 400000 refused. Six channels are accepted too.
    for (const Case& c :
         {Case{1, 2, false}, Case{2, 1, false}, Case{3, 2, false}, Case{50, 2, false}, Case{7999, 2, false},
          Case{400000, 2, false}, Case{8000, 1, true}, Case{22050, 2, true}, Case{44100, 1, true},
          Case{96000, 2, true}, Case{48000, 6, true}}) {
        SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.channels) + " channels");
        // Each case overwrites the same file, since the stream truncates it on opening.
        WriteHeaderWav(file, c.rate, c.channels);
        std::vector<float> samples;
        const std::string error = ReadWav(file, Mixer::kRate, samples);
        EXPECT_EQ(error.empty(), c.read) << error;
        if (!c.read) {
            // A refused file must leave no samples behind, not just return an error.
            EXPECT_TRUE(samples.empty());
            EXPECT_NE(error.find("not one the mixer takes"), std::string::npos) << error;
        }
    }
    std::filesystem::remove(file);
}

TEST(AudioClipTest, AClipOfAnOddRateIsReportedOnceAndPlaysAsSilence) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("marrowfen-oddrate-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "audio");
    // The file must sit under audio in the media root, because the scene names the clip without
    // folder or extension. Its rate of 3 Hz is among those refused above.
    WriteHeaderWav(dir / "audio" / "odd_rate.wav", 3, 2);
    SetMediaRoot(dir);
    std::vector<std::string> errors;
    LogSink previous = SetLogSink([&](LogLevel level, std::string_view m) {
        if (level == LogLevel::Error) errors.emplace_back(m);
    });
    {
        // The world lives in its own block, so it is gone before the sink and media root are put
        // back and the folder is deleted.
        AudioWorld w;
        // Two sources use the same clip, so the single error expected below shows that it is
        // reported per clip and not per source.
        const std::string error = w.Load(R"({ "objects": [
            { "id": "a", "name": "A", "components": [ { "type": "AudioSource", "fields": { "clip": "odd_rate", "playOnAwake": true } } ] },
            { "id": "b", "name": "B", "components": [ { "type": "AudioSource", "fields": { "clip": "odd_rate", "playOnAwake": true } } ] } ] })");
        EXPECT_EQ(error, "");
        w.engine.Frame(0.1f);
        EXPECT_FALSE(w.Object("A").GetComponent<AudioSource>()->isPlaying());
    }
    SetLogSink(previous);
    SetMediaRoot({});
    std::filesystem::remove_all(dir);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("sound clip \"odd_rate\""), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace mf::test
