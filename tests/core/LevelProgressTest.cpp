/*
 * Plays one won level per table row against a fresh store and checks the two stored integers:
 * "Level" becomes the won level plus one, while "SavedLevel" rises to that number but is not
 * pulled down by replaying an earlier level.
 */
#include "core/LevelProgress.h"

#include <gtest/gtest.h>

#include "../support/TestWorld.h"
#include "platform/Engine.h"
#include "platform/SettingsStore.h"

namespace mf {
namespace {

struct ProgressCase {
    const char* name;
    int savedBefore;
    // When false, "SavedLevel" stays unset and savedBefore is not used.
    bool savedPresent;
    int currentLevel;
    int levelAfter;
    int savedAfter;
};

class LevelProgressTest : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(LevelProgressTest, WinningALevelStoresTheNextAndNeverLowersTheHighest) {
    const ProgressCase& c = GetParam();
    test::TestWorld w;  // a fresh store
    if (c.savedPresent) Store::SetInt("SavedLevel", c.savedBefore);
    auto& progress = w.engine.CreateObject("GameManager").AddComponent<LevelProgress>();
    // With 7 saved, winning level 3 gives "Level" 4 and leaves 7; winning level 7 raises both to
    // 8.
    progress.UpdateLevel("Level", c.currentLevel);
    EXPECT_EQ(Store::GetInt("Level"), c.levelAfter);
    EXPECT_EQ(Store::GetInt("SavedLevel"), c.savedAfter);
}

// GoogleTest builds test names from the row names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, LevelProgressTest,
                         ::testing::Values(ProgressCase{"FreshInstall", 0, false, 0, 1, 1},
                                           ProgressCase{"BelowTheHighest", 7, true, 3, 4, 7},
                                           ProgressCase{"AtTheHighest", 7, true, 7, 8, 8},
                                           ProgressCase{"LastLevel", 24, true, 24, 25, 25},
                                           // Restarting from the success box replays the level just won.
                                           ProgressCase{"SuccessRestart", 9, true, 8 - 1, 8, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mf
