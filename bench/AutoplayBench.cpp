// The automatic player over the whole game as far as it is finished: from the splash through the
// menus and every level with a kept route in a row from the first, headless at the physics step,
// loads included. "x_real" is game seconds per wall second (the aim is 200 or more).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>

#include "../tests/levels/LevelRoute.h"
#include "autoplay/AutoPlayer.h"
#include "game/GameTypes.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/SceneManager.h"
#include "platform/SettingsStore.h"
#include "platform/ads/AdSdk.h"

namespace mf {
namespace {

// The last level of the run of finished levels that starts at the first.
int LastFinished() {
    int last = -1;
    for (int level : test::RoutedLevels()) {
        if (level != last + 1) break;
        last = level;
    }
    return last;
}

void BM_AutoplayWholeGame(benchmark::State& state) {
    RegisterGameTypes();
    const int last = LastFinished();
    if (last < 0) {
        state.SkipWithError("no finished level");
        return;
    }
    LogSink previous = SetLogSink([](LogLevel, std::string_view) {});
    std::FILE* quiet = std::fopen("/dev/null", "w");
    RuntimeOptions options;
    options.engine.assetsDir = std::filesystem::path(MARROWFEN_BINARY_DIR) / "assets";
    double gameSeconds = 0;
    int won = 0;
    for (auto _ : state) {
        Store::DeleteAll();
        std::optional<Runtime> runtime(std::in_place, options);
        runtime->ads().settings().failLoads = false;
        Engine& engine = runtime->engine();
        AutoPlayer player(engine, runtime->input(), runtime->ui(), {0, last}, quiet);
        std::string error = engine.scenes().LoadNow("Splash");
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            break;
        }
        const double start = engine.clock().unscaledTime;
        while (true) {
            player.BeforeFrame();
            if (player.Done()) break;
            engine.Frame(Clock::kFixedDeltaTime);
        }
        gameSeconds += engine.clock().unscaledTime - start;
        won = 0;
        for (int level = 0; level <= last; ++level) won += player.report().Won(level) ? 1 : 0;
        runtime.reset();
    }
    std::fclose(quiet);
    SetLogSink(previous);
    Store::DeleteAll();
    state.counters["levels_won"] = won;
    state.counters["x_real"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}

BENCHMARK(BM_AutoplayWholeGame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

}  // namespace
}  // namespace mf
