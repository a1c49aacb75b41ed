// Frames drawn through SDL's offscreen driver (Mesa's llvmpipe on CI), checked by the colours
// under known pixels and by averages over regions, never against a byte-exact picture.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <utility>

#include "../Fixtures.h"
#include "HandDrawn.h"
#include "game/GameTypes.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/SceneManager.h"
#include "platform/render/DebugDraw.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/Renderer.h"

namespace mf {
namespace {

namespace fs = std::filesystem;

// Draws scenes in a Runtime with an offscreen window, reads the finished frame back as a
// PixelImage and judges it by colours at chosen pixels, by means and by counts. Offscreen builds
// the Runtime, the test loads a scene or creates objects, frames are stepped, and only then does
// ReadFrame give something to check. SmallSceneTest holds a Runtime with default options for tests
// that build their own few objects. Tests that need other assets, GLES, shadows switched off or
// two separate runs make their own, and the last one runs the game as a separate process.
EngineConfig SourceAssets() {
    EngineConfig config;
    config.assetsDir = fs::path(MARROWFEN_SOURCE_DIR) / "assets";
    return config;
}

// The driver is named before the Runtime is built, since SDL reads it when video starts. A Runtime
// comes back even when no GL context could be made, so callers check ok() before they draw.
std::unique_ptr<Runtime> Offscreen(EngineConfig config = {}, bool gles = false, bool shadows = true) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    RuntimeOptions options;
    options.engine = std::move(config);
    options.present.mode = PresentMode::Offscreen;
    options.present.preferGles = gles;
    options.present.shadows = shadows;
    return std::make_unique<Runtime>(options);
}

// Mean colour of a rectangle (top-left origin).
glm::vec3 Mean(const PixelImage& image, int x0, int y0, int x1, int y1) {
    // The right and bottom edges are not included, so 0, 0, 2, 2 averages four pixels. The result
    // stays on the 0..255 scale of the image, and alpha is left out.
    glm::dvec3 sum(0);
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            sum += glm::dvec3(glm::vec3(image.At(x, y)));
            ++n;
        }
    // A rectangle without pixels gives black instead of a division by zero.
    return n ? glm::vec3(sum / static_cast<double>(n)) : glm::vec3(0);
}

// The test is a plain function pointer, so a lambda passed here cannot capture anything. As in
// Mean, the right and bottom edges are left out.
int CountWhere(const PixelImage& image, int x0, int y0, int x1, int y1, bool (*test)(glm::ivec4)) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += test(image.At(x, y)) ? 1 : 0;
    return n;
}

// Each call builds and destroys its own Runtime, so two renderings share no scene or renderer.
// Without a GL context the test is marked as failed and an empty image returned, which callers
// check before they look at pixels.
PixelImage RenderShowcase(bool gles, bool shadows, int frames) {
    RegisterGameTypes();
    auto runtime = Offscreen(SourceAssets(), gles, shadows);
    Engine& engine = runtime->engine();
    if (!runtime->ok()) {
        ADD_FAILURE() << "no GL context could be made (is Mesa installed?): " << runtime->error();
        return {};
    }
    const std::string error = engine.scenes().LoadNow("Showcase");
    EXPECT_EQ(error, "");
    test::StepFrames(engine, frames, 1.0f / 30.0f);
    return runtime->presentation().ReadFrame();
}

