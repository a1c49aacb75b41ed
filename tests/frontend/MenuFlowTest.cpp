// The front end end to end through its real screens and taps: from a fresh install through the
// splash, the menu's first reward and the level selector into the play of the first level; and
// the sound settings kept across a restart.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

#include "MenuWorld.h"
#include "audio/BGM.h"
#include "core/GameManager.h"
#include "platform/PlayerSettings.h"

namespace mf {
namespace {

// Frames until the scene is up; background loads run on another thread, so real time passes too.
void UntilScene(test::MenuWorld& w, const std::string& scene, int maxFrames = 3000) {
    for (int i = 0; i < maxFrames && w.Scene() != scene; ++i) {
        w.Frames(1, 0.02f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(w.Scene(), scene);
}

TEST(MenuFlowTest, AFreshInstallGoesFromTheSplashThroughTheMenuIntoTheFirstLevel) {
    test::MenuWorld w;
    w.Open("Splash");
    UntilScene(w, "MainMenu");
    w.Frames(1, 0.02f);
    ASSERT_TRUE(w.Shown("RewardsPanel"));
    w.Tap("Day0");
    EXPECT_EQ(w.Get<Text>("SuccessText").text, "You Got 200 Coins.");
    w.Tap("SuccessOK");
    EXPECT_EQ(w.Get<Text>("CoinsText").text, "200");
    w.Tap("PlayButton");
    ASSERT_TRUE(w.Shown("LoadingCanvas"));
    UntilScene(w, "LevelSelector");
    w.Frames(1, 0.02f);
    w.Tap("Level00");
    UntilScene(w, "Loading");
    UntilScene(w, "MainScene");
    w.Frames(1, 0.02f);
    ASSERT_TRUE(GameManager::Instance);
    EXPECT_EQ(GameManager::Instance->LevelID, 0);
    EXPECT_EQ(Store::GetInt("Level"), 0);
    EXPECT_EQ(Store::GetInt("PlayerCoins"), 200);
    EXPECT_EQ(w.Get<Text>("CoinsText").text, "200");
}

// One run of the game on a store file (kept as it is): its own engine and devices, the menu on a
// fixed day.
struct MenuRun : test::TestWorld {
    static constexpr int kToday = 100;

    MenuRun() : TestWorld({.builtClips = true, .freshStore = false}) {
        device().SetDayOfYearSource([] { return kToday; });
        Open("MainMenu");
    }
};

// Two runs of the game on one store file, one after the other: a restart in between.
void AcrossARestart(const std::string& tag, const std::function<void(MenuRun&)>& first,
                    const std::function<void(MenuRun&)>& second) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("marrowfen-" + tag + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    SettingsStore* previous = Store::Bound();
    for (const auto* run : {&first, &second}) {
        auto store = SettingsStore::Open(dir);
        ASSERT_TRUE(store->IsPersistent());
        Store::Bind(store.get());
        {
            MenuRun game;
            (*run)(game);
        }
        Store::Bind(previous);
    }
    std::filesystem::remove_all(dir);
}

TEST(MenuFlowTest, TheSoundSettingsAreKeptAcrossARestart) {
    AcrossARestart(
        "menu",
        [](MenuRun& first) {
            first.Tap("Day0");
            first.Tap("SuccessOK");
            first.Tap("SettingsButton");
            first.Tap("MusicOn");
            first.Tap("SoundOn");
        },
        [](MenuRun& second) {
            EXPECT_FALSE(second.Get("RewardsPanel").activeInHierarchy()) << "collected today";
            second.Tap("SettingsButton");
            EXPECT_TRUE(second.Get("MusicOff").activeInHierarchy());
            EXPECT_FALSE(second.Get("MusicOn").activeInHierarchy());
            EXPECT_TRUE(second.Get("SoundOff").activeInHierarchy());
            EXPECT_FALSE(second.Get("SoundOn").activeInHierarchy());
            ASSERT_TRUE(BGM::Instance());
            EXPECT_FALSE(BGM::Instance()->gameObject().GetComponent<AudioSource>()->enabled());
        });
}

// A press on a slider's track at a share of its length from the left.
void PressSlider(MenuRun& run, const std::string& id, float share) {
    run.ui().Layout();
    const Rect r = run.Get(id).GetComponent<RectTransform>()->ScreenRect();
    const glm::vec2 at(r.min.x + r.width() * share, r.center().y);
    run.ui().PointerDown(7, at);
    run.ui().PointerUp(7, at);
    run.engine.Frame(0.02f);
}

float FirstStartVolume(MenuRun& run, const std::string& clip) {
    for (const AudioSystem::Event& e : run.runtime.audio().Events())
        if (e.kind == AudioSystem::Event::Kind::Start && e.clip == clip) return e.volume;
    return -1.0f;
}

TEST(MenuFlowTest, TheVolumeAndDisplaySettingsAreKeptAcrossARestart) {
    int music = 0, sound = 0;
    AcrossARestart(
        "display",
        [&](MenuRun& first) {
            first.Tap("Day0");
            first.Tap("SuccessOK");
            first.Tap("SettingsButton");
            EXPECT_EQ(first.Get("FrameCapLabel").GetComponent<Text>()->text, "Display's rate");
            EXPECT_TRUE(first.Get("FullScreenOff").activeInHierarchy());
            PressSlider(first, "MusicVolumeSlider", 0.25f);
            PressSlider(first, "SoundVolumeSlider", 0.75f);
            first.Tap("FullScreenOff");
            first.Tap("FrameCapButton");
            first.Tap("FrameCapButton");
            music = Store::GetInt(PlayerSettings::kMusicVolumeKey, -1);
            sound = Store::GetInt(PlayerSettings::kSoundVolumeKey, -1);
            EXPECT_GT(music, 0);
            EXPECT_LT(music, 40);
            EXPECT_GT(sound, 60);
            EXPECT_LT(sound, 100);
        },
        [&](MenuRun& second) {
            // The music starts at its own volume × the stored music volume.
            EXPECT_NEAR(FirstStartVolume(second, "music_calm"), 0.6f * static_cast<float>(music) / 100.0f,
                        1e-4f);
            second.Tap("SettingsButton");
            EXPECT_NEAR(FirstStartVolume(second, "click"), 0.5f * static_cast<float>(sound) / 100.0f, 1e-4f);
            EXPECT_NEAR(second.Get("MusicVolumeSlider").GetComponent<Scrollbar>()->value(),
                        static_cast<float>(music) / 100.0f, 1e-4f);
            EXPECT_NEAR(second.Get("SoundVolumeSlider").GetComponent<Scrollbar>()->value(),
                        static_cast<float>(sound) / 100.0f, 1e-4f);
            EXPECT_TRUE(second.Get("FullScreenOn").activeInHierarchy());
            EXPECT_FALSE(second.Get("FullScreenOff").activeInHierarchy());
            EXPECT_EQ(second.Get("FrameCapLabel").GetComponent<Text>()->text, "60 a second");
            EXPECT_EQ(PlayerSettings::FrameCap(), 60);
            // The music and sound switches keep their own keys and meaning.
            EXPECT_EQ(Store::GetInt(MusicSetting::kMusicKey), 0);
            EXPECT_EQ(Store::GetInt(MusicSetting::kSoundKey), 0);
        });
}

}  // namespace
}  // namespace mf
