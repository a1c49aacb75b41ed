#pragma once
// Showing what the renderer drew: after each engine frame the picture goes to the window (or, on
// SDL's offscreen driver, the frame is finished so that nothing queues up), F12 saves a shot in
// the data folder and F3 toggles the overlay. The runtime makes the window and the renderer;
// this only looks at them, and does nothing at all in a headless run.
#include <filesystem>
#include <string>

#include "platform/render/PixelImage.h"

namespace mf {

class Window;
class Renderer;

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
    // window and renderer may be null (nothing is drawn); both outlive this.
    Presentation(Window* window, Renderer* renderer, std::filesystem::path dataDir);
    ~Presentation();
    Presentation(const Presentation&) = delete;
    Presentation& operator=(const Presentation&) = delete;

    bool quitRequested() const;
    bool drawing() const { return renderer_ != nullptr; }

    // After each engine frame: saves a requested F12 shot, shows the frame.
    void EndFrame(float frameSeconds);
    // Writes the last frame drawn as PNG; returns "" or what went wrong.
    std::string SaveScreenshot(const std::filesystem::path& file);
    PixelImage ReadFrame() const;

private:
    Window* window_;
    Renderer* renderer_;
    std::filesystem::path dataDir_;
    bool shotRequested_ = false;
    int shotCount_ = 0;
};

}  // namespace mf
