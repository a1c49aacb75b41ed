// Still meshes drawn in batches must look exactly as if each drew alone: a small yard (a floor,
// boxes of two colours, a rounded box and a model's mesh of several materials) in the sun's
// shadows, drawn offscreen with and without batching, and one box changed after the batches were
// made (moved, switched off, recoloured, its renderer disabled) against a fresh frame of the
// yard as it is after the change; crates out of view left out of their batch's draw; a mover's
// shadow drawn over the kept shadows of still meshes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>

#include "../../support/TestWorld.h"
#include "ModelFixtures.h"
#include "game/GameTypes.h"
#include "platform/Engine.h"
#include "platform/Runtime.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/Renderer.h"

namespace mf {
namespace {

struct Yard {
    std::unique_ptr<Runtime> runtime;
    GameObject* mover = nullptr;
};

Yard MakeYard(const std::filesystem::path& assets, bool batching) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    RegisterGameTypes();
    RuntimeOptions options;
    options.engine.assetsDir = assets;
    options.present.mode = PresentMode::Offscreen;
    Yard yard{std::make_unique<Runtime>(options)};
    if (!yard.runtime->ok()) {
        ADD_FAILURE() << "no GL context could be made (is Mesa installed?): " << yard.runtime->error();
        return yard;
    }
    yard.runtime->renderer()->SetStaticBatching(batching);
    Engine& engine = yard.runtime->engine();
    Camera& cam = engine.CreateObject("Cam").AddComponent<Camera>();
    cam.transform().SetPosition({0, 5, -7});
    cam.transform().LookAt(glm::vec3(0, 0, 1));
    engine.CreateObject("Sun").AddComponent<Light>().transform().SetEulerAngles({40, 20, 0});
    auto thing = [&](const char* name, const char* mesh, glm::vec3 at, glm::vec3 size, glm::vec4 color) {
        GameObject& o = engine.CreateObject(name);
        MeshRenderer& r = o.AddComponent<MeshRenderer>();
        r.mesh = mesh;
        if (color.a > 0) r.material().color = color;
        o.transform().SetPosition(at);
        o.transform().SetLocalScale(size);
        return &o;
    };
    thing("Floor", "box", {0, -0.55f, 2}, {14, 0.1f, 14}, {0.7f, 0.75f, 0.6f, 1});
    for (int i = 0; i < 4; ++i)
        thing("Crate", "box", {-3.0f + 2.0f * i, 0, 4}, glm::vec3(0.8f),
              i % 2 ? glm::vec4(0.7f, 0.2f, 0.2f, 1) : glm::vec4(0.2f, 0.3f, 0.7f, 1));
    thing("Bench", "roundedBox", {2.5f, -0.2f, 0.5f}, {2, 0.5f, 0.6f}, {0.7f, 0.2f, 0.2f, 1});
    thing("Desk", "desk.glb#Desk", {-2, -0.5f, 0.5f}, glm::vec3(1), {0, 0, 0, 0});
    yard.mover = thing("Mover", "box", {0, 0, 1}, glm::vec3(0.9f), {0.2f, 0.3f, 0.7f, 1});
    return yard;
}

PixelImage Frame(Yard& yard) {
    yard.runtime->engine().Frame(0.1f);
    return yard.runtime->presentation().ReadFrame();
}

MeshRenderer& MeshOf(GameObject& o) {
    MeshRenderer* r = o.GetComponent<MeshRenderer>();
    if (!r) throw std::logic_error("the mover has no mesh renderer");
    return *r;
}

// Pixels that differ by more than the rounding of world-space vertices made on the CPU.
int Differing(const PixelImage& a, const PixelImage& b) {
    if (a.width != b.width || a.height != b.height) return a.width * a.height + 1;
    int n = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const glm::ivec4 d = glm::abs(a.At(x, y) - b.At(x, y));
            n += std::max({d.r, d.g, d.b}) > 2 ? 1 : 0;
        }
    return n;
}

