// What the renderer keeps from frame to frame: a render target drawn every few frames (the
// minimap) and each mesh renderer's mesh found once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "../Fixtures.h"
#include "HandDrawn.h"
#include "platform/Engine.h"
#include "platform/Runtime.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/RenderTargets.h"
#include "platform/render/Renderer.h"

namespace mf {
namespace {

TEST(TargetDueTest, DrawsNewTargetsAndThenEveryFewFrames) {
    const uint64_t camera = 3, other = 4;
    Target fresh;
    EXPECT_TRUE(TargetDue(fresh, camera, 7, 4)) << "never drawn";
    Target drawn;
    drawn.drawnFrame = 10;
    drawn.drawnBy = camera;
    struct Case {
        uint64_t frame;
        int every;
        bool due;
    };
    const Case cases[] = {{11, 1, true},  {11, 0, true},  {11, -3, true}, {11, 2, false}, {12, 2, true},
                          {11, 4, false}, {13, 4, false}, {14, 4, true},  {30, 4, true},  {3, 4, true}};
    for (const Case& c : cases)
        EXPECT_EQ(TargetDue(drawn, camera, c.frame, c.every), c.due)
            << "frame " << c.frame << " every " << c.every;
    EXPECT_TRUE(TargetDue(drawn, other, 11, 4)) << "another camera's picture is not this one's";
}

using test::HandDrawn;

class DrawRateTest : public ::testing::Test {
protected:
    static std::unique_ptr<Runtime> Offscreen() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        RuntimeOptions options;
        options.present.mode = PresentMode::Offscreen;
        return std::make_unique<Runtime>(options);
    }
    void SetUp() override {
        ASSERT_TRUE(runtime_->ok()) << "no GL context could be made (is Mesa installed?): "
                                    << runtime_->error();
    }
    MeshRenderer& Box(const char* name, glm::vec3 at, glm::vec4 color) {
        GameObject& o = engine_.CreateObject(name);
        o.transform().SetPosition(at);
        MeshRenderer& r = o.AddComponent<MeshRenderer>();
        r.material().color = color;
        r.material().unlit = true;
        return r;
    }
    std::unique_ptr<Runtime> runtime_ = Offscreen();
    Engine& engine_ = runtime_->engine();
};

// The mean x of the red pixels in a row band, or -1 when there are none.
float RedCentre(const PixelImage& f, int y0, int y1) {
    double sum = 0;
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < 720; ++x) {
            const glm::ivec4 c = f.At(x, y);
            if (c.r > 200 && c.g < 60 && c.b < 60) {
                sum += x;
                ++n;
            }
        }
    return n ? static_cast<float>(sum / n) : -1.0f;
}

TEST_F(DrawRateTest, AMinimapDrawnEveryOtherFrameShowsThePlayerWhereHeIsWhenDrawn) {
    GameObject& player = engine_.CreateObject("Player");
    MinimapMarker& marker = player.AddComponent<MinimapMarker>();
    marker.color = {1, 1, 0, 1};
    marker.size = 1.0f;
    Box("Landmark", {0, 0, 0}, {1, 0, 0, 1});
    GameObject& map = engine_.CreateObject("Map");
    MinimapController& controller = map.AddComponent<MinimapController>();
    controller.target = player;
    Camera* cam = map.GetComponent<Camera>();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->redrawEvery, 2);
    cam->clearFlags = kClearColor;
    cam->backgroundColor = {0, 0, 0, 1};
    UiDrawList list;
    list.AddRect({0, 0}, {720, 720}, {1, 1, 1, 1}, controller.picture());
    HandDrawn drawn(engine_, list);
    // 24 world units across 720 pixels: 30 pixels a unit; the player walks half a unit a frame.
    const float pixelsPerUnit = 720.0f / (2.0f * controller.viewSize);
    int redrawn = 0, keptInARow = 0;
    PixelImage last;
    for (int frame = 0; frame < 12; ++frame) {
        const float x = 1.5f + 0.5f * static_cast<float>(frame);  // clear of the dot
        player.transform().SetPosition({x, 0, 0});
        engine_.Frame(1.0f / 60.0f);
        const PixelImage f = runtime_->presentation().ReadFrame();
        ASSERT_FALSE(f.empty());
        const glm::ivec4 centre = f.At(360, 360);
        EXPECT_TRUE(centre.r > 200 && centre.g > 200 && centre.b < 60) << "the player's dot is in the middle";
        if (frame > 0 && f.rgba == last.rgba) {
            ++keptInARow;
            EXPECT_LE(keptInARow, 1) << "frame " << frame << ": kept for more than one frame";
        } else {
            keptInARow = 0;
            ++redrawn;
            // Drawn: the landmark lies as far from the middle as the player is from it now.
            const float red = RedCentre(f, 300, 420);
            ASSERT_GE(red, 0.0f) << "frame " << frame;
            EXPECT_NEAR(std::abs(red - 360.0f), std::abs(x) * pixelsPerUnit, 4.0f) << "frame " << frame;
        }
        last = f;
    }
    EXPECT_EQ(redrawn, 6) << "every other frame, the first included";
    // Drawn every frame, it is new every frame.
    cam->redrawEvery = 1;
    for (int frame = 0; frame < 3; ++frame) {
        player.transform().SetPosition({1.0f + static_cast<float>(frame), 0, 0});
        engine_.Frame(1.0f / 60.0f);
        const PixelImage f = runtime_->presentation().ReadFrame();
        EXPECT_NE(f.rgba, last.rgba) << "frame " << frame;
        last = f;
    }
}

TEST_F(DrawRateTest, ARendererFollowsAChangeOfItsMesh) {
    Camera& cam = engine_.CreateObject("Cam").AddComponent<Camera>();
    cam.clearFlags = kClearColor;
    cam.transform().SetPosition({0, 0, -4});
    MeshRenderer& kept = Box("Kept", {0, 0, 0}, {1, 0, 0, 1});
    Renderer* renderer = runtime_->renderer();
    ASSERT_NE(renderer, nullptr);
    renderer->SetStaticBatching(false);
    for (const char* name : {"sphere", "cylinder", "meshes/nowhere.obj", "box", "cone"}) {
        // What a renderer that never drew before finds for the name, alone in the view...
        kept.gameObject().SetActive(false);
        MeshRenderer& fresh = Box("Fresh", {0, 0, 0}, {1, 0, 0, 1});
        fresh.mesh = name;
        engine_.Frame(0.1f);
        const int alone = renderer->stats().triangles;
        fresh.gameObject().SetActive(false);
        engine_.Destroy(fresh.gameObject());
        // ...is what the one that drew a box finds after its mesh changed.
        kept.gameObject().SetActive(true);
        kept.mesh = name;
        engine_.Frame(0.1f);
        EXPECT_GT(alone, 0) << name;
        EXPECT_EQ(renderer->stats().triangles, alone) << name;
    }
}

}  // namespace
}  // namespace mf
