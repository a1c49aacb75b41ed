// The windowed path through SDL's offscreen driver: events reach the services that read them,
// the keys the presentation answers, closing the window, and the overlay.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/Engine.h"
#include "platform/SdlEvents.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/render/Presentation.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

namespace mf {
namespace {

namespace fs = std::filesystem;

class EventLog : public EngineService, public SdlEventHandler {
public:
    std::vector<uint32_t> types;
    void HandleSdlEvent(const SDL_Event& e) override { types.push_back(e.type); }
};

void PushKey(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        dataDir_ = fs::temp_directory_path() / ("mf_window_test_" + std::to_string(getpid()));
        PresentationOptions options;
        options.mode = PresentMode::Window;  // a window, here on the offscreen driver
        options.dataDir = dataDir_;
        options.width = 640;
        options.height = 360;
        presentation_ = std::make_unique<Presentation>(engine_, options);
        ASSERT_TRUE(presentation_->ok())
            << "no GL context could be made (is Mesa installed?): " << presentation_->error();
        engine_.AddService(log_);
        Camera& cam = engine_.CreateObject("Cam").AddComponent<Camera>();
        cam.clearFlags = kClearColor;
        cam.backgroundColor = {0, 0, 0, 1};
    }
    void TearDown() override {
        engine_.RemoveService(log_);
        presentation_.reset();
        std::error_code ec;
        fs::remove_all(dataDir_, ec);
    }
    void Frame() {
        engine_.Frame(1.0f / 60.0f);
        presentation_->EndFrame(1.0f / 60.0f);
    }
    Engine engine_;
    EventLog log_;
    fs::path dataDir_;
    std::unique_ptr<Presentation> presentation_;
};

TEST_F(WindowTest, KeepsTheScreenSizeAndHandsEventsOn) {
    EXPECT_EQ(engine_.screen().width, 640);
    EXPECT_EQ(engine_.screen().height, 360);
    SDL_Event user{};
    user.type = SDL_USEREVENT;
    SDL_PushEvent(&user);
    Frame();
    EXPECT_NE(std::find(log_.types.begin(), log_.types.end(), SDL_USEREVENT), log_.types.end());
    EXPECT_EQ(presentation_->ReadFrame().width, 640);
    EXPECT_FALSE(presentation_->quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    Frame();
    EXPECT_TRUE(presentation_->quitRequested());
}

TEST_F(WindowTest, F3ShowsTheOverlayAndF12SavesAScreenshot) {
    Frame();
    EXPECT_EQ(presentation_->ReadFrame().At(20, 20), glm::ivec4(0, 0, 0, 255));
    PushKey(SDLK_F3);
    Frame();
    ASSERT_TRUE(presentation_->renderer()->overlayVisible());
    // The overlay's panel darkens nothing on black, but its white text must show.
    const PixelImage f = presentation_->ReadFrame();
    int white = 0;
    for (int y = 10; y < 90; ++y)
        for (int x = 10; x < 400; ++x) white += f.At(x, y).r > 200 ? 1 : 0;
    EXPECT_GT(white, 100);
    PushKey(SDLK_F12);
    Frame();
    int shots = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dataDir_ / "screenshots", ec))
        shots += entry.path().extension() == ".png" ? 1 : 0;
    EXPECT_EQ(shots, 1);
}

TEST_F(WindowTest, RemembersItsSizeForTheNextRun) {
    presentation_.reset();
    std::ifstream in(dataDir_ / "window-size.txt");
    int w = 0, h = 0;
    ASSERT_TRUE(in >> w >> h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 360);
    std::ofstream(dataDir_ / "window-size.txt") << "800 450\n";
    PresentationOptions options;
    options.mode = PresentMode::Window;
    options.dataDir = dataDir_;
    presentation_ = std::make_unique<Presentation>(engine_, options);
    ASSERT_TRUE(presentation_->ok()) << presentation_->error();
    EXPECT_EQ(engine_.screen().width, 800);
    EXPECT_EQ(engine_.screen().height, 450);
    // A damaged file is no reason not to start.
    presentation_.reset();
    std::ofstream(dataDir_ / "window-size.txt") << "huge -3";
    presentation_ = std::make_unique<Presentation>(engine_, options);
    ASSERT_TRUE(presentation_->ok());
    EXPECT_EQ(engine_.screen().width, 1280);
}

}  // namespace
}  // namespace mf

namespace mf {
namespace {

TEST(HeadlessPresentationTest, DrawsNothingButStillAnimates) {
    Engine engine;
    Presentation presentation(engine, PresentationOptions{});  // headless
    EXPECT_TRUE(presentation.ok());
    EXPECT_FALSE(presentation.drawing());
    EXPECT_EQ(presentation.window(), nullptr);
    EXPECT_EQ(presentation.renderer(), nullptr);
    EXPECT_TRUE(presentation.ReadFrame().empty());
    EXPECT_NE(presentation.SaveScreenshot("/nonexistent/never.png"), "");
    // The animation system is there all the same: game logic reads animator states headless.
    EXPECT_NE(engine.GetService<AnimationSystem>(), nullptr);
    EXPECT_EQ(engine.GetService<Renderer>(), nullptr);
    EXPECT_EQ(engine.screen().width, 1280);
}

}  // namespace
}  // namespace mf
