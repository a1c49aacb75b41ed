// Frame costs of the engine core at the sizes a level reaches, and well beyond.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/Engine.h"
#include "platform/SceneLoader.h"

namespace mf {
namespace {

class Spinner : public Component {
public:
    float angle = 0;
    void Update() override { angle += 0.5f; }
};

class Ticker : public Component {
public:
    int ticks = 0;
    // The strings registered here are the ones the benchmarks look up: Invoke("Tick", ...) in
    // BM_DelayedCalls, and "ticks" in the fields of the JSON that GeneratedScene writes. Rename
    // one side and the other must follow.
    static void Describe(Schema<Ticker>& s) {
        s.Field("ticks", &Ticker::ticks).Operation("Tick", &Ticker::Tick);
    }
    void Tick() { ++ticks; }
    // Never finishes by itself. It suspends before it counts, so starting it adds nothing to ticks
    // and each resume adds exactly one.
    Sequence Loop() {
        for (;;) {
            co_await NextFrame();
            ++ticks;
        }
    }
};

// Per-frame cost of active behaviours that each override Update with trivial work.
void BM_ActiveUpdates(benchmark::State& state) {
    Engine engine;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) engine.CreateObject("s").AddComponent<Spinner>();
    // The first frame after creation runs outside the timed loop, so one-time start-up work does
    // not weigh on the per-frame figure.
    engine.Frame(0.016f);
    for (auto _ : state) engine.Frame(0.016f);
    // Rate plus invert gives time divided by updates, in seconds: 100 iterations of 10,000
    // behaviours in 5 ms come out as 5e-9, which the console shows as 5n.
    state.counters["ns_per_behaviour"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ActiveUpdates)->Arg(10000);

// Inactive objects must cost nothing per frame: compare 0 with 10,000.
void BM_InactiveObjects(benchmark::State& state) {
    Engine engine;
    // With an argument of 0 nothing is created, which gives the empty-engine baseline for the
    // 10,000 case.
    for (int i = 0; i < state.range(0); ++i) {
        GameObject& o = engine.CreateObject("s");
        o.AddComponent<Spinner>();
        o.SetActive(false);
    }
    engine.Frame(0.016f);
    for (auto _ : state) engine.Frame(0.016f);
}
BENCHMARK(BM_InactiveObjects)->Arg(0)->Arg(10000);

// Scheduling a delayed call and running it, with 10,000 others pending.
void BM_DelayedCalls(benchmark::State& state) {
    Engine engine;
    Ticker& ticker = engine.CreateObject("t").AddComponent<Ticker>();
    // These fall due from 1,000 s onward, and at 0.016 s a frame the first is 62,500 frames away,
    // so they stay pending as ballast while the batch below comes and goes.
    for (int i = 0; i < 10000; ++i) ticker.Invoke("Tick", 1000.0f + i);  // the pending background
    const int batch = 10000;
    for (auto _ : state) {
        for (int i = 0; i < batch; ++i) ticker.Invoke("Tick", 0.0f);
        engine.Frame(0.016f);
    }
    state.counters["ns_per_call"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * batch,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DelayedCalls);

// Resuming sequences: 10,000 suspended, every one resumes each frame.
void BM_SequenceResumes(benchmark::State& state) {
    Engine engine;
    Ticker& ticker = engine.CreateObject("t").AddComponent<Ticker>();
    const int count = 10000;
    // All the sequences hang on one component, so the figure reflects resuming them and not
    // visiting 10,000 objects.
    for (int i = 0; i < count; ++i) ticker.StartSequence(ticker.Loop());
    engine.Frame(0.016f);
    for (auto _ : state) engine.Frame(0.016f);
    state.counters["ns_per_resume"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SequenceResumes);

// Timed waits at 10,000 pending: each frame a hundred of them fall due and wait again.
void BM_TimedWaits(benchmark::State& state) {
    class Waiter : public Component {
    public:
        // The period is taken by value because the suspended coroutine keeps its own copy, long
        // after the caller's temporary is gone.
        Sequence Loop(double period) {
            for (;;) co_await Wait(period);
        }
    };
    Engine engine;
    Waiter& waiter = engine.CreateObject("w").AddComponent<Waiter>();
    // Periods run from 1.6 s to just under 2.6 s in steps of 0.0001 s, which spreads the wake-ups
    // over many frames instead of letting all 10,000 land in one.
    for (int i = 0; i < 10000; ++i) waiter.StartSequence(waiter.Loop(1.6 + 0.0001 * i));
    for (auto _ : state) engine.Frame(0.016f);
}
BENCHMARK(BM_TimedWaits);

// Lays the objects out in rows of 100, so object 4321 stands at x 21, z 43. Every tenth also gets
// an inactive child, so 5,000 roots describe 5,500 objects in all.
std::string GeneratedScene(int objects) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < objects; ++i) {
        if (i) text += ",";
        text += R"({"id": "o)" + std::to_string(i) + R"(", "name": "Prop", "position": [)" +
                std::to_string(i % 100) + R"(, 0, )" + std::to_string(i / 100) +
                R"(], "rotation": [0, 90, 0], "components": [{"type": "Ticker",
                "fields": {"ticks": )" +
                std::to_string(i) + "}}]";
        if (i % 10 == 0) text += R"(, "children": [{"name": "child", "active": false}])";
        text += "}";
    }
    return text + "]}";
}

// Parsing, checking and bringing to life a 5,000-object scene file.
void BM_SceneLoad(benchmark::State& state) {
    // The generated text names its component type "Ticker", so the type has to be registered
    // before the text is loaded.
    TypeRegistry::Global().Register<Ticker>("Ticker");
    const std::string text = GeneratedScene(5000);
    Engine engine;
    for (auto _ : state) {
        SceneLoader loader("assets/scenes");
        StagedScene staged = loader.LoadText(text, "generated.json");
        if (!staged.ok()) state.SkipWithError(staged.error.c_str());
        // The scene of the previous iteration goes before the new one is adopted, otherwise
        // objects would pile up with each pass. Tearing it down is therefore part of the measured
        // time.
        engine.UnloadSceneObjects();
        engine.Adopt(std::move(staged.roots), "Generated");
    }
    state.counters["objects"] = static_cast<double>(engine.ObjectCount());
}
BENCHMARK(BM_SceneLoad)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mf
