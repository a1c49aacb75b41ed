// The levels played by the game's own executable, headless, from the timelines kept beside
// the routes: the same walk-through the in-process runs make, through the app's --input path.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <vector>

#include "../app/RunGame.h"
#include "LevelRoute.h"
#include "core/GameManager.h"
#include "platform/SettingsStore.h"

namespace mf {
namespace {

namespace fs = std::filesystem;
using mf::test::ReadAll;
using mf::test::RunGame;

// Runs the game's executable on a kept timeline, once for every routed level and pace, and judges
// the run by what it leaves behind: its exit code, its log, a JSON dump of the scene and its saved
// settings. The dump is a tree, searched depth first with a parent tried before its children, so
// the first object of a name wins. Each run has a folder of its own, made before it and removed
// after it.
const nlohmann::json* FindNamed(const nlohmann::json& objects, const std::string& name) {
    if (!objects.is_array()) return nullptr;
    for (const nlohmann::json& o : objects) {
        if (!o.is_object()) continue;
        if (o.value("name", "") == name) return &o;
        if (auto children = o.find("children"); children != o.end())
            if (const nlohmann::json* found = FindNamed(*children, name)) return found;
    }
    return nullptr;
}

// A level, and whether every frame lasts the physics step (--fixed-dt 0.02) or the headless
// default of a 60th of a second (the timeline's times are seconds, so both must win).
using LevelAndPace = std::tuple<int, bool>;

class LevelApp : public ::testing::TestWithParam<LevelAndPace> {
protected:
    // The process id, level and pace keep runs side by side out of each other's files: process
    // 4242 on level 3 gets "marrowfen-level-app-4242-3-fixed" or the same with "-default".
    fs::path dir = fs::temp_directory_path() / ("marrowfen-level-app-" + std::to_string(getpid()) + "-" +
                                                std::to_string(std::get<0>(GetParam())) +
                                                (std::get<1>(GetParam()) ? "-fixed" : "-default"));
    void SetUp() override {
        // Clears what an earlier process with the same id may have left, so no old save or dump is
        // read as this run's.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_P(LevelApp, TheKeptTimelineWinsTheLevelInTheHeadlessGame) {
    const auto [level, fixedStep] = GetParam();
    // The end is worked out from the route while the game reads the kept file, so the frame count
    // fits only as long as the two agree.
    const double end = test::BuildTimeline(test::LoadRoute(level))["end"].get<double>();
    // For a walk that ends at 30 s, the 31 s to play take 1550 frames of 0.02 s or 1860 of a 60th.
    const double frameSeconds = fixedStep ? 0.02 : 1.0 / 60.0;
    // A second past the walk: the success box is up by then.
    const int frames = static_cast<int>((end + 1.0) / frameSeconds);
    std::vector<std::string> args = {"--headless",
                                     "--scene",
                                     "MainScene",
                                     "--frames",
                                     std::to_string(frames),
                                     "--input",
                                     test::TimelineFile(level).string(),
                                     "--data-dir",
                                     (dir / "data").string(),
                                     "--dump",
                                     (dir / "dump.json").string()};
    if (fixedStep) args.insert(args.end(), {"--fixed-dt", "0.02"});
    // Level 0 is given no stored level, so its run starts from an empty data folder.
    if (level != 0) args.insert(args.end(), {"--store", "Level=" + std::to_string(level)});
    // Stops here on a failed run, before the dump is read, and shows the game's own log.
    ASSERT_EQ(RunGame(args, dir / "err.txt"), 0) << ReadAll(dir / "err.txt");

    const std::string err = ReadAll(dir / "err.txt");
    EXPECT_EQ(err.find("[error]"), std::string::npos) << err;
    EXPECT_EQ(err.find("[warning]"), std::string::npos) << err;
    const nlohmann::json dump = nlohmann::json::parse(ReadAll(dir / "dump.json"));
    // The result points into the dump, which has to outlive it.
    const nlohmann::json* box = FindNamed(dump["objects"], test::SuccessBoxId(level));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->value("activeInHierarchy", false)) << "the success box is not up at the end";

    std::unique_ptr<SettingsStore> store = SettingsStore::Open(dir / "data");
    EXPECT_EQ(store->GetInt("Level"), level + 1);
    EXPECT_EQ(store->GetInt("SavedLevel"), level + 1);
    // The folder began empty, so the coins are exactly one level's reward.
    EXPECT_EQ(store->GetInt("PlayerCoins"), GameManager::kSuccessCoins);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelApp,
                         ::testing::Combine(::testing::ValuesIn(test::RoutedLevels()), ::testing::Bool()),
                         [](const auto& info) {
                             // Gives names such as Level3FixedStep; the test library wants them
                             // unique and free of dashes and spaces.
                             return "Level" + std::to_string(std::get<0>(info.param)) +
                                    (std::get<1>(info.param) ? "FixedStep" : "DefaultPace");
                         });

}  // namespace
}  // namespace mf