// One runtime at a time: each has its own GL context, current from when it was made.
struct Drawn {
    PixelImage frame;
    RenderStats stats;
};
Drawn DrawYard(const std::filesystem::path& assets, bool batching,
               const std::function<void(GameObject&)>& change = nullptr) {
    Yard yard = MakeYard(assets, batching);
    if (!yard.mover) return {};
    if (change) change(*yard.mover);
    Drawn d;
    d.frame = Frame(yard);
    d.stats = yard.runtime->renderer()->stats();
    return d;
}

TEST(StaticBatchTest, ABatchedFrameLooksAsEveryRendererDrawnAlone) {
    test::ModelFolder folder;
    const Drawn batched = DrawYard(folder.assets, true), alone = DrawYard(folder.assets, false);
    ASSERT_FALSE(batched.frame.empty());
    ASSERT_FALSE(alone.frame.empty());
    EXPECT_EQ(Differing(batched.frame, alone.frame), 0);
    EXPECT_GT(batched.stats.batches, 0);
    EXPECT_EQ(alone.stats.batches, 0);
    EXPECT_LT(batched.stats.drawCalls, alone.stats.drawCalls);
    EXPECT_EQ(batched.stats.renderers, alone.stats.renderers) << "every renderer is still drawn";
}

TEST(StaticBatchTest, AChangedRendererLeavesItsBatchTheFrameItChanges) {
    struct Change {
        const char* what;
        std::function<void(GameObject&)> apply;
    };
    const Change changes[] = {
        {"moved",
         [](GameObject& o) {
             o.transform().SetPosition({1.5f, 0, 2});
         }},
        {"turned",
         [](GameObject& o) {
             o.transform().SetEulerAngles({0, 30, 0});
         }},
        {"switched off", [](GameObject& o) { o.SetActive(false); }},
        {"renderer disabled", [](GameObject& o) { MeshOf(o).SetEnabled(false); }},
        {"recoloured",
         [](GameObject& o) {
             MeshOf(o).material().color = {1, 1, 0, 1};
         }},
        {"given another mesh", [](GameObject& o) { MeshOf(o).mesh = "sphere"; }},
    };
    test::ModelFolder folder;
    for (const Change& change : changes) {
        const Drawn fresh = DrawYard(folder.assets, false, change.apply);
        Yard yard = MakeYard(folder.assets, true);
        ASSERT_TRUE(yard.mover);
        const PixelImage before = Frame(yard);
        const int batchedCalls = yard.runtime->renderer()->stats().drawCalls;
        change.apply(*yard.mover);
        const PixelImage after = Frame(yard);
        EXPECT_GT(Differing(before, after), 100) << change.what << ": the change does not show";
        EXPECT_EQ(Differing(after, fresh.frame), 0) << change.what << ": drawn as it was before the change";
        // Kept still again, it goes back into a batch.
        for (int i = 0; i < 40; ++i) Frame(yard);
        const MeshRenderer* r = yard.mover->GetComponent<MeshRenderer>();
        ASSERT_NE(r, nullptr);
        if (yard.mover->activeInHierarchy() && r->enabled()) {
            EXPECT_LE(yard.runtime->renderer()->stats().drawCalls, batchedCalls) << change.what;
        }
    }
}

