// Frame costs of drawing: the showcase at 1280x720 through SDL's offscreen driver (Mesa's
// llvmpipe on machines without a GPU), with and without the sun's shadow map, and the cost of
// a headless frame of the same scene, which must not draw at all.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "ThreadCpu.h"
#include "game/GameTypes.h"
#include "platform/Engine.h"
#include "platform/Runtime.h"
#include "platform/SceneManager.h"
#include "platform/render/Renderer.h"

#ifndef MARROWFEN_SOURCE_DIR
#define MARROWFEN_SOURCE_DIR "."
#endif

namespace mf {
namespace {

EngineConfig ShowcaseConfig() {
    EngineConfig config;
    config.assetsDir = std::filesystem::path(MARROWFEN_SOURCE_DIR) / "assets";
    return config;
}

void BM_ShowcaseFrame(benchmark::State& state) {
    RegisterGameTypes();
    RuntimeOptions options;
    options.engine = ShowcaseConfig();
    options.present.mode = state.range(0) < 2 ? PresentMode::Offscreen : PresentMode::None;
    options.present.shadows = state.range(0) == 1;
    Runtime runtime(options);
    if (!runtime.ok()) {
        state.SkipWithError(("no GL context: " + runtime.error()).c_str());
        return;
    }
    Engine& engine = runtime.engine();
    if (std::string error = engine.scenes().LoadNow("Showcase"); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int i = 0; i < 10; ++i) engine.Frame(1.0f / 60.0f);
    const double cpuBefore = bench::ThreadCpuSeconds();
    for (auto _ : state) {
        engine.Frame(1.0f / 60.0f);
        // Wait for the frame to be finished, as showing it would.
        if (runtime.presentation().drawing()) glFinish();
    }
    const double mainCpu = bench::ThreadCpuSeconds() - cpuBefore;
    state.counters["main_ms"] =
        state.iterations() > 0 ? mainCpu * 1000.0 / static_cast<double>(state.iterations()) : 0.0;
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    if (Renderer* r = runtime.renderer()) {
        state.counters["draw_calls"] = r->stats().drawCalls;
        state.counters["triangles"] = r->stats().triangles;
    }
}
// 0: no shadows, 1: shadow map, 2: headless (nothing drawn).
BENCHMARK(BM_ShowcaseFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace mf