TEST(ScreenshotTest, ShowcaseShowsSkyFloorCharactersAndTheMinimap) {
    const PixelImage frame = RenderShowcase(false, true, 30);
    ASSERT_FALSE(frame.empty());
    ASSERT_EQ(frame.width, 1280);
    ASSERT_EQ(frame.height, 720);
    const glm::vec3 sky = Mean(frame, 300, 5, 900, 40);
    EXPECT_GT(sky.b, sky.r + 40) << "the sky is blue at the top";
    EXPECT_GT(sky.b, 180);
    const glm::vec3 floor = Mean(frame, 100, 660, 400, 715);
    EXPECT_GT(floor.g, floor.r + 20) << "the grass is green";
    EXPECT_GT(floor.g, floor.b + 40);
    // The minimap in the top right corner: a light frame round a top-down view of the grass.
    const glm::vec4 r = glm::vec4(1280 - 16 - 216, 16, 216, 216);
    // With r.x at 1280 - 16 - 216 = 1048, this strip is columns 1045 and 1046, just outside the
    // map, where the light frame is drawn.
    const glm::vec3 frameLeft = Mean(frame, static_cast<int>(r.x) - 3, 40, static_cast<int>(r.x) - 1, 200);
    EXPECT_GT(frameLeft.r, 200);
    EXPECT_GT(frameLeft.g, 200);
    // The sample is kept inside the map, columns 1058..1253 and rows 76..221, so that the frame
    // round it does not lighten the mean.
    const glm::vec3 map = Mean(frame, static_cast<int>(r.x) + 10, static_cast<int>(r.y) + 60,
                               static_cast<int>(r.x + r.z) - 10, static_cast<int>(r.y + r.w) - 10);
    EXPECT_GT(map.g, map.b + 20) << "the map shows the grass from above, not the sky";
    // The walker's blue shirt stands out between the beige wall and the grass.
    const int blue = CountWhere(frame, 420, 320, 500, 420,
                                [](glm::ivec4 c) { return c.b > c.r + 60 && c.b > c.g + 15 && c.r < 120; });
    EXPECT_GT(blue, 40);
    // The sitter's red shirt on the bench.
    const int red =
        CountWhere(frame, 770, 320, 850, 400, [](glm::ivec4 c) { return c.r > c.g + 70 && c.r > c.b + 70; });
    EXPECT_GT(red, 40);
}

TEST(ScreenshotTest, TheSunCastsShadows) {
    // The two runs differ in the shadow setting alone and take the same number of steps, so a
    // pixel that is darker in the first is darker because of a shadow.
    const PixelImage lit = RenderShowcase(false, true, 3);
    const PixelImage flat = RenderShowcase(false, false, 3);
    ASSERT_FALSE(lit.empty());
    ASSERT_FALSE(flat.empty());
    // The floor in front of the left wall lies in the walls' and trees' shadows.
    const glm::vec3 a = Mean(lit, 0, 330, 1280, 720), b = Mean(flat, 0, 330, 1280, 720);
    EXPECT_LT(a.g, b.g - 2.0f);
    // Every second pixel of every second row is looked at, 640 by 195 or 124800 samples, and more
    // than 1500 of them must lose over 25 of green. The mean alone could fall by a slight dimming
    // everywhere.
    int darker = 0;
    for (int y = 330; y < 720; y += 2)
        for (int x = 0; x < 1280; x += 2) darker += lit.At(x, y).g + 25 < flat.At(x, y).g ? 1 : 0;
    EXPECT_GT(darker, 1500);
}

TEST(ScreenshotTest, OpenGlEsDrawsTheSameFrame) {
    const PixelImage desktop = RenderShowcase(false, true, 5);
    const PixelImage es = RenderShowcase(true, true, 5);
    ASSERT_FALSE(desktop.empty());
    ASSERT_FALSE(es.empty());
    ASSERT_EQ(desktop.width, es.width);
    double diff = 0;
    int bigger = 0;
    // The images are compared byte by byte, every channel on its own. The two drivers may round
    // differently, so the mean difference may come near 2, but a difference above 40 is allowed in
    // fewer than one byte in 500, which is 7372 for a frame of 1280 by 720.
    for (std::size_t i = 0; i < desktop.rgba.size(); ++i) {
        const int d = std::abs(int(desktop.rgba[i]) - int(es.rgba[i]));
        diff += d;
        bigger += d > 40 ? 1 : 0;
    }
    EXPECT_LT(diff / static_cast<double>(desktop.rgba.size()), 2.0);
    EXPECT_LT(bigger, static_cast<int>(desktop.rgba.size() / 500));
}