// A batch draws only the members a view sees: crates out of the camera's view share the batch
// of crates in it (one material, one square of the world) and cost nothing until the camera
// turns to them, when they are drawn that very frame as if each drew alone.
TEST(StaticBatchTest, AMemberOutOfViewIsLeftOutUntilTheCameraTurnsToIt) {
    struct Views {
        PixelImage ahead, turned;
        RenderStats aheadStats, turnedStats;
    };
    auto draw = [](const std::filesystem::path& assets, bool batching, bool farCrates) {
        Yard yard = MakeYard(assets, batching);
        Views v;
        if (!yard.mover) return v;
        Engine& engine = yard.runtime->engine();
        if (farCrates)
            for (glm::vec3 at : {glm::vec3(13, 0, 1), glm::vec3(14, 0, 3)}) {
                GameObject& crate = engine.CreateObject("FarCrate");
                MeshRenderer& r = crate.AddComponent<MeshRenderer>();
                r.mesh = "box";
                r.material().color = {0.2f, 0.3f, 0.7f, 1};  // the colour of the crates in view
                crate.transform().SetPosition(at);
                crate.transform().SetLocalScale(glm::vec3(0.8f));
            }
        v.ahead = Frame(yard);
        v.aheadStats = yard.runtime->renderer()->stats();
        const std::vector<Camera*> cams = Camera::allCameras();
        if (cams.size() != 1) return v;
        cams[0]->transform().LookAt(glm::vec3(13.5f, 0, 2));
        v.turned = Frame(yard);
        v.turnedStats = yard.runtime->renderer()->stats();
        return v;
    };
    test::ModelFolder folder;
    const Views batched = draw(folder.assets, true, true), alone = draw(folder.assets, false, true),
                without = draw(folder.assets, true, false);
    ASSERT_FALSE(batched.ahead.empty());
    ASSERT_FALSE(batched.turned.empty());
    EXPECT_EQ(Differing(batched.ahead, alone.ahead), 0);
    EXPECT_EQ(Differing(batched.turned, alone.turned), 0) << "the crates turned to are drawn at once";
    EXPECT_GT(Differing(batched.ahead, batched.turned), 1000);
    EXPECT_EQ(batched.aheadStats.triangles, without.aheadStats.triangles)
        << "crates out of view cost nothing";
    EXPECT_GE(batched.turnedStats.triangles, without.turnedStats.triangles + 2 * 12);
    EXPECT_GT(batched.aheadStats.batches, 0);
    EXPECT_LT(batched.turnedStats.drawCalls, alone.turnedStats.drawCalls);
}

// A mesh moving every frame is redrawn into the shadow map over the kept layer of still meshes,
// which is copied back only where the mover was and is: its old shadow must not stay behind.
TEST(StaticBatchTest, AMoverLeavesNoShadowBehindWhereItWas) {
    const glm::vec3 path[] = {{0, 0, 1}, {0.6f, 0.3f, 1.4f}, {1.8f, 0.3f, 1.4f}, {-2.5f, 1.0f, 2.5f}};
    test::ModelFolder folder;
    std::vector<PixelImage> drawn;
    {
        Yard moving = MakeYard(folder.assets, true);
        ASSERT_TRUE(moving.mover);
        for (const glm::vec3& at : path) {
            moving.mover->transform().SetPosition(at);
            drawn.push_back(Frame(moving));
        }
    }
    // One runtime at a time: each place drawn again from a fresh one.
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const glm::vec3 at = path[i];
        const Drawn fresh =
            DrawYard(folder.assets, true, [&](GameObject& o) { o.transform().SetPosition(at); });
        ASSERT_FALSE(drawn[i].empty());
        EXPECT_EQ(Differing(drawn[i], fresh.frame), 0) << "at " << at.x << ", " << at.y << ", " << at.z;
    }
}

TEST(StaticBatchTest, MeshesAtNonsensePlacesAreKeptOutOfHarm) {
    test::ModelFolder folder;
    Yard yard = MakeYard(folder.assets, true);
    ASSERT_TRUE(yard.mover);
    const PixelImage clean = Frame(yard);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (glm::vec3 at : {glm::vec3(nan, 0, 0), glm::vec3(1e30f, 0, -1e30f), glm::vec3(0, nan, 1e38f)}) {
        GameObject& odd = yard.runtime->engine().CreateObject("Odd");
        odd.AddComponent<MeshRenderer>();
        odd.transform().SetPosition(at);
        odd.transform().SetLocalScale(glm::vec3(1e30f));
    }
    Frame(yard);
    const PixelImage after = Frame(yard);
    ASSERT_EQ(after.width, clean.width);
    EXPECT_GT(yard.runtime->renderer()->stats().batches, 0) << "the rest still batches";
}

}  // namespace
}  // namespace mf
