// The windowed path through SDL's offscreen driver: events reach the services that read them,
// the keys the presentation answers, closing the window, and the overlay.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/Engine.h"
#include "platform/Runtime.h"
#include "platform/SdlEvents.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

namespace mf {
namespace {

namespace fs = std::filesystem;

// Being both a service and an SdlEventHandler is what gets it the events: the fixture adds it to
// the engine, and a Frame() then passes on what waits in SDL's queue.
class EventLog : public EngineService, public SdlEventHandler {
public:
    std::vector<uint32_t> types;
    void HandleSdlEvent(const SDL_Event& e) override { types.push_back(e.type); }
};

// SDL copies the event into its queue, so the local may go. The key has its effect in the Frame()
// that follows.
void PushKey(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads the variable when its video part starts, so it must be set before the Runtime
        // is made. The 1 replaces a value already set.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // The process id keeps test processes running side by side out of each other's folder.
        dataDir_ = fs::temp_directory_path() / ("mf_window_test_" + std::to_string(getpid()));
        RuntimeOptions options;
        options.present.mode = PresentMode::Window;  // a window, here on the offscreen driver
        options.present.dataDir = dataDir_;
        options.present.width = 640;
        options.present.height = 360;
        runtime_ = std::make_unique<Runtime>(options);
        ASSERT_TRUE(runtime_->ok()) << "no GL context could be made (is Mesa installed?): "
                                    << runtime_->error();
        runtime_->engine().AddService(log_);
        // An opaque black background gives the frame a known colour, against which the overlay's
        // text can be counted.
        Camera& cam = runtime_->engine().CreateObject("Cam").AddComponent<Camera>();
        cam.clearFlags = kClearColor;
        cam.backgroundColor = {0, 0, 0, 1};
    }
    void TearDown() override {
        // RemembersItsSizeForTheNextRun arrives here with a second runtime that log_ was never
        // added to, so RemoveService has to accept a service it doesn't hold.
        if (runtime_) runtime_->engine().RemoveService(log_);
        // The runtime goes before its folder: it keeps window-size.txt there, and a late write
        // could bring the folder back.
        runtime_.reset();
        // With an error code, remove_all reports a failure instead of throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(dataDir_, ec);
    }
    void Frame() {
        runtime_->engine().Frame(1.0f / 60.0f);
        runtime_->presentation().EndFrame(1.0f / 60.0f);
    }
    Presentation& presentation() { return runtime_->presentation(); }
    const ScreenInfo& screen() { return runtime_->engine().screen(); }
    // Members are destroyed in reverse order, so log_ outlives runtime_, whose engine refers to
    // it.
    EventLog log_;
    fs::path dataDir_;
    std::unique_ptr<Runtime> runtime_;
};

TEST_F(WindowTest, KeepsTheScreenSizeAndHandsEventsOn) {
    EXPECT_EQ(screen().width, 640);
    EXPECT_EQ(screen().height, 360);
    SDL_Event user{};
    user.type = SDL_USEREVENT;
    SDL_PushEvent(&user);
    Frame();
    // Searched for rather than compared with a whole list, since a window may bring events of its
    // own into the queue.
    EXPECT_NE(std::find(log_.types.begin(), log_.types.end(), SDL_USEREVENT), log_.types.end());
    EXPECT_EQ(presentation().ReadFrame().width, 640);
    EXPECT_FALSE(presentation().quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    Frame();
    EXPECT_TRUE(presentation().quitRequested());
}

TEST_F(WindowTest, F3ShowsTheOverlayAndF12SavesAScreenshot) {
    Frame();
    // Black before F3, so the bright pixels counted later come from the overlay.
    EXPECT_EQ(presentation().ReadFrame().At(20, 20), glm::ivec4(0, 0, 0, 255));
    PushKey(SDLK_F3);
    Frame();
    ASSERT_TRUE(runtime_->renderer()->overlayVisible());
    // The overlay's panel darkens nothing on black, but its white text must show.
    const PixelImage f = presentation().ReadFrame();
    // The area is 390 by 80 pixels, 31200 in all. More than 100 bright ones are enough to show
    // text without tying the test to its wording.
    int white = 0;
    for (int y = 10; y < 90; ++y)
        for (int x = 10; x < 400; ++x) white += f.At(x, y).r > 200 ? 1 : 0;
    EXPECT_GT(white, 100);
    PushKey(SDLK_F12);
    Frame();
    int shots = 0;
    // If the folder doesn't exist, the iterator is simply at its end and shots stays 0, so the
    // test fails by its count and not by an exception.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dataDir_ / "screenshots", ec))
        shots += entry.path().extension() == ".png" ? 1 : 0;
    EXPECT_EQ(shots, 1);
}

TEST_F(WindowTest, RemembersItsSizeForTheNextRun) {
    // The log leaves the engine before that engine is destroyed. The runtimes made below do
    // without it.
    runtime_->engine().RemoveService(log_);
    runtime_.reset();
    std::ifstream in(dataDir_ / "window-size.txt");
    int w = 0, h = 0, x = 0, y = 0;
    ASSERT_TRUE(in >> w >> h >> x >> y) << "size and place";
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 360);
    // The file of an earlier version holds the size alone.
    std::ofstream(dataDir_ / "window-size.txt") << "800 450\n";
    // Width and height are left unset here, so the 800 by 450 expected below can come from the
    // file alone.
    RuntimeOptions options;
    options.present.mode = PresentMode::Window;
    options.present.dataDir = dataDir_;
    runtime_ = std::make_unique<Runtime>(options);
    ASSERT_TRUE(runtime_->ok()) << runtime_->error();
    EXPECT_EQ(screen().width, 800);
    EXPECT_EQ(screen().height, 450);
    // A damaged file is no reason not to start.
    runtime_.reset();
    // Nor are a damaged file, a size below the smallest window and a place on no display.
    for (const char* kept : {"huge -3", "300 200 0 0", "1024 600 -90000 -90000"}) {
        SCOPED_TRACE(kept);
        // The old runtime must be gone before the file is written, or it could put its own size
        // over the text under test.
        runtime_.reset();
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the next Runtime reads it.
        std::ofstream(dataDir_ / "window-size.txt") << kept;
        runtime_ = std::make_unique<Runtime>(options);
        ASSERT_TRUE(runtime_->ok());
        // Size and place are judged apart: "1024 600" is kept although its place lies on no
        // display, while the unreadable and the too small size both fall back to a width of 1280.
        EXPECT_EQ(screen().width, std::string(kept).starts_with("1024") ? 1024 : 1280);
    }
}

}  // namespace
}  // namespace mf

namespace mf {
namespace {

TEST(HeadlessPresentationTest, DrawsNothingButStillAnimates) {
    Runtime runtime;  // headless
    Engine& engine = runtime.engine();
    Presentation& presentation = runtime.presentation();
    EXPECT_TRUE(runtime.ok());
    EXPECT_FALSE(presentation.drawing());
    EXPECT_EQ(runtime.window(), nullptr);
    EXPECT_EQ(runtime.renderer(), nullptr);
    EXPECT_TRUE(presentation.ReadFrame().empty());
    // SaveScreenshot answers with an error text, empty on success. Without a drawn frame it must
    // report a failure.
    EXPECT_NE(presentation.SaveScreenshot("/nonexistent/never.png"), "");
    // The animation system is there all the same: game logic reads animator states headless.
    EXPECT_NE(engine.GetService<AnimationSystem>(), nullptr);
    EXPECT_EQ(engine.GetService<Renderer>(), nullptr);
    // The screen has a size even without a window, so code that reads it doesn't meet a zero.
    EXPECT_EQ(engine.screen().width, 1280);
}

}  // namespace
}  // namespace mf
