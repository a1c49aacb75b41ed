#pragma once
// Everything that puts the game on screen, made in one place by the app: the window (or SDL's
// offscreen driver), the renderer and the animation system. Headless runs make only the
// animation system: no window, no GL, no drawing.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/render/PixelImage.h"

namespace mf {

class Engine;
class Window;
class Renderer;
class AnimationSystem;

enum class PresentMode { None, Window, Offscreen };

struct PresentationOptions {
    PresentMode mode = PresentMode::None;
    bool preferGles = false;
    bool vsync = true;
    bool shadows = true;
    int width = 1280;
    int height = 720;
    std::filesystem::path dataDir;  // where the window remembers its size and F12 shots go
};

class Presentation {
public:
    Presentation(Engine& engine, PresentationOptions options);
    ~Presentation();
    Presentation(const Presentation&) = delete;
    Presentation& operator=(const Presentation&) = delete;

    // False when drawing was asked for but no GL context could be made; error() says why.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    bool quitRequested() const;
    bool drawing() const { return renderer_ != nullptr; }

    // After each engine frame: saves a requested F12 shot, shows the frame.
    void EndFrame(float frameSeconds);
    // Writes the last frame drawn as PNG; returns "" or what went wrong.
    std::string SaveScreenshot(const std::filesystem::path& file);
    PixelImage ReadFrame() const;

    Renderer* renderer() { return renderer_.get(); }
    Window* window() { return window_.get(); }
    AnimationSystem& animation() { return *animation_; }

private:
    Engine& engine_;
    PresentationOptions options_;
    std::unique_ptr<AnimationSystem> animation_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
    std::string error_;
    bool shotRequested_ = false;
    int shotCount_ = 0;
};

}  // namespace mf
