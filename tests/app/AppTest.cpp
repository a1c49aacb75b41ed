// The game's executable, run as a player or CI would run it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "RunGame.h"
#include "platform/SettingsStore.h"
#include "platform/audio/AudioClip.h"

namespace {

namespace fs = std::filesystem;
using mf::test::ReadAll;
using mf::test::RunGame;

// Gives each test its own asset and data folders, then runs the real executable on them and judges
// it by exit code, stderr and the files it writes.
struct AppTest : ::testing::Test {
    // The process id and test name keep tests running in parallel out of each other's folders.
    fs::path dir =
        fs::temp_directory_path() / ("marrowfen-app-" + std::to_string(getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override {
        // Clears what a crashed run with the same process id may have left behind.
        fs::remove_all(dir);
        fs::create_directories(dir / "assets" / "scenes");
    }
    void TearDown() override { fs::remove_all(dir); }
    void WriteScene(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the game starts.
        std::ofstream(dir / "assets" / "scenes" / (name + ".json")) << text;
    }
    // The data folder lies inside dir, so no settings carry over from another test or from the
    // user's own game.
    std::vector<std::string> Base() {
        return {"--headless", "--assets", (dir / "assets").string(), "--data-dir", (dir / "data").string()};
    }
};

TEST_F(AppTest, RunsFramesAndDumpsTheSceneTree) {
    WriteScene("Splash", R"({"objects": [{"id": "logo", "name": "Logo", "position": [1, 2, 3]}]})");
    // No --scene is given, so this also checks that the game starts in Splash by default.
    auto args = Base();
    args.insert(args.end(), {"--frames", "3", "--fixed-dt", "0.5", "--dump", (dir / "dump.json").string()});
    ASSERT_EQ(RunGame(args, dir / "err.txt"), 0) << ReadAll(dir / "err.txt");
    auto dump = nlohmann::json::parse(ReadAll(dir / "dump.json"));
    EXPECT_EQ(dump["scene"], "Splash");
    EXPECT_EQ(dump["frame"], 3);
    EXPECT_NEAR(dump["time"].get<double>(), 0.999, 1e-5);  // three frames of 0.5 s, each capped at 0.333 s
    EXPECT_EQ(dump["objects"][0]["name"], "Logo");
    EXPECT_EQ(dump["objects"][0]["position"], nlohmann::json::array({1.0, 2.0, 3.0}));
}

// A scene that fails to load gives exit code 1, whereas bad input or store arguments give 2 in the
// tests below. The message must name the file and the JSON path of the faulty entry.
TEST_F(AppTest, ABadStartingSceneExitsNonZeroWithTheMessage) {
    WriteScene("MainScene", R"({"objects": [{"components": [{"type": "NoSuchThing"}]}]})");
    auto args = Base();
    args.insert(args.end(), {"--scene", "MainScene", "--frames", "1"});
    EXPECT_EQ(RunGame(args, dir / "err.txt"), 1);
    EXPECT_NE(ReadAll(dir / "err.txt")
                  .find("MainScene.json: /objects/0/components/0/type: unknown component type "
                        "\"NoSuchThing\""),
              std::string::npos)
        << ReadAll(dir / "err.txt");
}

TEST_F(AppTest, ABadInputTimelineExitsNonZero) {
    WriteScene("Splash", R"({"objects": []})");
    // The axis value is text instead of a number, and the error must point at that very field.
    std::ofstream(dir / "input.json") << R"({"events": [{"t": 1, "axis": "Horizontal", "value": "left"}]})";
    auto args = Base();
    args.insert(args.end(), {"--frames", "1", "--input", (dir / "input.json").string()});
    EXPECT_EQ(RunGame(args, dir / "err.txt"), 2);
    EXPECT_NE(ReadAll(dir / "err.txt").find("/events/0/value"), std::string::npos)
        << ReadAll(dir / "err.txt");
}

TEST_F(AppTest, ShippedScenesStartHeadless) {
    for (const char* scene : {"Splash", "MainMenu", "LevelSelector", "Loading", "MainScene"}) {
        // Base() is not used because its --assets would point at the empty test folder; without it
        // the game finds its own scenes. All five runs share one data folder, so settings saved by
        // one are there for the next.
        std::vector<std::string> args = {
            "--headless", "--scene", scene, "--frames", "2", "--data-dir", (dir / "data").string()};
        EXPECT_EQ(RunGame(args, dir / "err.txt"), 0) << scene << ": " << ReadAll(dir / "err.txt");
    }
}

TEST_F(AppTest, ScriptedTapPlaysAClipThatTheAudioOutFileHolds) {
    // A button whose click plays the generated click sound, tapped by the timeline at frame 10.
    fs::create_directories(dir / "assets" / "audio");
    // The click sound is generated by the build, so it is taken from the build tree.
    const fs::path clip = fs::path(MARROWFEN_BINARY_DIR) / "assets" / "audio" / "click.wav";
    fs::copy_file(clip, dir / "assets" / "audio" / "click.wav");
    WriteScene("Splash", R"({"objects": [
      {"id": "speaker", "name": "Speaker", "components": [{"type": "AudioSource", "fields": {"clip": "click"}}]},
      {"id": "canvas", "name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"id": "play", "name": "PlayButton", "components": [{"type": "RectTransform"}, {"type": "Image"},
          {"type": "Button", "fields": {"onClick": [{"target": "@speaker#AudioSource", "operation": "Play"}]}}]}]}]})");
    std::ofstream(dir / "input.json") << R"({"events": [{"frame": 10, "tap": "PlayButton"}]})";
    auto args = Base();
    args.insert(args.end(), {"--frames", "40", "--input", (dir / "input.json").string(), "--audio-out",
                             (dir / "out.wav").string()});
    ASSERT_EQ(RunGame(args, dir / "err.txt"), 0) << ReadAll(dir / "err.txt");

    std::vector<float> out, expected;
    // ReadWav returns an error text, so an empty string means success.
    ASSERT_EQ(mf::ReadWav(dir / "out.wav", 48000, out), "");
    ASSERT_EQ(mf::ReadWav(clip, 48000, expected), "");
    // Samples are interleaved stereo, hence the division by 2. Forty frames at 60 per second last
    // 0.667 s, or 32000 sample pairs at 48 kHz.
    EXPECT_NEAR(static_cast<double>(out.size()) / 2 / 48000, 40.0 / 60.0, 0.01)
        << "one sample per frame time";
    // Index of the first sample that is not silent, counted across both channels; halve it to get
    // the sample pair.
    std::size_t first = 0;
    while (first < out.size() && out[first] == 0.0f) ++first;
    // Without this stop, a silent mix would send the comparisons below past the end of the buffer.
    ASSERT_LT(first, out.size()) << "the mix is silent";
    // The tap lands at frame 10 (the click starts within that frame's stretch of sound).
    EXPECT_GE(first / 2, static_cast<std::size_t>(9 * 800));
    // One game frame holds 48000 / 60 = 800 sample pairs, so the sound must begin between pairs
    // 7200 and 8800, one frame either side of frame 10.
    EXPECT_LE(first / 2, static_cast<std::size_t>(11 * 800));
    // From there on the mix is the clip itself, up to 16-bit rounding. The clip opens on a zero
    // crossing, so it may have started a frame or two before the first sound.
    ASSERT_LT(first + expected.size(), out.size());
    bool matched = false;
    // Rounds down to a left-channel sample, so that left is compared with left: a first sound at
    // index 15001 gives 15000.
    const std::size_t frameStart = first - first % 2;
    // Tries the clip's start at the first sound and then up to four sample pairs earlier, two
    // samples a step. The test against frameStart keeps the unsigned subtraction from wrapping
    // below zero.
    for (std::size_t back = 0; back <= 8 && back <= frameStart && !matched; back += 2) {
        const std::size_t at = frameStart - back;
        // Each offset is taken as a match until one sample differs by more than two 16-bit steps,
        // which ends the inner loop and moves on to the next offset.
        matched = true;
        for (std::size_t i = 0; i < expected.size() && matched; ++i)
            matched = std::fabs(out[at + i] - expected[i]) <= 2.0f / 32767.0f;
    }
    EXPECT_TRUE(matched) << "the clip's samples are not in the mix";
}

}  // namespace

namespace {

TEST_F(AppTest, StoreSeedsReachTheStoreBeforeTheFirstFrame) {
    WriteScene("Splash", R"({"objects": []})");
    auto args = Base();
    // The negative value checks that a leading minus is read as part of the number and not as
    // another option.
    args.insert(args.end(), {"--frames", "1", "--store", "Level=7", "--store", "PlayerCoins=-3"});
    ASSERT_EQ(RunGame(args, dir / "err.txt"), 0) << ReadAll(dir / "err.txt");
    {
        // The inner scope releases the store before the game is run again on the same data folder.
        auto store = mf::SettingsStore::Open(dir / "data");
        EXPECT_EQ(store->GetInt("Level"), 7);
        EXPECT_EQ(store->GetInt("PlayerCoins"), -3);
    }
    // Starts from a fresh argument list, so the malformed seed is the only one given and must
    // alone cause exit code 2.
    auto bad = Base();
    bad.insert(bad.end(), {"--frames", "1", "--store", "Level=seven"});
    EXPECT_EQ(RunGame(bad, dir / "err.txt"), 2);
    EXPECT_NE(ReadAll(dir / "err.txt").find("--store Level: \"seven\" is not a 32-bit whole number"),
              std::string::npos);
}

}  // namespace
