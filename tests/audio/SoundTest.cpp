// The sound manager, the music player and timed action sounds, heard through the recording device.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "../support/TestWorld.h"
#include "ads/Ad_Manager.h"
#include "audio/ActionSound.h"
#include "audio/BGM.h"
#include "audio/SoundManager.h"
#include "game/GameTypes.h"
#include "platform/Engine.h"
#include "platform/SceneManager.h"
#include "platform/SettingsStore.h"
#include "platform/audio/AudioSystem.h"
#include "platform/device/Assets.h"

namespace mf {
namespace {

using Kind = AudioSystem::Event::Kind;

// A clip of constant level and a given length: long enough that it cannot end during a test.
AudioClip Tone(const std::string& name, float seconds = 10.0f) {
    auto data = std::make_shared<ClipData>();
    data->name = name;
    data->samples.assign(static_cast<std::size_t>(seconds * Mixer::kRate) * 2, 0.1f);
    data->ready = true;
    return {name, data};
}

// Frames of a quarter second: every time below is exact in binary. The shipped scenes name the
// generated clips, which live in the build tree.
struct SoundWorld : test::TestWorld {
    SoundWorld() : TestWorld({.frameSeconds = 0.25f, .builtClips = true}) {}
    const std::vector<AudioSystem::Event>& Events() { return runtime.audio().Events(); }
    int Count(Kind kind, const std::string& clip) {
        return static_cast<int>(std::count_if(Events().begin(), Events().end(), [&](const auto& e) {
            return e.kind == kind && e.clip == clip;
        }));
    }
    template <class T>
    int Alive() {
        int n = 0;
        for (auto& root : engine.Roots()) {
            std::vector<T*> found;
            root->GetComponentsInChildren(found, true);
            for (T* t : found) n += t->gameObject().IsDestroyRequested() ? 0 : 1;
        }
        return n;
    }
    // Audio sources on the sound manager's and the music player's objects, not on their way out.
    int SoundSetSources() {
        int n = 0;
        for (auto& root : engine.Roots()) {
            std::vector<AudioSource*> found;
            root->GetComponentsInChildren(found, true);
            for (AudioSource* source : found) {
                const GameObject& o = source->gameObject();
                if (o.IsDestroyRequested()) continue;
                n += o.GetComponent<SoundManager>() || o.GetComponent<BGM>() ? 1 : 0;
            }
        }
        return n;
    }
    // The sound manager as the prefab makes it, built by hand.
    SoundManager& MakeManager() {
        GameObject& o = engine.CreateObject("SoundManager");
        o.AddComponent<AudioSource>();
        return o.AddComponent<SoundManager>();
    }
};

TEST(SoundManagerTest, FirstManagersOfTheRunSurviveASceneLoadAndLaterCopiesRemoveThemselves) {
    SoundWorld w;
    ASSERT_EQ(w.engine.scenes().LoadNow("Splash"), "");
    w.Frames(1);
    SoundManager* sound = SoundManager::Instance();
    BGM* music = BGM::Instance();
    Ad_Manager* ads = Ad_Manager::Instance.Get();
    ASSERT_TRUE(sound && music && ads);
    AudioSource* source = sound->audioSource.Get();
    ASSERT_TRUE(source);
    EXPECT_EQ(source, sound->gameObject().GetComponent<AudioSource>()) << "the source on its own object";
    EXPECT_EQ(w.Count(Kind::Start, "music_calm"), 1);

    for (const char* next : {"MainMenu", "LevelSelector", "Loading"}) {
        SCOPED_TRACE(next);
        w.engine.scenes().Load(next);
        w.Frames(2);
        EXPECT_EQ(w.engine.SceneName(), next);
        EXPECT_EQ(SoundManager::Instance(), sound);
        EXPECT_EQ(BGM::Instance(), music);
        EXPECT_EQ(Ad_Manager::Instance.Get(), ads);
        EXPECT_EQ(sound->audioSource.Get(), source) << "callers keep the first persistent source";
        EXPECT_EQ(w.Alive<SoundManager>(), 1);
        EXPECT_EQ(w.Alive<BGM>(), 1);
        EXPECT_EQ(w.Alive<Ad_Manager>(), 1);
        // Screens carry their own click sources; only the sound set's objects are counted.
        EXPECT_EQ(w.SoundSetSources(), 2) << "no second persistent source";
    }
    EXPECT_EQ(w.Count(Kind::Start, "music_calm"), 1) << "a later copy's music is never heard";
    EXPECT_EQ(w.Count(Kind::Stop, "music_calm"), 0) << "the music runs on across the loads";
}

TEST(SoundManagerTest, OneShotsLayerAndOneLoopAtATimeReplacesTheLast) {
    SoundWorld w;
    SoundManager& sm = w.MakeManager();
    Store::SetInt("SoundOnPref", 1);  // the effects setting governs button clicks only
    sm.PlayOneShot(Tone("goal"), 0.8f);
    sm.PlayOneShot(Tone("cheer"), 1.0f);
    sm.PlayLoop(Tone("water"), 0.5f);
    sm.PlayLoop(Tone("hiss"), 0.25f);
    w.Frames(1);

    ASSERT_EQ(w.Events().size(), 5u);
    struct Expected {
        Kind kind;
        const char* clip;
        float volume;
        bool oneShot;
    };
    const Expected expected[] = {{Kind::Start, "goal", 0.8f, true},
                                 {Kind::Start, "cheer", 1.0f, true},
                                 {Kind::Start, "water", 0.5f, false},
                                 {Kind::Stop, "water", 0.5f, false},
                                 {Kind::Start, "hiss", 0.25f, false}};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(w.Events()[i].kind, expected[i].kind);
        EXPECT_EQ(w.Events()[i].clip, expected[i].clip);
        EXPECT_FLOAT_EQ(w.Events()[i].volume, expected[i].volume);
        EXPECT_EQ(w.Events()[i].oneShot, expected[i].oneShot);
    }
    AudioSource& source = *sm.audioSource;
    EXPECT_EQ(source.clip.name, "hiss");
    EXPECT_TRUE(source.loop);
    EXPECT_FLOAT_EQ(sm.Volume(), 0.25f);

