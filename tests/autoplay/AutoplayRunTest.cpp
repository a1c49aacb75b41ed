// The automatic player in the game's own executable, headless at the physics step: it wins the
// levels that are finished (those with a kept route) from a fresh store, picks the game up from a
// store that is further on, plays offline without meeting an ad, and stops with a "stuck" line
// and a failing exit code on a level whose checkpoint cannot be reached.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../app/RunGame.h"
#include "../levels/LevelRoute.h"
#include "core/GameManager.h"
#include "platform/SettingsStore.h"

namespace mf {
namespace {

namespace fs = std::filesystem;
using test::ReadAll;

class AutoplayRun : public ::testing::Test {
protected:
    fs::path dir =
        fs::temp_directory_path() / ("marrowfen-autoplay-" + std::to_string(getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Plays the levels first-last with the automatic player; returns its exit code, with what it
    // printed in out and its log in err.
    int Play(int first, int last, std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {"--autoplay", "--headless",
                                         "--fixed-dt", "0.02",
                                         "--levels",   std::to_string(first) + "-" + std::to_string(last),
                                         "--data-dir", (dir / "data").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        const int code = test::RunGame(args, dir / "err.txt", dir / "out.txt");
        out = ReadAll(dir / "out.txt");
        err = ReadAll(dir / "err.txt");
        return code;
    }
    int StoredInt(const char* key) { return SettingsStore::Open(dir / "data")->GetInt(key); }
    static std::string WonLine(int level) {
        char start[32];
        std::snprintf(start, sizeof start, "level %2d  ", level);
        return start;
    }
    void ExpectWon(int level) {
        const std::size_t at = out.find(WonLine(level));
        ASSERT_NE(at, std::string::npos) << "no line for level " << level << ":\n" << out;
        EXPECT_EQ(out.compare(at + 36, 3, "won"), 0) << out.substr(at, out.find('\n', at) - at);
    }
    void ExpectQuietLog() {
        EXPECT_EQ(err.find("[warning]"), std::string::npos) << err;
        EXPECT_EQ(err.find("[error]"), std::string::npos) << err;
    }
    std::string out, err;
};

// The finished levels in runs of consecutive numbers: the first run starts from a fresh store, each
// later one from a store whose highest open level is its first.
std::vector<std::pair<int, int>> FinishedRuns() {
    std::vector<std::pair<int, int>> runs;
    for (int level : test::RoutedLevels()) {
        if (!runs.empty() && runs.back().second + 1 == level)
            runs.back().second = level;
        else
            runs.emplace_back(level, level);
    }
    return runs;
}

TEST_F(AutoplayRun, WinsEveryFinishedLevelFromTheSplash) {
    const std::vector<std::pair<int, int>> runs = FinishedRuns();
    ASSERT_FALSE(runs.empty());
    ASSERT_EQ(runs.front().first, 0) << "the first level has no kept route";
    for (const auto& [first, last] : runs) {
        SCOPED_TRACE("levels " + std::to_string(first) + "-" + std::to_string(last));
        std::vector<std::string> extra;
        if (first > 0) extra = {"--store", "SavedLevel=" + std::to_string(first)};
        ASSERT_EQ(Play(first, last, extra), 0) << out << err;
        for (int level = first; level <= last; ++level) ExpectWon(level);
        ExpectQuietLog();
        EXPECT_EQ(StoredInt("Level"), last + 1);
        EXPECT_GE(StoredInt("SavedLevel"), last + 1);
    }
    // Online, the simulated network's full-screen ads came up and were closed.
    EXPECT_EQ(out.find(" 0 full-screen ads closed"), std::string::npos) << out;
}

TEST_F(AutoplayRun, PicksUpFromAStoreFurtherOnWithTodaysRewardCollected) {
    // A first run collects today's reward on the way to its level.
    ASSERT_EQ(Play(0, 0), 0) << out << err;
    const int coins = StoredInt("PlayerCoins");
    const std::vector<int> routed = test::RoutedLevels();
    const int later = routed.back() >= 10 ? 10 : routed.back();
    ASSERT_TRUE(std::find(routed.begin(), routed.end(), later) != routed.end())
        << "level 10 has no kept route";
    ASSERT_EQ(
        Play(later, later,
             {"--store", "Level=" + std::to_string(later), "--store", "SavedLevel=" + std::to_string(later)}),
        0)
        << out << err;
    ExpectWon(later);
    ExpectQuietLog();
    // The win's coins only: the calendar did not pay again on the same day.
    EXPECT_EQ(StoredInt("PlayerCoins"), coins + GameManager::kSuccessCoins);
    EXPECT_EQ(StoredInt("Level"), later + 1);
}

// The level lines without their wall times.
std::string GameLines(const std::string& out) {
    std::string lines;
    for (std::size_t at = out.find("level "); at != std::string::npos; at = out.find("\nlevel ", at + 1)) {
        const std::size_t start = out[at] == '\n' ? at + 1 : at;
        lines += out.substr(start, out.find(" wall", start) - start) + "\n";
    }
    return lines;
}

TEST_F(AutoplayRun, OfflineMeetsNoAdAndPlaysTheSameWayEveryTime) {
    ASSERT_EQ(Play(0, 1, {"--offline"}), 0) << out << err;
    ExpectWon(0);
    ExpectWon(1);
    EXPECT_NE(out.find("\n0 full-screen ads closed"), std::string::npos) << out;
    const std::string first = GameLines(out);
    EXPECT_NE(first.find("level  1  Before the bus            won    game"), std::string::npos) << first;
    fs::remove_all(dir / "data");
    ASSERT_EQ(Play(0, 1, {"--offline"}), 0) << out << err;
    EXPECT_EQ(GameLines(out), first);
}

TEST_F(AutoplayRun, ACheckpointInsideAWallEndsTheRunAsStuck) {
    // The game's assets with level 2 swapped for one whose only checkpoint stands in a block.
    const fs::path assets = dir / "assets";
    fs::copy(fs::path(MARROWFEN_BINARY_DIR) / "assets", assets, fs::copy_options::recursive);
    fs::copy_file(fs::path(MARROWFEN_SOURCE_DIR) / "tests/fixtures/scenes/levels/Level02Walled.json",
                  assets / "scenes/levels/Level02.json", fs::copy_options::overwrite_existing);
    const fs::path shot = dir / "stuck.png";
    EXPECT_NE(
        Play(2, 2, {"--store", "SavedLevel=2", "--assets", assets.string(), "--screenshot", shot.string()}),
        0);
    const std::size_t line = out.find(WonLine(2));
    ASSERT_NE(line, std::string::npos) << out;
    const std::string text = out.substr(line, out.find('\n', line) - line);
    EXPECT_NE(text.find("STUCK"), std::string::npos) << text;
    EXPECT_NE(text.find("checkpoint L02/InTheWall"), std::string::npos) << text;
    EXPECT_NE(text.find("walking to L02/InTheWall"), std::string::npos) << text;
    ASSERT_TRUE(fs::exists(shot));
    EXPECT_GT(fs::file_size(shot), 1000u);
}

}  // namespace
}  // namespace mf
