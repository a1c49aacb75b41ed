// The play scene as it ships: each of the 25 level files fills its own entry of every per-level
// list, with objects of its own file, and the shell leaves none of them to chance.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "core/GameManager.h"
#include "core/WinCamera.h"
#include "game/GameTypes.h"
#include "platform/SceneLoader.h"
#include "scenes/MainCamera.h"

namespace mf {
namespace {

// Loads the play scene's file without running it and checks that five lists, spread over the
// manager and two cameras, line up by level number. The three objects that hold the lists are
// looked up among the scene's roots only. The sizes are checked first, so one index can then walk
// all the lists together.
const GameObject* WithId(const std::vector<std::unique_ptr<GameObject>>& roots, const std::string& id) {
    for (const auto& root : roots)
        if (root->sceneId == id) return root.get();
    return nullptr;
}

// The file's own prefix of scene ids: "L07/" for level 7.
std::string LevelPrefix(int level) {
    // Two digits with a leading zero: 7 gives "L07" and 24 gives "L24". The slash is left to the
    // callers, since a level's root bears the bare prefix as its id.
    char prefix[8];
    std::snprintf(prefix, sizeof prefix, "L%02d", level);
    return prefix;
}

TEST(LevelFiles, EveryLevelFillsItsOwnEntriesWithItsOwnObjects) {
    // Comes before the load, so that the loader knows the game's component types when it meets
    // them.
    RegisterGameTypes();
    const std::filesystem::path scenes = std::filesystem::path(MARROWFEN_SOURCE_DIR) / "assets/scenes";
    StagedScene staged = SceneLoader(scenes).LoadFile(scenes / "MainScene.json");
    ASSERT_TRUE(staged.ok()) << staged.error;
    const GameObject* managerObject = WithId(staged.roots, "GameManager");
    const GameObject* followObject = WithId(staged.roots, "MainCamera");
    const GameObject* winObject = WithId(staged.roots, "SuccessCamera");
    ASSERT_TRUE(managerObject && followObject && winObject);
    const GameManager& manager = *managerObject->GetComponent<GameManager>();
    const MainCamera& follow = *followObject->GetComponent<MainCamera>();
    const WinCamera& win = *winObject->GetComponent<WinCamera>();
    const std::size_t n = GameManager::kLevelCount;
    ASSERT_EQ(manager.level.size(), n);
    ASSERT_EQ(manager.playerSpawnPosition.size(), n);
    ASSERT_EQ(manager.levelInfo.size(), n);
    ASSERT_EQ(follow.LevelRotation.size(), n);
    ASSERT_EQ(win.successCamera.size(), n);

    for (std::size_t i = 0; i < n; ++i) {
        const std::string prefix = LevelPrefix(static_cast<int>(i));
        SCOPED_TRACE(prefix);
        const GameObject* root = manager.level[i].Get();
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->sceneId, prefix);
        EXPECT_FALSE(root->activeSelf()) << "a level waits for the level controller";
        const GameObject* spawn = manager.playerSpawnPosition[i].Get();
        ASSERT_NE(spawn, nullptr);
        EXPECT_EQ(spawn->sceneId, prefix + "/Spawn");
        EXPECT_NE(manager.levelInfo[i], "");
        // An empty list would let the loop below pass without checking anything.
        ASSERT_FALSE(win.successCamera[i].cameraNo.empty());
        for (const CameraNo& move : win.successCamera[i].cameraNo) {
            ASSERT_NE(move.Target.Get(), nullptr);
            // Looks for the prefix at position 0 only: for level 7, "L07/Door" gives 0, while
            // "L08/Door" is not found and fails.
            EXPECT_EQ(move.Target->sceneId.rfind(prefix + "/", 0), 0u) << move.Target->sceneId;
        }
    }
}

}  // namespace
}  // namespace mf