    // Volume and Mute are the source's own; a muted manager keeps its voices, silently.
    sm.SetVolume(0.5f);
    sm.SetMute(true);
    EXPECT_FLOAT_EQ(source.volume, 0.5f);
    EXPECT_TRUE(source.mute && sm.Mute());
    sm.PlayOneShot(Tone("page"), 1.0f);
    EXPECT_FLOAT_EQ(w.Events().back().volume, 0.0f);

    // Callers end the loop by clearing the clip and its looping; the one-shots play on.
    source.clip = {};
    source.loop = false;
    w.Frames(1);
    EXPECT_EQ(w.Count(Kind::Stop, "hiss"), 1);
    EXPECT_EQ(w.Count(Kind::Stop, "goal") + w.Count(Kind::Stop, "cheer"), 0);
    EXPECT_TRUE(source.isPlaying());
}

TEST(SoundManagerTest, AManagerWithoutASourceIsReportedAndStaysSilent) {
    SoundWorld w;
    std::vector<std::string> warnings;
    LogSink previous = SetLogSink([&](LogLevel level, std::string_view m) {
        if (level >= LogLevel::Warning) warnings.emplace_back(m);
    });
    SoundManager& sm = w.engine.CreateObject("Bare").AddComponent<SoundManager>();
    sm.PlayOneShot(Tone("goal"), 1.0f);
    sm.PlayLoop(Tone("water"), 1.0f);
    sm.SetVolume(0.3f);
    sm.SetMute(true);
    w.Frames(1);
    SetLogSink(previous);
    EXPECT_TRUE(w.Events().empty());
    EXPECT_FLOAT_EQ(sm.Volume(), 0.0f);
    EXPECT_FALSE(sm.Mute());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("no AudioSource"), std::string::npos) << warnings[0];
}

TEST(BGMTest, MusicFollowsTheStoredSettingEveryFrame) {
    SoundWorld w;
    Store::SetInt(BGM::kMusicKey, 1);  // off before the player exists: the music never starts
    GameObject& o = w.engine.CreateObject("BGM");
    o.SetActive(false);
    o.AddComponent<BGM>();
    AudioSource& source = o.AddComponent<AudioSource>();
    source.clip = Tone("music");
    source.loop = true;
    source.playOnAwake = true;
    o.SetActive(true);
    w.Frames(1);
    EXPECT_EQ(w.Count(Kind::Start, "music"), 0);

    struct Step {
        int stored;
        bool playing;
        int starts;  // music starts heard so far
    };
    // Anything but 0 is off, as the settings panel shows it.
    const Step steps[] = {{0, true, 1},   {0, true, 1}, {1, false, 1},  {7, false, 1}, {0, true, 2},
                          {-1, false, 2}, {0, true, 3}, {25, false, 3}, {1, false, 3}};
    for (const Step& step : steps) {
        SCOPED_TRACE("MusicOnPref " + std::to_string(step.stored));
        Store::SetInt(BGM::kMusicKey, step.stored);
        w.Frames(1);
        EXPECT_EQ(source.enabled(), step.playing);
        EXPECT_EQ(source.isPlaying(), step.playing);
        EXPECT_EQ(w.Count(Kind::Start, "music"), step.starts);
    }
}

// The three follow-ups of an action sound, with and without looping. Times: the object's first
// frame is t = 0.25, the sound starts 0.5 s later (t = 0.75), its follow-up comes 1 s after the
// start (t = 1.75) and a removal asked for 2 s after the start comes at t = 2.75.
struct FollowUpCase {
    const char* name;
    bool loop, next, destroy;
    const char* clipAtStart;  // the manager's clip once the sound started: "hum" was there before
    const char* clipAfter;    // … after the follow-up
    bool loopAfter;           // the manager's looping flag after the follow-up
    const char* selfAfter;    // "active", "off" or "gone" after the follow-up
    const char* selfLate;     // … at t = 2.75
};

