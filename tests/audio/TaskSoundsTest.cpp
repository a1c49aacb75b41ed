// The play's one-shot sounds: the generated clips and their levels against the music, the
// sound-effects switch, and steps that keep time with the walk and run clips.
#include "audio/TaskSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "../frontend/FrontendWorld.h"
#include "audio/Footsteps.h"
#include "frontend/T_Text.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/device/Assets.h"

namespace mf {
namespace {

// Checks the one-shot sounds in two ways. The generated clips are read from the build's assets and
// their peaks, scaled by playing volume, are held against the music. Then a scene is stepped frame
// by frame and the audio system's event list is read back for what started and how loud. The loops
// over sounds run through kAll, so a sound missing from it goes unchecked.
constexpr TaskSound kAll[] = {TaskSound::Footstep, TaskSound::Pick,   TaskSound::PutDown, TaskSound::Pour,
                              TaskSound::Door,     TaskSound::Crouch, TaskSound::Action};
constexpr float kMusicVolume = 0.6f;  // the music player's source (prefabs/BGM.json)

// The largest absolute sample, with full scale at 1. An unreadable clip throws and so fails the
// test; one with no samples gives 0, which the audible check refuses.
float Peak(const std::string& clip) {
    std::vector<float> samples;
    const std::filesystem::path file =
        std::filesystem::path(MARROWFEN_BINARY_DIR) / "assets/audio" / (clip + ".wav");
    const std::string error = ReadWav(file, Mixer::kRate, samples);
    if (!error.empty()) throw std::runtime_error(error);
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

TEST(TaskSoundsTest, EveryClipIsGeneratedAndPlaysBelowTheMusic) {
    const float music = Peak("music_calm") * kMusicVolume;
    for (TaskSound sound : kAll) {
        const std::string clip(TaskSoundClip(sound));
        SCOPED_TRACE(clip);
        const float peak = Peak(clip);
        EXPECT_GT(peak, 0.05f) << "audible";
        EXPECT_LT(peak, 1.0f) << "not clipped";
        // The music's peak is the ceiling, with 5% to spare: a music peak of 0.5 plays at 0.3, so
        // a sound may reach 0.315.
        EXPECT_LE(peak * TaskSoundVolume(sound), music * 1.05f);
    }
    EXPECT_LT(Peak("click") * T_Text::kClickVolume, music * 0.5f) << "the typing runs under the music";
}

struct SoundFixture : test::FrontendWorld {
    SoundFixture() { SetMediaRoot(std::filesystem::path(MARROWFEN_BINARY_DIR) / "assets"); }
    // The media root is set outside the fixture's own members, so it is cleared here to keep it
    // from reaching later tests.
    ~SoundFixture() { SetMediaRoot({}); }
    std::vector<float> Played(const std::string& clip) {
        std::vector<float> volumes;
        for (const auto& e : runtime.audio().Events())
            if (e.kind == AudioSystem::Event::Kind::Start && e.clip == clip) volumes.push_back(e.volume);
        return volumes;
    }
};

const char* kWalker = R"({ "objects": [
    { "prefab": "prefabs/SoundManager", "id": "sound" },
    { "id": "walker", "components": [ { "type": "Footsteps", "fields": { "model": "@model" } } ],
      "children": [ { "prefab": "prefabs/Character", "id": "model" } ] }
] })";

TEST(TaskSoundsTest, EachSoundPlaysOnceThroughTheSoundManagerAndTheSwitchSilencesIt) {
    for (int off : {0, 1}) {
        SCOPED_TRACE(off);
        SoundFixture w;
        w.LoadText(kWalker);
        // A stored 1 means silent, the reverse of how the key reads.
        Store::SetInt("SoundOnPref", off);
        for (TaskSound sound : kAll) PlayTaskSound(sound);
        w.Frames(1, 0.02f);
        for (TaskSound sound : kAll) {
            const std::string clip(TaskSoundClip(sound));
            // Comparing whole vectors checks the count as well as the level: a silenced sound
            // still starts exactly once, at volume 0.
            EXPECT_EQ(w.Played(clip), std::vector<float>{off ? 0.0f : TaskSoundVolume(sound)}) << clip;
        }
    }
}

TEST(TaskSoundsTest, StepsKeepTimeWithTheWalkAndRunClipsAndStopWithTheModel) {
    SoundFixture w;
    w.LoadText(kWalker);
    w.Frames(1, 0.02f);
    Animator& animator = *w.Get("model").GetComponent<Animator>();
    const Footsteps& steps = *w.Get("walker").GetComponent<Footsteps>();

    w.Frames(50, 0.02f);
    EXPECT_EQ(steps.stepsPlayed(), 0) << "standing";

    // Two landings a cycle: the one on entering the clip, then one every half cycle.
    const struct {
        const char* state;
        float blend;
    } gaits[] = {{"Walk", 0.0f}, {"Run", 0.5f}};
    int before = 0;
    for (const auto& gait : gaits) {
        SCOPED_TRACE(gait.state);
        animator.SetBool("walk", true);
        animator.SetFloat("walkBlend", gait.blend);
        int frames = 0;
        while (!animator.IsInState(gait.state) && frames++ < 100) w.Frames(1, 0.02f);
        ASSERT_TRUE(animator.IsInState(gait.state));
        // Counted only after the state is entered, so the entering step may already be included;
        // the tolerance of 1 below covers that.
        before = steps.stepsPlayed();
        w.Frames(150, 0.02f);
        // The normalized time counts cycles, so 3.4 gives floor(6.8) = 6 halves and 7 expected
        // steps, with 6 to 8 accepted.
        const int halves = static_cast<int>(std::floor(animator.normalizedTime() * 2.0f));
        EXPECT_GE(halves, 3) << "a few cycles in three seconds";
        EXPECT_NEAR(steps.stepsPlayed() - before, halves + 1, 1);
    }
    EXPECT_EQ(static_cast<int>(w.Played("footstep").size()), steps.stepsPlayed());

    animator.SetBool("walk", false);
    animator.SetFloat("walkBlend", 0.0f);
    // Lets the run fade out before the count is taken, so a last step on the way to standing is no
    // failure.
    w.Frames(30, 0.02f);
    before = steps.stepsPlayed();
    w.Frames(100, 0.02f);
    EXPECT_EQ(steps.stepsPlayed(), before) << "standing again";
}

}  // namespace
}  // namespace mf
