#pragma once
// The SDL window and its GL context. It polls the window system's events at the start of each
// frame, hands every one to the services that read them, and keeps the engine's screen size.
#include <filesystem>
#include <functional>
#include <string>

#include "platform/EngineService.h"

struct SDL_Window;

namespace mf {

class Engine;

enum class GlFlavour { Desktop33, Gles30 };

struct WindowOptions {
    std::string title = "Marrowfen";
    int width = 1280;
    int height = 720;
    bool offscreen = false;   // SDL's offscreen driver: no display needed
    bool preferGles = false;  // an OpenGL ES 3.0 context, as phones have
    bool vsync = true;
    bool fullscreen = false;
    std::filesystem::path sizeFile;  // where the window remembers its size and place ("" forgets)
};

class Window : public EngineService {
public:
    Window(Engine& engine, WindowOptions options);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool ok() const { return context_ != nullptr; }
    const std::string& error() const { return error_; }
    GlFlavour flavour() const { return flavour_; }
    bool quitRequested() const { return quit_; }
    void ToggleFullscreen();
    void Swap();
    // True once after the window system showed the window again or changed it (uncovered,
    // restored, resized): what it showed must be presented again.
    bool TakeExposed();
    int drawableWidth() const { return drawableW_; }
    int drawableHeight() const { return drawableH_; }
    bool offscreen() const { return options_.offscreen; }
    // The display's refresh rate in frames a second, 0 when it does not say (read when the
    // window opens, changes size or moves to another display).
    int RefreshRate() const { return refreshRate_; }

    // The smallest window the player can drag it to.
    static constexpr int kMinWidth = 480;
    static constexpr int kMinHeight = 320;

    // Keys the presentation reacts to (F12 screenshot, F3 overlay); F11 is handled here.
    std::function<void(int sdlKey)> onKey;

    void SampleInput() override;  // step 1: events

private:
    void RefreshSize();
    void FollowStoredFullscreen();
    void RefreshDisplayRate();
    Engine& engine_;
    WindowOptions options_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    GlFlavour flavour_ = GlFlavour::Desktop33;
    bool quit_ = false;
    bool exposed_ = true;
    bool followedFullscreen_ = false;  // the stored full-screen choice last acted on
    int drawableW_ = 0, drawableH_ = 0;
    int refreshRate_ = 0;
    std::string error_;
};

}  // namespace mf
