// Whole levels as the player plays them: each level's kept route fed through the input system
// from a fresh store, frame by frame at the fixed step, headless and drawn at 1280x720 through
// SDL's offscreen driver. Loading the play scene is left out of the frame figures; every
// level with a kept route is measured.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <optional>
#include <string>

#include "../tests/levels/LevelRoute.h"
#include "ThreadCpu.h"
#include "game/GameTypes.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/InputTimeline.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/SceneManager.h"
#include "platform/SettingsStore.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiSystem.h"

namespace mf {
namespace {

struct RouteRun {
    InputTimeline timeline;
    int frames = 0;
};

std::optional<RouteRun> ReadRoute(int level, std::string& error) {
    try {
        const nlohmann::json timeline = test::BuildTimeline(test::LoadRoute(level));
        std::optional<InputTimeline> parsed =
            InputTimeline::Parse(test::TimelineText(timeline), "route", &error);
        if (!parsed) return std::nullopt;
        return RouteRun{std::move(*parsed),
                        static_cast<int>(timeline["end"].get<double>() / Clock::kFixedDeltaTime) + 50};
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

// One play of the route per iteration (at most maxFrames of it); the load before it is not timed.
void PlayLevel(benchmark::State& state, PresentMode mode, int maxFrames = 1 << 30) {
    const int level = static_cast<int>(state.range(0));
    RegisterGameTypes();
    std::string error;
    std::optional<RouteRun> route = ReadRoute(level, error);
    if (!route) {
        state.SkipWithError(error.c_str());
        return;
    }
    route->frames = std::min(route->frames, maxFrames);
    LogSink previous = SetLogSink([](LogLevel, std::string_view) {});
    RuntimeOptions options;
    options.engine.assetsDir = std::filesystem::path(MARROWFEN_BINARY_DIR) / "assets";
    options.present.mode = mode;
    options.present.shadows = true;
    RenderStats drawn;
    double layouts = 0;  // interface layouts made in the last play
    double mainCpu = 0;  // the game thread's CPU seconds over the frames of the last play
    for (auto _ : state) {
        // The timeline's times are on the engine's clock, so each play gets a new runtime.
        state.PauseTiming();
        Store::DeleteAll();
        if (level != 0) Store::SetInt("Level", level);
        std::optional<Runtime> runtime(std::in_place, options);
        if (!runtime->ok()) error = "no GL context: " + runtime->error();
        Engine& engine = runtime->engine();
        runtime->input().SetTimeline(route->timeline);
        if (error.empty()) error = engine.scenes().LoadNow("MainScene");
        const bool drawing = runtime->presentation().drawing();
        const std::size_t layoutsBefore = runtime->ui().LayoutCount();
        state.ResumeTiming();
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            break;
        }
        const double cpuBefore = bench::ThreadCpuSeconds();
        for (int i = 0; i < route->frames; ++i) {
            engine.Frame(Clock::kFixedDeltaTime);
            // Wait for the frame to be finished, as showing it would.
            if (drawing) glFinish();
        }
        mainCpu = bench::ThreadCpuSeconds() - cpuBefore;
        state.PauseTiming();
        if (Renderer* r = runtime->renderer()) drawn = r->stats();
        layouts = static_cast<double>(runtime->ui().LayoutCount() - layoutsBefore);
        runtime.reset();
        state.ResumeTiming();
    }
    SetLogSink(previous);
    Store::DeleteAll();
    state.counters["frames"] = route->frames;
    state.counters["layouts"] = layouts;
    state.counters["per_frame"] =
        benchmark::Counter(static_cast<double>(route->frames),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(route->frames), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["main_ms"] = route->frames > 0 ? mainCpu * 1000.0 / route->frames : 0.0;
    if (mode != PresentMode::None) {
        state.counters["draw_calls"] = drawn.drawCalls;
        state.counters["triangles"] = drawn.triangles;
        state.counters["batches"] = drawn.batches;
    }
}

void BM_LevelHeadless(benchmark::State& state) { PlayLevel(state, PresentMode::None); }
void BM_LevelDrawn720p(benchmark::State& state) { PlayLevel(state, PresentMode::Offscreen); }
// The first 8 game seconds of each route, drawn: short enough to alternate runs of every level.
void BM_LevelOpeningDrawn720p(benchmark::State& state) { PlayLevel(state, PresentMode::Offscreen, 400); }

// Every level with a kept route.
void RoutedLevels(benchmark::internal::Benchmark* b) {
    for (int level : test::RoutedLevels()) b->Arg(level);
}

BENCHMARK(BM_LevelHeadless)->Apply(RoutedLevels)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LevelDrawn720p)
    ->Apply(RoutedLevels)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK(BM_LevelOpeningDrawn720p)
    ->Apply(RoutedLevels)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace
}  // namespace mf
