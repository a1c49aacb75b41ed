// Surfaces that lie in one plane (a path on a lawn, a line painted on a court, a floor flush with
// the ground) must not flicker between each other: the smaller one shows all along, near and far
// and at a grazing angle, whether the still meshes are batched or not.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "game/GameTypes.h"
#include "platform/Engine.h"
#include "platform/Runtime.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/Renderer.h"

namespace mf {
namespace {

TEST(CoplanarSurfacesTest, TheSmallerSurfaceShowsAllAlongTheOverlap) {
    for (bool batching : {false, true}) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        RegisterGameTypes();
        RuntimeOptions options;
        options.present.mode = PresentMode::Offscreen;
        auto runtime = std::make_unique<Runtime>(options);
        ASSERT_TRUE(runtime->ok()) << "no GL context could be made (is Mesa installed?): "
                                   << runtime->error();
        runtime->renderer()->SetStaticBatching(batching);
        Engine& engine = runtime->engine();
        Camera& cam = engine.CreateObject("Cam").AddComponent<Camera>();
        cam.clearFlags = kClearColor;
        cam.transform().SetPosition({0.3f, 1.6f, -4});
        cam.transform().LookAt({0, 0, 80});
        auto slab = [&](const char* name, glm::vec3 size, glm::vec4 color) {
            GameObject& o = engine.CreateObject(name);
            MeshRenderer& r = o.AddComponent<MeshRenderer>();
            r.material().color = color;
            r.material().unlit = true;
            o.transform().SetPosition({0, -size.y / 2, size.z / 2 - 5});
            o.transform().SetLocalScale(size);
        };
        slab("Lawn", {160, 0.2f, 300}, {0, 1, 0, 1});
        slab("Path", {3, 0.2f, 250}, {1, 0, 0, 1});
        engine.Frame(0.1f);
        engine.Frame(0.1f);
        const PixelImage frame = runtime->presentation().ReadFrame();
        ASSERT_FALSE(frame.empty());
        int green = 0, samples = 0;
        // Along the middle of the path, out to where the fog has nearly covered both.
        for (float z = 2; z < 75; z += 0.5f) {
            const glm::vec3 p = cam.WorldToScreenPoint({0, 0, z});
            if (p.z <= 0 || p.x < 0 || p.y < 0 || p.x >= frame.width || p.y >= frame.height) continue;
            ++samples;
            const glm::ivec4 c = frame.At(static_cast<int>(p.x), static_cast<int>(p.y));
            green += c.g > c.r + 20 ? 1 : 0;
        }
        EXPECT_GT(samples, 100);
        EXPECT_EQ(green, 0) << (batching ? "batched: " : "alone: ") << "the lawn shows through the path";
    }
}

}  // namespace
}  // namespace mf