// GoogleTest makes a new fixture for every test, so each one starts with a fresh Runtime and none
// of the objects of another.
class SmallSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // renderer without asking again.
        ASSERT_TRUE(runtime_->ok()) << "no GL context could be made (is Mesa installed?): "
                                    << runtime_->error();
    }
    // Clearing to a plain colour gives the pixels that no object covers an exact value to test
    // for.
    Camera& SolidCamera(const char* name, glm::vec4 color, float depth) {
        Camera& c = engine_.CreateObject(name).AddComponent<Camera>();
        c.clearFlags = kClearColor;
        c.backgroundColor = color;
        c.depth = depth;
        return c;
    }
    // Members are initialised in the order they are declared, so runtime_ must stay above engine_,
    // which refers into it.
    std::unique_ptr<Runtime> runtime_ = Offscreen();
    Engine& engine_ = runtime_->engine();
};

TEST_F(SmallSceneTest, CamerasDrawInDepthOrderIntoTheirViewports) {
    Camera& back = SolidCamera("Back", {0, 0, 1, 1}, 0);
    Camera& front = SolidCamera("Front", {1, 0, 0, 1}, 1);
    // The rect is x, y, width and height as fractions of the screen, so this camera covers columns
    // 0..639. Column 100 is then in its view, and column 1000 still shows the camera behind.
    front.rect = {0, 0, 0.5f, 1};
    engine_.Frame(0.1f);
    PixelImage f = runtime_->presentation().ReadFrame();
    EXPECT_EQ(f.At(100, 360), glm::ivec4(255, 0, 0, 255));
    EXPECT_EQ(f.At(1000, 360), glm::ivec4(0, 0, 255, 255));
    // Swap the depths: the full-screen camera now draws last and covers everything.
    back.depth = 2;
    engine_.Frame(0.1f);
    f = runtime_->presentation().ReadFrame();
    EXPECT_EQ(f.At(100, 360), glm::ivec4(0, 0, 255, 255));
    // Switched off through its object, a camera draws nothing; no camera leaves black.
    back.gameObject().SetActive(false);
    front.gameObject().SetActive(false);
    engine_.Frame(0.1f);
    EXPECT_EQ(runtime_->presentation().ReadFrame().At(640, 360), glm::ivec4(0, 0, 0, 255));
}

using test::HandDrawn;

TEST_F(SmallSceneTest, TheInterfaceDrawListShowsOverTheView) {
    SolidCamera("Cam", {0, 0, 0, 1}, 0);
    UiDrawList list;
    // The list is filled after it has been handed over, and what it holds when the frame is drawn
    // is what shows. It is declared before drawn, so it also outlives it.
    HandDrawn drawn(engine_, list);
    list.AddRect({100, 100}, {200, 150}, {1, 0, 0, 1});
    auto picture = std::make_shared<UiImage>();
    picture->width = picture->height = 2;
    picture->rgba = {0, 255, 0, 255, 255, 255, 255, 255, 255, 255, 255, 255, 0, 0, 255, 255};
    picture->version = 1;
    list.AddRect({400, 400}, {600, 600}, {1, 1, 1, 1}, picture);
    UiBatch clipped;
    // The clip is x, y, width, height and lets columns 800..849 through. The quad below spans
    // 700..900, so it shows at 825 and is cut away at 750.
    clipped.clip = {800, 0, 50, 720};
    const UiVertex a{{700, 300}, {0, 0}, {1, 1, 0, 1}}, b{{900, 300}, {0, 0}, {1, 1, 0, 1}},
        c{{900, 400}, {0, 0}, {1, 1, 0, 1}}, d{{700, 400}, {0, 0}, {1, 1, 0, 1}};
    clipped.vertices = {a, b, c, a, c, d};
    list.batches.push_back(clipped);
    engine_.Frame(0.1f);
    const PixelImage f = runtime_->presentation().ReadFrame();
    EXPECT_EQ(f.At(150, 125), glm::ivec4(255, 0, 0, 255));
    EXPECT_EQ(f.At(250, 125), glm::ivec4(0, 0, 0, 255));
    // The picture's rows run from the top: green top left, blue bottom right.
    EXPECT_EQ(f.At(440, 440), glm::ivec4(0, 255, 0, 255));
    // Each texel covers 100 pixels, with centres at 450 and 550. Both samples lie outward of
    // these, where the neighbouring texels do not blend in, so the colours can be exact.
    EXPECT_EQ(f.At(560, 560), glm::ivec4(0, 0, 255, 255));
    EXPECT_EQ(f.At(825, 350), glm::ivec4(255, 255, 0, 255));
    EXPECT_EQ(f.At(750, 350), glm::ivec4(0, 0, 0, 255));  // outside the clip rectangle
    // A new version of the picture is uploaded again.
    picture->rgba[1] = 0;
    picture->rgba[0] = 255;
    // The pixels were changed behind the same pointer, so the version is what marks them as new.
    picture->version = 2;
    engine_.Frame(0.1f);
    EXPECT_EQ(runtime_->presentation().ReadFrame().At(440, 440), glm::ivec4(255, 0, 0, 255));
}

