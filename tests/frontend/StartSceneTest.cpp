// The game run without --scene starts at the splash, which leads into the main menu.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// Starts the built game as a child process without naming a scene, lets it run headless for a
// fixed number of frames, and reads the scene it ended in from the JSON dump it writes. Saved data
// and dump go to a temporary directory named after the process id, so runs side by side do not
// share state.
extern char** environ;

namespace {

namespace fs = std::filesystem;

TEST(StartSceneTest, WithoutASceneTheGameStartsAtTheSplashAndReachesTheMenu) {
    const fs::path dir = fs::temp_directory_path() / ("marrowfen-start-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string game = (fs::path(MARROWFEN_BINARY_DIR) / "marrowfen").string();
    // The splash fills in 150 frames of 1/50 s; the menu's first frame follows.
    std::vector<std::string> args = {game,         "--headless",
                                     "--frames",   "170",
                                     "--fixed-dt", "0.02",
                                     "--data-dir", (dir / "data").string(),
                                     "--dump",     (dir / "dump.json").string()};
    // The pointers refer into args, which must stay unchanged until the spawn; the list must end
    // in a null.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, game.c_str(), nullptr, nullptr, argv.data(), environ), 0);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream in(dir / "dump.json");
    // With exceptions off, a missing or broken dump gives a discarded value instead of a throw.
    const auto dump = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(dump.is_discarded());
    EXPECT_EQ(dump["scene"], "MainMenu");
    fs::remove_all(dir);
}

}  // namespace
