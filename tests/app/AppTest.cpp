// The game's executable, run as a player or CI would run it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/SettingsStore.h"

namespace {

namespace fs = std::filesystem;

const fs::path kGame = fs::path(MARROWFEN_BINARY_DIR) / "marrowfen";

// Runs the game with the given arguments, stderr to a file; returns the exit code.
int RunGame(const std::vector<std::string>& args, const fs::path& errFile) {
    pid_t pid = fork();
    if (pid == 0) {
        FILE* err = std::fopen(errFile.c_str(), "w");
        if (err) dup2(fileno(err), STDERR_FILENO);
        FILE* out = std::fopen("/dev/null", "w");
        if (out) dup2(fileno(out), STDOUT_FILENO);
        std::vector<char*> argv;
        std::string game = kGame.string();
        argv.push_back(game.data());
        std::vector<std::string> copy = args;
        for (auto& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        execv(game.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct AppTest : ::testing::Test {
    fs::path dir =
        fs::temp_directory_path() / ("marrowfen-app-" + std::to_string(getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir / "assets" / "scenes");
    }
    void TearDown() override { fs::remove_all(dir); }
    void WriteScene(const std::string& name, const std::string& text) {
        std::ofstream(dir / "assets" / "scenes" / (name + ".json")) << text;
    }
    std::vector<std::string> Base() {
        return {"--headless", "--assets", (dir / "assets").string(), "--data-dir", (dir / "data").string()};
    }
};

TEST_F(AppTest, RunsFramesAndDumpsTheSceneTree) {
    WriteScene("Splash", R"({"objects": [{"id": "logo", "name": "Logo", "position": [1, 2, 3]}]})");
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
    std::ofstream(dir / "input.json") << R"({"events": [{"t": 1, "axis": "Horizontal", "value": "left"}]})";
    auto args = Base();
    args.insert(args.end(), {"--frames", "1", "--input", (dir / "input.json").string()});
    EXPECT_EQ(RunGame(args, dir / "err.txt"), 2);
    EXPECT_NE(ReadAll(dir / "err.txt").find("/events/0/value"), std::string::npos)
        << ReadAll(dir / "err.txt");
}

TEST_F(AppTest, ShippedScenesStartHeadless) {
    for (const char* scene : {"Splash", "MainMenu", "LevelSelector", "Loading", "MainScene"}) {
        std::vector<std::string> args = {
            "--headless", "--scene", scene, "--frames", "2", "--data-dir", (dir / "data").string()};
        EXPECT_EQ(RunGame(args, dir / "err.txt"), 0) << scene << ": " << ReadAll(dir / "err.txt");
    }
}

}  // namespace

namespace {

TEST_F(AppTest, StoreSeedsReachTheStoreBeforeTheFirstFrame) {
    WriteScene("Splash", R"({"objects": []})");
    auto args = Base();
    args.insert(args.end(), {"--frames", "1", "--store", "Level=7", "--store", "PlayerCoins=-3"});
    ASSERT_EQ(RunGame(args, dir / "err.txt"), 0) << ReadAll(dir / "err.txt");
    {
        auto store = mf::SettingsStore::Open(dir / "data");
        EXPECT_EQ(store->GetInt("Level"), 7);
        EXPECT_EQ(store->GetInt("PlayerCoins"), -3);
    }
    auto bad = Base();
    bad.insert(bad.end(), {"--frames", "1", "--store", "Level=seven"});
    EXPECT_EQ(RunGame(bad, dir / "err.txt"), 2);
    EXPECT_NE(ReadAll(dir / "err.txt").find("--store Level: \"seven\" is not a 32-bit whole number"),
              std::string::npos);
}

}  // namespace
