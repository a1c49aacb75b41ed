// Switching scenes in the background, as the loading screen does, over and over in one process:
// the time of one switch and how far the resident memory grew over the run. A long session of
// menus and levels must not grow the process.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <fstream>

#include "game/GameTypes.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/SceneManager.h"
#include "platform/SettingsStore.h"

namespace mf {
namespace {

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_SceneSwitches(benchmark::State& state) {
    RegisterGameTypes();
    LogSink previous = SetLogSink([](LogLevel, std::string_view) {});
    RuntimeOptions options;
    options.engine.assetsDir = std::filesystem::path(MARROWFEN_BINARY_DIR) / "assets";
    Runtime runtime(options);
    Engine& engine = runtime.engine();
    Store::DeleteAll();
    const char* scenes[] = {"LevelSelector", "MainMenu"};
    // A first round so that caches and arenas exist before the measure starts.
    for (const char* name : scenes) engine.scenes().LoadNow(name);
    const double before = ResidentMegabytes();
    int switches = 0;
    for (auto _ : state) {
        auto op = engine.scenes().LoadAsync(scenes[switches++ % 2]);
        while (!op->isDone()) engine.Frame(1.0f / 60.0f);
    }
    state.counters["rss_growth_MB"] = ResidentMegabytes() - before;
    state.counters["rss_MB"] = ResidentMegabytes();
    SetLogSink(previous);
    Store::DeleteAll();
}

BENCHMARK(BM_SceneSwitches)->Iterations(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mf
