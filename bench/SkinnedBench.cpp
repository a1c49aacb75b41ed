// Frame cost of skinned characters: twenty figures of the student body at 1280x720 through SDL's
// offscreen driver (llvmpipe without a GPU), every bone moving every frame so that no pose or
// shadow map can be kept from the frame before.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "game/GameTypes.h"
#include "platform/Engine.h"
#include "platform/Runtime.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/Renderer.h"
#include "platform/render/SkinnedMeshRenderer.h"

#ifndef MARROWFEN_SOURCE_DIR
// Without a definition from the build, assets are looked for under the working directory.
#define MARROWFEN_SOURCE_DIR "."
#endif

namespace mf {
namespace {

// Builds its scene in code, then repeats one cycle: turn the bones, run a frame, wait for the
// drawing to end. Turning the bones lies inside the timed loop, so its cost is part of the figure.
void BM_SkinnedFigures(benchmark::State& state) {
    RegisterGameTypes();
    RuntimeOptions options;
    options.engine.assetsDir = std::filesystem::path(MARROWFEN_SOURCE_DIR) / "assets";
    options.present.mode = PresentMode::Offscreen;
    Runtime runtime(options);
    if (!runtime.ok()) {
        state.SkipWithError(("no GL context: " + runtime.error()).c_str());
        return;
    }
    Engine& engine = runtime.engine();
    GameObject& cam = engine.CreateObject("Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<Camera>();
    cam.transform().SetPosition({0, 2.5f, -9});
    cam.transform().SetEulerAngles({12, 0, 0});
    engine.CreateObject("Sun").AddComponent<Light>().transform().SetEulerAngles({50, 30, 0});
    GameObject& floor = engine.CreateObject("Floor");
    floor.AddComponent<MeshRenderer>().mesh = "plane";
    std::vector<SkinnedMeshRenderer*> figures;
    for (int i = 0; i < 20; ++i) {
        GameObject& f = engine.CreateObject("Student");
        // Five columns and four rows, centred on x 0. The row uses integer division: figure 7 is
        // column 2, row 1, and stands at x 0, z 1.8.
        f.transform().SetPosition(
            {static_cast<float>(i % 5) * 1.6f - 3.2f, 0, static_cast<float>(i / 5) * 1.8f});
        auto& skinned = f.AddComponent<SkinnedMeshRenderer>();
        skinned.mesh = "models/student.glb#Body";
        figures.push_back(&skinned);
    }
    // Called by hand because the bones are needed right below, before the engine has run a frame.
    for (SkinnedMeshRenderer* s : figures) s->Awake();
    // With no bones pose() would turn nothing and the benchmark would time still figures. Checking
    // one is enough, as all twenty use the same mesh.
    if (figures.front()->bones().empty()) {
        state.SkipWithError("the student body has no bones");
        return;
    }
    int frame = 0;
    // Time comes from a count of calls, not a clock, so the motion is the same on slow and fast
    // machines. The angle swings 0.3 radians (about 17 degrees) either way, once in some 63
    // frames. It is set afresh, not added to the last one. Bones directly under the figure's own
    // object are left alone, so the body does not swing as a whole.
    auto pose = [&] {
        const float t = static_cast<float>(frame++) / 60.0f;
        for (SkinnedMeshRenderer* s : figures)
            for (GameObject* bone : s->bones())
                if (bone && bone->Parent() != &s->gameObject())
                    bone->transform().SetLocalRotation(
                        glm::angleAxis(0.3f * std::sin(t * 6.0f), glm::vec3(1, 0, 0)));
    };
    // Ten untimed frames take the first-use costs. They advance the same counter, so the timed
    // loop carries on from the eleventh pose.
    for (int i = 0; i < 10; ++i) {
        pose();
        engine.Frame(1.0f / 60.0f);
    }
    for (auto _ : state) {
        pose();
        engine.Frame(1.0f / 60.0f);
        // Without this wait the loop could time just the handing over of GL commands, not the
        // drawing itself.
        glFinish();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    if (Renderer* r = runtime.renderer()) {
        state.counters["draw_calls"] = r->stats().drawCalls;
        state.counters["triangles"] = r->stats().triangles;
    }
}
BENCHMARK(BM_SkinnedFigures)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace mf
