// marrowfen: the game. See --help for the options that make a run reproducible.
#include <CLI/CLI.hpp>
#include <filesystem>

#include "app/App.h"

// Fills AppOptions from the command line, where an option not given keeps the default from App.h,
// then finds the executable's path, from which FindAssets searches.
int main(int argc, char** argv) {
    mf::AppOptions options;
    CLI::App cli{"Marrowfen: a school-day life simulation"};
    cli.add_flag("--headless", options.headless, "Run without a window; nothing is drawn");
    cli.add_option("--scene", options.scene,
                   "Scene to start in (Splash, MainMenu, LevelSelector, Loading, MainScene)");
    // The check refuses negative numbers, so "no limit" (-1) can only come from the default.
    cli.add_option("--frames", options.frames, "Run this many frames, then exit")
        ->check(CLI::NonNegativeNumber);
    // Zero is refused too: it is the default that means no fixed step.
    cli.add_option("--fixed-dt", options.fixedDt, "Every frame lasts this many seconds")
        ->check(CLI::PositiveNumber);
    cli.add_option("--data-dir", options.dataDir, "Folder of the settings store");
    cli.add_option("--seed", options.seed, "Seed of the random numbers");
    cli.add_option("--dump", options.dumpFile, "Write the scene tree with every field as JSON at exit");
    cli.add_option("--input", options.inputFile, "Replay a scripted input timeline (JSON)");
    cli.add_option("--assets", options.assetsDir, "Folder of the game's assets");
    cli.add_option("--screenshot", options.screenshotFile, "Write the last frame as PNG");
    cli.add_flag("--offline", options.offline, "Behave as if the device had no internet connection");
    // Each --store takes a single value. Without that limit a list option would also swallow the
    // arguments after it; several seeds need --store repeated.
    cli.add_option("--store", options.storeSeeds,
                   "Write KEY=VALUE to the settings store before the first frame")
        ->allow_extra_args(false);
    cli.add_flag("--dev", options.dev, "Enable the developer keys (L: next level, Delete: wipe the store)");
    cli.add_option("--audio-out", options.audioOut, "Write the mixed sound of the run as a WAV file");
    cli.add_option("--ads", options.ads,
                   "Ad network: none (never fills, the default) or simulated (local test pages)")
        ->check(CLI::IsMember({"none", "simulated"}));
    cli.add_flag("--autoplay", options.autoplay,
                 "Let the automatic player play through the interface (headless: as fast as it goes)");
    cli.add_option("--levels", options.levels,
                   "The levels the automatic player wins, A-B or N (default 0-24)");
    // This macro returns from main itself, after a parse error as well as after --help, so nothing
    // below runs then.
    CLI11_PARSE(cli, argc, argv);
    // The automatic player meets the ads a player meets unless the network was chosen.
    if (options.autoplay && cli.count("--ads") == 0) options.ads = "simulated";

    std::error_code ec;
    // The link names the real binary even when the game was started through a symlink or the PATH.
    // If it cannot be read, argv[0] is resolved against the current folder.
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) executable = std::filesystem::absolute(argv[0]);
    return mf::RunApp(options, executable);
}
