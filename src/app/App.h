#pragma once
// The application shell: sets the engine up from the command line and runs its frames.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace mf {

struct AppOptions {
    bool headless = false;
    std::string scene = "Splash";
    int frames = -1;       // -1: until the window closes (or the demo's length headless)
    float fixedDt = 0.0f;  // 0: real frame times (windowed) or 1/60 s (headless)
    std::filesystem::path dataDir;
    std::filesystem::path dumpFile;
    std::filesystem::path inputFile;
    std::filesystem::path assetsDir;
    std::filesystem::path screenshotFile;
    uint64_t seed = 1;
    bool offline = false;
    bool dev = false;
    std::vector<std::string> storeSeeds;  // "KEY=VALUE" written to the store before the first frame
    std::filesystem::path audioOut;       // --audio-out: the mixed sound as WAV
    // --ads: "none", a network that never fills (a desktop player meets no test pages), or
    // "simulated", the local network with its test pages (tests and the automatic player).
    std::string ads = "none";
    // --autoplay: the automatic player plays the levels first..last (--levels A-B) through the
    // interface; the exit code says whether it won them all.
    bool autoplay = false;
    std::string levels = "0-24";
};

// Parses one --store seed; returns "" or why it is refused.
std::string ParseStoreSeed(const std::string& text, std::string& key, int& value);

// Returns the process exit code.
int RunApp(const AppOptions& options, const std::filesystem::path& executable);

// Where the assets are: --assets, else beside the executable (build tree), else the install
// prefix's share/marrowfen.
std::filesystem::path FindAssets(const std::filesystem::path& requested,
                                 const std::filesystem::path& executable);

}  // namespace mf