void PrintTo(const FollowUpCase& c, std::ostream* os) { *os << c.name; }

class ActionSoundFollowUps : public ::testing::TestWithParam<FollowUpCase> {};

TEST_P(ActionSoundFollowUps, HappenAtTheSoundsEnd) {
    const FollowUpCase& c = GetParam();
    SoundWorld w;
    SoundManager& sm = w.MakeManager();
    sm.PlayLoop(Tone("hum"), 1.0f);  // a task's running loop

    GameObject& next = w.engine.CreateObject("Next");
    next.SetActive(false);
    ActionSound& chained = next.AddComponent<ActionSound>();
    chained.audioClip = Tone("chime");
    chained.audioLength = 5.0f;

    GameObject& self = w.engine.CreateObject("Action");
    self.SetActive(false);
    ActionSound& a = self.AddComponent<ActionSound>();
    a.audioClip = Tone("tone");
    a.audioWait = 0.5f;
    a.loop = c.loop;
    a.audioLength = 1.0f;
    if (c.next) a.nextAudioClip = &next;
    a.destroy = c.destroy;
    a.destroyWait = 2.0f;
    Ref<GameObject> selfRef(self);
    self.SetActive(true);
    auto state = [&] {
        if (!selfRef || selfRef->IsDestroyRequested()) return std::string("gone");
        return std::string(selfRef->activeSelf() ? "active" : "off");
    };

    w.Frames(2);  // t = 0.5
    EXPECT_EQ(w.Count(Kind::Start, "tone"), 0) << "not before its wait";
    w.Frames(1);  // t = 0.75
    ASSERT_EQ(w.Count(Kind::Start, "tone"), 1);
    const auto started =
        std::find_if(w.Events().begin(), w.Events().end(), [](const auto& e) { return e.clip == "tone"; });
    EXPECT_EQ(started->oneShot, !c.loop);
    EXPECT_EQ(started->source, "SoundManager") << "through the sound manager";
    EXPECT_EQ(sm.audioSource->clip.name, c.clipAtStart);

    w.Frames(3);  // t = 1.5
    EXPECT_EQ(state(), "active");
    EXPECT_FALSE(next.activeSelf());
    w.Frames(1);  // t = 1.75
    EXPECT_EQ(state(), c.selfAfter);
    EXPECT_EQ(next.activeSelf(), c.next);
    EXPECT_EQ(sm.audioSource->clip.name, c.clipAfter);
    EXPECT_EQ(sm.audioSource->loop, c.loopAfter);
    if (!c.loop) {
        EXPECT_EQ(w.Count(Kind::Stop, "tone"), 0) << "a one-shot plays to its own end";
    }

    w.Frames(1);  // the next object's own sound starts at once
    EXPECT_EQ(w.Count(Kind::Start, "chime"), c.next ? 1 : 0);
    w.Frames(3);  // t = 2.75
    EXPECT_EQ(state(), c.selfLate);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ActionSoundFollowUps,
    ::testing::Values(FollowUpCase{"OneShotNext", false, true, false, "hum", "hum", true, "active", "active"},
                      FollowUpCase{"OneShotDestroy", false, false, true, "", "", true, "active", "gone"},
                      FollowUpCase{"OneShotOff", false, false, false, "hum", "", false, "off", "off"},
                      FollowUpCase{"LoopNext", true, true, false, "tone", "", false, "gone", "gone"},
                      FollowUpCase{"LoopDestroy", true, false, true, "", "", false, "gone", "gone"},
                      FollowUpCase{"LoopOff", true, false, false, "tone", "", false, "gone", "gone"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ActionSoundTest, RunsOnceAndMovesOnWithoutASoundManager) {
    SoundWorld w;
    std::vector<std::string> warnings;
    LogSink previous = SetLogSink([&](LogLevel level, std::string_view m) {
        if (level >= LogLevel::Warning) warnings.emplace_back(m);
    });
    GameObject& next = w.engine.CreateObject("Next");
    next.SetActive(false);
    GameObject& self = w.engine.CreateObject("Action");
    self.SetActive(false);
    ActionSound& a = self.AddComponent<ActionSound>();
    a.audioClip = Tone("tone");
    a.audioLength = 0.5f;
    a.nextAudioClip = &next;
    self.SetActive(true);
    w.Frames(3);
    SetLogSink(previous);
    EXPECT_TRUE(next.activeSelf()) << "the chain goes on without the sound";
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("no sound manager"), std::string::npos) << warnings[0];

    // Switching the object off and on again does not repeat it, now with a manager present.
    w.MakeManager();
    next.SetActive(false);
    self.SetActive(false);
    self.SetActive(true);
    w.Frames(4);
    EXPECT_EQ(w.Count(Kind::Start, "tone"), 0);
    EXPECT_FALSE(next.activeSelf());
}

}  // namespace
}  // namespace mf