TEST_F(SmallSceneTest, BrokenMeshesAndMissingTexturesFallBackAndSayWhy) {
    std::vector<std::string> log;
    // The sink writes to a local vector, so the previous one is put back before the test ends.
    LogSink previous = SetLogSink([&](LogLevel, std::string_view m) { log.emplace_back(m); });
    Camera& cam = SolidCamera("Cam", {0, 0, 0, 1}, 0);
    cam.transform().SetPosition({0, 0, -3});
    GameObject& thing = engine_.CreateObject("Thing");
    MeshRenderer& r = thing.AddComponent<MeshRenderer>();
    r.mesh = "meshes/nowhere.obj";
    r.material().color = {1, 0.2f, 0.2f, 1};
    r.material().texture = "textures/nowhere.png";
    r.material().unlit = true;
    engine_.Frame(0.1f);
    // The second frame meets the same two faults again. Were they told each time, the log would
    // hold four lines instead of two.
    engine_.Frame(0.1f);
    SetLogSink(previous);
    const glm::ivec4 centre = runtime_->presentation().ReadFrame().At(640, 360);
    // Unlit, the colour arrives unchanged: 0.2 of 255 is 51.
    EXPECT_EQ(centre, glm::ivec4(255, 51, 51, 255)) << "drawn as a box in its plain colour";
    ASSERT_EQ(log.size(), 2u) << "each fault is told once";
    // The order matters here: the mesh is expected to be reported before the texture.
    EXPECT_NE(log[0].find("nowhere.obj"), std::string::npos);
    EXPECT_NE(log[1].find("nowhere.png"), std::string::npos);
}

TEST_F(SmallSceneTest, FacesAreFlatShadedAndLitBySunAndSky) {
    Camera& cam = SolidCamera("Cam", {0, 0, 0, 1}, 0);
    cam.transform().SetPosition({0, 1.2f, -3});
    cam.transform().LookAt(glm::vec3(0));
    engine_.CreateObject("Sun").AddComponent<Light>().transform().SetEulerAngles({50, 30, 0});
    GameObject& box = engine_.CreateObject("Box");
    box.AddComponent<MeshRenderer>().material().color = {0.8f, 0.8f, 0.8f, 1};
    // A quarter of a right angle would show one face; at 45 degrees an upright edge points at the
    // camera and two side faces show, one on each side.
    box.transform().SetEulerAngles({0, 45, 0});
    engine_.Frame(0.1f);
    const PixelImage f = runtime_->presentation().ReadFrame();
    // The upright edges of the turned box are about 0.707 from its middle, so the left face is
    // where x + z is about -0.707. This point and the next both add up to -0.7 and so lie
    // practically on it, while the third is its mirror image on the right face.
    const glm::vec3 cam2d = cam.WorldToScreenPoint({-0.35f, 0.0f, -0.35f});
    const glm::vec3 cam2e = cam.WorldToScreenPoint({-0.3f, -0.2f, -0.4f});
    const glm::ivec4 a = f.At(int(cam2d.x), int(cam2d.y)), b = f.At(int(cam2e.x), int(cam2e.y));
    EXPECT_EQ(a, b) << "one face, one colour";
    const glm::vec3 right = cam.WorldToScreenPoint({0.35f, 0.0f, -0.35f});
    const glm::ivec4 c = f.At(int(right.x), int(right.y));
    EXPECT_NE(a, c) << "faces turned differently to the sun differ";
    EXPECT_GT(a.r + c.r, 100) << "lit, not black";
}

