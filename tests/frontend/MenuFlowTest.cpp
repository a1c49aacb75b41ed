// The front end end to end through its real screens and taps: from a fresh install through the
// splash, the menu's first reward and the level selector into the play of the first level; and
// the sound settings kept across a restart.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "MenuWorld.h"
#include "audio/BGM.h"
#include "core/GameManager.h"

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

TEST(MenuFlowTest, TheSoundSettingsAreKeptAcrossARestart) {
    const auto dir = std::filesystem::temp_directory_path() / ("marrowfen-menu-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    SettingsStore* previous = Store::Bound();
    {
        auto store = SettingsStore::Open(dir);
        ASSERT_TRUE(store->IsPersistent());
        Store::Bind(store.get());
        {
            MenuRun first;
            first.Tap("Day0");
            first.Tap("SuccessOK");
            first.Tap("SettingsButton");
            first.Tap("MusicOn");
            first.Tap("SoundOn");
        }
        Store::Bind(previous);
    }
    {
        auto store = SettingsStore::Open(dir);
        Store::Bind(store.get());
        {
            MenuRun second;
            EXPECT_FALSE(second.Get("RewardsPanel").activeInHierarchy()) << "collected today";
            second.Tap("SettingsButton");
            EXPECT_TRUE(second.Get("MusicOff").activeInHierarchy());
            EXPECT_FALSE(second.Get("MusicOn").activeInHierarchy());
            EXPECT_TRUE(second.Get("SoundOff").activeInHierarchy());
            EXPECT_FALSE(second.Get("SoundOn").activeInHierarchy());
            ASSERT_TRUE(BGM::Instance());
            EXPECT_FALSE(BGM::Instance()->gameObject().GetComponent<AudioSource>()->enabled());
        }
        Store::Bind(previous);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace mf
