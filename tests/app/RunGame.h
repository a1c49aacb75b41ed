#pragma once
// Runs the game's own executable as a player or CI would, for the tests that need the whole app.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace mf::test {

inline const std::filesystem::path& GameExecutable() {
    static const std::filesystem::path game = std::filesystem::path(MARROWFEN_BINARY_DIR) / "marrowfen";
    return game;
}

// Runs the game with the given arguments, without a display, stdout dropped (or in outFile) and
// stderr in a file; returns its exit code (128 + the signal when it was killed).
inline int RunGame(const std::vector<std::string>& args, const std::filesystem::path& errFile,
                   const std::filesystem::path& outFile = "/dev/null") {
    const std::string game = GameExecutable().string();
    const pid_t pid = fork();
    if (pid == 0) {
        if (FILE* err = std::fopen(errFile.c_str(), "w")) dup2(fileno(err), STDERR_FILENO);
        if (FILE* out = std::fopen(outFile.c_str(), "w")) dup2(fileno(out), STDOUT_FILENO);
        std::vector<std::string> copy = args;
        std::vector<char*> argv{const_cast<char*>(game.c_str())};
        for (std::string& a : copy) argv.push_back(a.data());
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

inline std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace mf::test