// A floor, a box on it in the sun and a camera looking down on both; returns the second frame
// (drawn with the shadow map kept from the first) and, after the box moved to movedTo, the next.
std::pair<PixelImage, PixelImage> BoxInTheSun(glm::vec3 at, std::optional<glm::vec3> movedTo) {
    auto runtime = Offscreen();
    if (!runtime->ok()) {
        ADD_FAILURE() << "no GL context could be made (is Mesa installed?): " << runtime->error();
        return {};
    }
    Engine& engine = runtime->engine();
    Camera& cam = engine.CreateObject("Cam").AddComponent<Camera>();
    cam.transform().SetPosition({0, 6, -6});
    cam.transform().LookAt(glm::vec3(0));
    engine.CreateObject("Sun").AddComponent<Light>().transform().SetEulerAngles({40, 20, 0});
    GameObject& floor = engine.CreateObject("Floor");
    floor.AddComponent<MeshRenderer>().material().color = {0.8f, 0.8f, 0.8f, 1};
    // The floor is 0.1 thick, so its top is at -0.55 + 0.05 = -0.5, just where a box of size one
    // standing at height 0 has its underside.
    floor.transform().SetPosition({0, -0.55f, 0});
    floor.transform().SetLocalScale({12, 0.1f, 12});
    GameObject& box = engine.CreateObject("Box");
    box.AddComponent<MeshRenderer>().material().color = {0.7f, 0.2f, 0.2f, 1};
    box.transform().SetPosition(at);
    engine.Frame(0.1f);
    engine.Frame(0.1f);
    std::pair<PixelImage, PixelImage> frames{runtime->presentation().ReadFrame(), {}};
    if (movedTo) {
        box.transform().SetPosition(*movedTo);
        // Just one frame follows the move, so the shadow map has to be brought up to date in that
        // frame and not a frame later.
        engine.Frame(0.1f);
        frames.second = runtime->presentation().ReadFrame();
    }
    return frames;
}

// The shadow map is drawn again only when something casting moved, and then shows it moved: the
// frame after the box moves is, pixel for pixel, the frame of a box that always stood there (two
// frames of this run's driver, not a stored picture).
TEST(ShadowMapTest, AMovedCasterTakesItsShadowAlong) {
    const auto [before, moved] = BoxInTheSun({-1.5f, 0, 0}, glm::vec3(1.5f, 0, 0));
    const auto [always, unused] = BoxInTheSun({1.5f, 0, 0}, std::nullopt);
    ASSERT_FALSE(moved.empty());
    ASSERT_FALSE(always.empty());
    // Shows that the move can be seen at all. Otherwise the equality below would also hold for a
    // frame that had not changed.
    EXPECT_NE(before.rgba, moved.rgba);
    EXPECT_TRUE(moved.rgba == always.rgba) << "the moved box's shadow differs from a fresh frame's";
}

