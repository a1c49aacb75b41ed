// A frame of interface alone that draws what the last one drew is not drawn again; any change
// to what it would draw, or a camera in the scene, draws it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "../Fixtures.h"
#include "game/GameTypes.h"
#include "platform/Engine.h"
#include "platform/Runtime.h"
#include "platform/SceneManager.h"
#include "platform/SettingsStore.h"
#include "platform/render/Renderer.h"
#include "platform/render/RepeatedFrame.h"

namespace mf {
namespace {

// Checks when a frame of interface may be skipped, redrawn in part or must be drawn whole. Some
// tests hand draw lists straight to RepeatedFrame, which remembers the list of one call and
// measures the next against it, so the order of calls in a test is part of what it checks. The
// others run a Runtime offscreen and look at the renderer's stats or at the finished pixels. The
// hand-made lists start from a plain rectangle and a second one that can carry a picture.
UiDrawList TwoRects(const std::shared_ptr<const UiImage>& picture) {
    UiDrawList list;
    list.AddRect({10, 10}, {200, 80}, {0.2f, 0.3f, 0.4f, 1.0f});
    list.AddRect({20, 20}, {60, 60}, {1, 1, 1, 1}, picture);
    return list;
}

TEST(RepeatedFrameTest, OnlyTheSameTrianglesPicturesAndSizeRepeat) {
    struct Case {
        const char* name;
        std::function<void(UiDrawList&, std::shared_ptr<UiImage>&, int& width)> change;
        bool repeats;
    };
    // Each change is applied between the first and second call, so the expected answer says
    // whether that one difference is enough to force a redraw.
    const Case cases[] = {
        {"nothing changed", [](UiDrawList&, std::shared_ptr<UiImage>&, int&) {}, true},
        {"a rectangle moved half a pixel",
         [](UiDrawList& l, std::shared_ptr<UiImage>&, int&) { l.batches[0].vertices[0].position.x += 0.5f; },
         false},
        {"a colour changed",
         [](UiDrawList& l, std::shared_ptr<UiImage>&, int&) { l.batches[0].vertices[1].color.a = 0.9f; },
         false},
        {"a picture was redrawn in place",
         [](UiDrawList&, std::shared_ptr<UiImage>& p, int&) { ++p->version; }, false},
        {"another picture with the same pixels",
         [](UiDrawList& l, std::shared_ptr<UiImage>& p, int&) {
             // The copy has the same pixels, size and version, so the only thing left to tell the
             // two apart is which object the list points to.
             p = std::make_shared<UiImage>(*p);
             l = TwoRects(p);
         },
         false},
        {"a rectangle more",
         [](UiDrawList& l, std::shared_ptr<UiImage>&, int&) {
             l.AddRect({0, 0}, {1, 1}, {});
         },
         false},
        {"a clip changed",
         [](UiDrawList& l, std::shared_ptr<UiImage>&, int&) {
             // Clips are x, y, width, height, so this one cuts the picture's rectangle (20..60)
             // off at 50 while its vertices stay as they were.
             l.batches[1].clip = {0, 0, 50, 50};
         },
         false},
        {"the window grew", [](UiDrawList&, std::shared_ptr<UiImage>&, int& w) { w = 1281; }, false},
    };
    for (const Case& c : cases) {
        // The picture and the RepeatedFrame are made anew for each case, so no case is compared
        // with a frame left over from the one before.
        auto picture = std::make_shared<UiImage>();
        picture->width = picture->height = 2;
        picture->rgba.assign(16, 255);
        RepeatedFrame repeat;
        UiDrawList list = TwoRects(picture);
        int width = 1280;
        EXPECT_FALSE(repeat.Repeats(list, width, 720)) << c.name << ": the first frame is always drawn";
        c.change(list, picture, width);
        // A call that answers false still stores the list it was given. That is why the third
        // call, with nothing changed since, must answer true.
        EXPECT_EQ(repeat.Repeats(list, width, 720), c.repeats) << c.name;
        // Whatever the answer, the frame after an unchanged one repeats.
        EXPECT_TRUE(repeat.Repeats(list, width, 720)) << c.name;
    }
}

TEST(RepeatedFrameTest, ACameraPictureOrAForgottenFrameIsDrawnAgain) {
    auto target = std::make_shared<UiImage>();
    target->renderTarget = 7;  // drawn by a camera: its pixels change without a new version
    UiDrawList list = TwoRects(target);
    RepeatedFrame repeat;
    // The same list is passed three times with nothing altered, and even so no call may count it
    // as a repeat.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(repeat.Repeats(list, 640, 480)) << "frame " << i;

    UiDrawList still = TwoRects(nullptr);
    // The frame remembered here is the camera picture's, so this list has to be drawn once before
    // it can repeat.
    EXPECT_FALSE(repeat.Repeats(still, 640, 480));
    EXPECT_TRUE(repeat.Repeats(still, 640, 480));
    repeat.Forget();
    EXPECT_FALSE(repeat.Repeats(still, 640, 480));
}

TEST(RepeatedFrameTest, TheRendererSkipsOnlyInterfaceFramesWithNoCamera) {
    // Set before the Runtime is built, because SDL picks its video driver when video starts up.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    RegisterGameTypes();
    RuntimeOptions options;
    options.engine.assetsDir = std::filesystem::path(MARROWFEN_SOURCE_DIR) / "assets";
    options.present.mode = PresentMode::Offscreen;
    Runtime runtime(options);
    ASSERT_TRUE(runtime.ok()) << runtime.error();
    Engine& engine = runtime.engine();
    ASSERT_TRUE(runtime.renderer());
    const Renderer& renderer = *runtime.renderer();

    // The first frame has nothing before it to match. The second draws the same empty interface
    // and is skipped.
    test::StepFrames(engine, 1, 1.0f / 30.0f);
    EXPECT_FALSE(renderer.stats().repeated);
    test::StepFrames(engine, 1, 1.0f / 30.0f);
    EXPECT_TRUE(renderer.stats().repeated) << "an empty screen is the same frame again";

    ASSERT_EQ(engine.scenes().LoadNow("Showcase"), "");
    for (int i = 0; i < 3; ++i) {
        test::StepFrames(engine, 1, 1.0f / 30.0f);
        EXPECT_FALSE(renderer.stats().repeated) << "a scene with a camera is drawn every frame (" << i << ")";
    }
}

TEST(RepeatedFrameTest, AChangeInOnePlaceRedrawsThePixelsItCoveredAndCovers) {
    auto picture = std::make_shared<UiImage>();
    RepeatedFrame repeat;
    UiDrawList list = TwoRects(picture);
    // The lines below change the picture's rectangle through batches[1], so the plain and the
    // pictured rectangle must be in separate batches.
    ASSERT_EQ(list.batches.size(), 2u);
    ASSERT_EQ(repeat.Compare(list, 1280, 720).kind, FrameChange::Whole);
    // The picture's rectangle (20..60) moves right by 10.3 pixels.
    for (UiVertex& v : list.batches[1].vertices) v.position.x += 10.3f;
    const FrameChange moved = repeat.Compare(list, 1280, 720);
    ASSERT_EQ(moved.kind, FrameChange::Part);
    // The region is x, y, width, height and covers old and new places together. Across, 20..60
    // joins 30.3..70.3 to give 20..70.3, which rounds out to 20..71 and with a pixel of margin to
    // 19..72, a width of 53. Down, 20..60 becomes 19..61, a height of 42.
    EXPECT_EQ(moved.region, glm::vec4(19, 19, 53, 42)) << "19..72 across, 19..61 down";

    // A change over most of the screen is drawn whole; so is one of another shape.
    list.batches[0].vertices[0].position = {1280, 720};
    // One corner of the plain rectangle now reaches the far corner of the screen, so the changed
    // area runs from 10, 10 to 1280, 720.
    EXPECT_EQ(repeat.Compare(list, 1280, 720).kind, FrameChange::Whole);
    list.AddRect({0, 0}, {2, 2}, {1, 0, 0, 1});
    EXPECT_EQ(repeat.Compare(list, 1280, 720).kind, FrameChange::Whole);
    // Nothing changed since.
    EXPECT_EQ(repeat.Compare(list, 1280, 720).kind, FrameChange::Same);
}

// The main menu on a fresh store: the reward calendar opens and today's card pulses, the rest
// of the screen stands still.
PixelImage MenuAfter(int frames, bool reuse, int* partialFrames) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    RegisterGameTypes();
    // Emptying the store gives both runs the same starting state. Otherwise what the first run
    // saved could change the menu of the second.
    Store::DeleteAll();
    RuntimeOptions options;
    options.engine.assetsDir =
        std::filesystem::path(MARROWFEN_BINARY_DIR) / "assets";  // with the made sounds
    options.present.mode = PresentMode::Offscreen;
    Runtime runtime(options);
    if (!runtime.ok() || !runtime.renderer()) {
        ADD_FAILURE() << runtime.error();
        return {};
    }
    // Set before the first frame, so that the whole run is drawn in one way.
    runtime.renderer()->SetFrameReuse(reuse);
    EXPECT_EQ(runtime.engine().scenes().LoadNow("MainMenu"), "");
    for (int i = 0; i < frames; ++i) {
        test::StepFrames(runtime.engine(), 1, 1.0f / 30.0f);
        // The stats tell of the latest frame, so they are read after every step. The count is
        // added to what the caller passed in, which has to start at zero.
        if (runtime.renderer()->stats().partial) ++*partialFrames;
    }
    return runtime.presentation().ReadFrame();
}

TEST(RepeatedFrameTest, AMenuDrawnOnlyWhereItChangedLooksAsOneDrawnWhole) {
    int partial = 0, none = 0;
    // Both runs take 90 steps of 1/30 second, so the animation stands at the same three seconds in
    // each and the pictures can be compared pixel for pixel.
    const PixelImage reused = MenuAfter(90, true, &partial);
    const PixelImage whole = MenuAfter(90, false, &none);
    ASSERT_FALSE(reused.empty());
    ASSERT_EQ(reused.width, whole.width);
    ASSERT_EQ(reused.height, whole.height);
    // Without this the comparison could pass with partial drawing never used.
    EXPECT_GT(partial, 10) << "the pulsing card is drawn again alone";
    EXPECT_EQ(none, 0);
    int differing = 0;
    for (int y = 0; y < reused.height; ++y)
        for (int x = 0; x < reused.width; ++x) differing += reused.At(x, y) != whole.At(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace mf
