/*
 * Times three pieces of simulation work apart from the rest of a frame: a physics step, a
 * navigation mesh build and an advance of the crowd. Each benchmark fills its own engine with
 * boxes and then calls the physics or navigation world directly in the timed loop, so other frame
 * work stays out of the figure. The two navigation benchmarks share one level layout. Random
 * generators have fixed seeds, so repeated runs of a build meet the same scene.
 */
#include <benchmark/benchmark.h>

#include <random>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace mf {
namespace {

// The position is the middle of the box: the floors, at y -0.5 and 1 high, have their top at 0,
// and other boxes are placed at half their height to stand on it.
GameObject& Box(Engine& engine, const glm::vec3& at, const glm::vec3& size, bool trigger, bool walkable) {
    GameObject& o = engine.CreateObject("box");
    o.transform().SetPosition(at);
    auto& box = o.AddComponent<BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    box.walkable = walkable;
    return o;
}

// A school yard: 200 static boxes, 50 trigger volumes, 20 bodies tumbling about.
void PhysicsStepYard(benchmark::State& state) {
    SetLogLevel(LogLevel::Error);
    Engine engine;
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> xz(-45.0f, 45.0f);
    Box(engine, {0, -0.5f, 0}, {100, 1, 100}, false, false);
    // 199 here and the floor above make the 200 static boxes.
    for (int i = 0; i < 199; ++i) Box(engine, {xz(rng), 0.5f, xz(rng)}, {1.5f, 1, 1.5f}, false, false);
    for (int i = 0; i < 50; ++i) Box(engine, {xz(rng), 1, xz(rng)}, {3, 2, 3}, true, false);
    // Borrowed pointers: the engine owns the bodies, and nothing here destroys them while the loop
    // uses them.
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 20; ++i) {
        GameObject& o = engine.CreateObject("ball");
        o.transform().SetPosition({xz(rng), 3, xz(rng)});
        o.AddComponent<SphereCollider>().radius = 0.3f;
        bodies.push_back(&o.AddComponent<Rigidbody>());
    }
    PhysicsWorld& world = Physics::Of(engine);
    engine.Frame(Clock::kFixedDeltaTime);
    // Counts steps across the whole run. On every 50th, each body is thrown upward at 4 with up to
    // 9 (45 * 0.2) along x and z.
    int n = 0;
    for (auto _ : state) {
        // Keep every body moving so none falls asleep and the step stays honest.
        if (++n % 50 == 0)
            for (Rigidbody* b : bodies) b->SetVelocity({xz(rng) * 0.2f, 4.0f, xz(rng) * 0.2f});
        world.PhysicsStep(Clock::kFixedDeltaTime);
    }
}
BENCHMARK(PhysicsStepYard)->Unit(benchmark::kMicrosecond);

// Centres stay within 48 of the middle and boxes are at most 3 wide, so the furthest edge is at
// 49.5, still on the floor that ends at 50.
void FillLevel(Engine& engine) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> xz(-48.0f, 48.0f);
    std::uniform_real_distribution<float> size(0.5f, 3.0f);
    Box(engine, {0, -0.5f, 0}, {100, 1, 100}, false, true);
    for (int i = 0; i < 300; ++i)
        Box(engine, {xz(rng), 0.75f, xz(rng)}, {size(rng), 1.5f, size(rng)}, false, true);
}

void NavMeshBuild100m(benchmark::State& state) {
    SetLogLevel(LogLevel::Error);
    Engine engine;
    FillLevel(engine);
    NavigationWorld& nav = Navigation::Of(engine);
    // The level does not change between iterations, so each build gets the same input.
    // DoNotOptimize keeps the result in use.
    for (auto _ : state) benchmark::DoNotOptimize(nav.Build());
    state.counters["polygons"] = static_cast<double>(nav.PolygonCount());
}
BENCHMARK(NavMeshBuild100m)->Unit(benchmark::kMillisecond);

// 30 pupils crossing the level between random points; one advance of the crowd per iteration.
void Crowd30Agents(benchmark::State& state) {
    SetLogLevel(LogLevel::Error);
    Engine engine;
    FillLevel(engine);
    NavigationWorld& nav = Navigation::Of(engine);
    // Has to come before the agents are placed, since SamplePosition searches the finished mesh.
    nav.Build();
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> xz(-40.0f, 40.0f);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 30; ++i) {
        GameObject& o = engine.CreateObject("pupil");
        glm::vec3 at;
        nav.SamplePosition({xz(rng), 0, xz(rng)}, 5.0f, at);
        o.transform().SetPosition(at);
        agents.push_back(&o.AddComponent<NavMeshAgent>());
    }
    for (NavMeshAgent* a : agents) a->SetDestination({xz(rng), 0, xz(rng)});
    for (int i = 0; i < 10; ++i) nav.Animate(1.0f / 60.0f);  // paths planned
    int n = 0;
    for (auto _ : state) {
        // 600 advances of 1/60 s are 10 s of game time, after which new goals keep the agents from
        // standing idle at the old ones. Only the SetDestination calls are left out of the timing;
        // whatever planning Animate does for them is counted.
        if (++n % 600 == 0) {
            state.PauseTiming();
            for (NavMeshAgent* a : agents) a->SetDestination({xz(rng), 0, xz(rng)});
            state.ResumeTiming();
        }
        nav.Animate(1.0f / 60.0f);
    }
}
BENCHMARK(Crowd30Agents)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mf