TEST_F(SmallSceneTest, TexturesAreReadFromTheAssetsAndTinted) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("mf_texture_test_" + std::to_string(getpid()));
    PixelImage checker;
    checker.width = checker.height = 2;
    checker.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    ASSERT_EQ(WritePng(checker, dir / "checker.png"), "");
    EngineConfig config;
    config.assetsDir = dir;
    // The fixture's Runtime was made with default options, so a second one is needed to read from
    // this folder.
    auto runtime = Offscreen(config);
    ASSERT_TRUE(runtime->ok()) << runtime->error();
    Engine& engine = runtime->engine();
    Camera& cam = engine.CreateObject("Cam").AddComponent<Camera>();
    cam.clearFlags = kClearColor;
    cam.orthographic = true;
    cam.orthographicSize = 0.5f;
    cam.transform().SetPosition({0, 0, -2});
    GameObject& quad = engine.CreateObject("Quad");
    // An orthographic size of 0.5 is half the height of the view, which is therefore 1 unit high
    // and 1280 / 720 wide. Scaled like this the quad fills the frame, each texel covers 640 by 360
    // pixels, and the first texel centre falls on 320, 180.
    quad.transform().SetLocalScale({1.0f / 720.0f * 1280.0f, 1, 1});
    MeshRenderer& r = quad.AddComponent<MeshRenderer>();
    r.mesh = "quad";
    r.material().texture = "checker.png";
    r.material().unlit = true;
    r.material().color = {1, 1, 1, 1};
    engine.Frame(0.1f);
    PixelImage f = runtime->presentation().ReadFrame();
    // Filtering blends between texel centres; at the centres the texels show as they are.
    auto near = [](glm::ivec4 a, glm::ivec4 b) {
        return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::ivec4(3)));
    };
    EXPECT_TRUE(near(f.At(320, 180), {255, 0, 0, 255})) << "top left red";
    EXPECT_TRUE(near(f.At(960, 180), {0, 255, 0, 255})) << "top right green";
    EXPECT_TRUE(near(f.At(320, 540), {0, 0, 255, 255})) << "bottom left blue";
    r.material().color = {0.5f, 0.5f, 0.5f, 1};  // the base colour tints the picture
    engine.Frame(0.1f);
    f = runtime->presentation().ReadFrame();
    // This texel is white, so the tint alone decides the result: half of 255 is about 128.
    EXPECT_NEAR(f.At(960, 540).r, 128, 3);
    fs::remove_all(dir);
}

TEST_F(SmallSceneTest, DebugLinesShowOnlyWithTheOverlay) {
    Camera& cam = SolidCamera("Cam", {0, 0, 0, 1}, 0);
    cam.transform().SetPosition({0, 0, -5});
    // Counts columns, not pixels: a column counts once if any of rows 350..369 is bright green. A
    // line may therefore be a few rows off the middle or several pixels thick without changing the
    // count.
    auto linePixels = [&] {
        const PixelImage f = runtime_->presentation().ReadFrame();
        int n = 0;
        for (int x = 500; x < 780; ++x) {
            bool lit = false;
            for (int y = 350; y < 370; ++y) lit |= f.At(x, y).g > 200;
            n += lit ? 1 : 0;
        }
        return n;
    };
    DebugDraw::Line({-1, 0, 0}, {1, 0, 0}, {0, 1, 0, 1});  // dropped: nobody is looking
    engine_.Frame(0.1f);
    EXPECT_EQ(linePixels(), 0);
    // Showing the overlay is what turns DebugDraw on. The line given before that was not kept for
    // later either, so the box below has to be drawn now.
    runtime_->renderer()->SetOverlayVisible(true);
    ASSERT_TRUE(DebugDraw::enabled());
    DebugDraw::Box({0, 0, 0}, {1, 0.01f, 1}, glm::quat(1, 0, 0, 0), {0, 1, 0, 1});
    engine_.Frame(0.1f);
    EXPECT_GT(linePixels(), 100);
    engine_.Frame(0.1f);  // lines last one frame
    EXPECT_EQ(linePixels(), 0);
    // DebugDraw is reached through static calls and not through this engine, so the overlay is
    // switched off again before the test ends.
    runtime_->renderer()->SetOverlayVisible(false);
}

