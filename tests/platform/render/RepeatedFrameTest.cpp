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
#include "platform/render/Renderer.h"
#include "platform/render/RepeatedFrame.h"

namespace mf {
namespace {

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
             l.batches[1].clip = {0, 0, 50, 50};
         },
         false},
        {"the window grew", [](UiDrawList&, std::shared_ptr<UiImage>&, int& w) { w = 1281; }, false},
    };
    for (const Case& c : cases) {
        auto picture = std::make_shared<UiImage>();
        picture->width = picture->height = 2;
        picture->rgba.assign(16, 255);
        RepeatedFrame repeat;
        UiDrawList list = TwoRects(picture);
        int width = 1280;
        EXPECT_FALSE(repeat.Repeats(list, width, 720)) << c.name << ": the first frame is always drawn";
        c.change(list, picture, width);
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
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(repeat.Repeats(list, 640, 480)) << "frame " << i;

    UiDrawList still = TwoRects(nullptr);
    EXPECT_FALSE(repeat.Repeats(still, 640, 480));
    EXPECT_TRUE(repeat.Repeats(still, 640, 480));
    repeat.Forget();
    EXPECT_FALSE(repeat.Repeats(still, 640, 480));
}

TEST(RepeatedFrameTest, TheRendererSkipsOnlyInterfaceFramesWithNoCamera) {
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

}  // namespace
}  // namespace mf