TEST_F(SmallSceneTest, NonsenseNumbersFromGameCodeDrawNothingOddButNeverCrash) {
    // Not-a-number makes every ordered comparison false, so it can slip past a limit written as a
    // simple less-than or greater-than check. The huge value overflows when it is converted to
    // int.
    const float nan = std::numeric_limits<float>::quiet_NaN(), huge = 1e30f;
    Camera& cam = SolidCamera("Cam", {0, 0, 1, 1}, 0);
    cam.rect = {nan, huge, -huge, nan};
    cam.fieldOfView = nan;
    Camera& map = SolidCamera("Map", {0, 0, 0, 1}, 1);
    map.targetTexture = "odd";
    // That is 1073741824 pixels a side, far more than a texture can have, so the size has to be
    // limited before the target is made.
    map.targetSize = 1 << 30;
    ParticleSystem& ps = engine_.CreateObject("Sparks").AddComponent<ParticleSystem>();
    ps.rateOverTime = huge;
    ps.startSize = nan;
    UiBatch batch;
    batch.clip = {nan, huge, huge, -huge};
    batch.vertices.assign(3, UiVertex{{nan, huge}, {0, 0}, {1, 1, 1, 1}});
    UiDrawList list;
    list.batches.push_back(batch);
    HandDrawn drawn(engine_, list);
    test::StepFrames(engine_, 3);
    // However high the rate, the number of particles stays within the system's own maximum.
    EXPECT_LE(ps.particleCount(), ps.maxParticles);
    EXPECT_EQ(runtime_->presentation().ReadFrame().width, 1280);
}

TEST_F(SmallSceneTest, OnlyWhatTheCameraSeesAtAPixelOrMoreIsDrawn) {
    SolidCamera("Cam", {0, 0, 0, 1}, 0).transform().SetPosition({0, 0, -5});
    auto box = [&](glm::vec3 at, float size) {
        GameObject& o = engine_.CreateObject("Box");
        o.transform().SetPosition(at);
        o.transform().SetLocalScale(glm::vec3(size));
        o.AddComponent<MeshRenderer>();
    };
    box({0, 0, 0}, 1.0f);      // in view
    box({0, 0, -10}, 1.0f);    // behind the camera
    box({40, 0, 0}, 1.0f);     // far to the side
    box({0, 0, 300}, 0.01f);   // far away and tiny: less than a pixel
    box({0.5f, 0, 0}, 0.01f);  // tiny but near: a few pixels
    engine_.Frame(0.1f);
    // The first and the last box are counted. The others drop out for three different reasons:
    // behind the camera, outside the view to the side, and in view but too small.
    EXPECT_EQ(runtime_->renderer()->stats().renderers, 2);
}

TEST(AppScreenshotTest, HeadlessScreenshotSwitchesToTheOffscreenRenderer) {
    const fs::path dir = fs::temp_directory_path() / ("mf_shot_test_" + std::to_string(getpid()));
    const fs::path out = dir / "showcase.png", data = dir / "data";
    // The built program is run as its own process, so the switch to the offscreen renderer is
    // tested through the command line and not through RuntimeOptions.
    const std::string game = (fs::path(MARROWFEN_BINARY_DIR) / "marrowfen").string();
    // The paths are quoted for the shell in case they hold spaces, and the data folder lies in the
    // temporary one, so the run does not use the player's own saved data.
    const std::string cmd = "'" + game + "' --headless --scene Showcase --frames 4 --data-dir '" +
                            data.string() + "' --screenshot '" + out.string() + "' 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    PixelImage shot;
    ASSERT_EQ(ReadImageFile(out, shot), "");
    EXPECT_EQ(shot.width, 1280);
    EXPECT_EQ(shot.height, 720);
    EXPECT_GT(Mean(shot, 300, 5, 900, 40).b, 150);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace mf
