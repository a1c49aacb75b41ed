/*
 * Links window keys to the renderer and ends each frame: a requested screenshot is saved first,
 * then the picture is shown or, offscreen, finished. A key press for a shot only sets a flag,
 * which the next EndFrame clears and acts on. Without a window or a renderer, no keys are hooked
 * up and EndFrame does nothing.
 */
#include "platform/render/Presentation.h"

#include <SDL2/SDL_keycode.h>

#include <ctime>

#include "platform/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

namespace mf {

Presentation::Presentation(Window* window, Renderer* renderer, std::filesystem::path dataDir)
    : window_(window), renderer_(renderer), dataDir_(std::move(dataDir)) {
    if (!window_ || !renderer_) return;
    window_->onKey = [this](int key) {
        if (key == SDLK_F12) shotRequested_ = true;
        if (key == SDLK_F3) renderer_->SetOverlayVisible(!renderer_->overlayVisible());
    };
}

Presentation::~Presentation() {
    // The handler holds this object's address and the window lives longer, so a later key press
    // would otherwise call into a destroyed object.
    if (window_) window_->onKey = nullptr;
}

bool Presentation::quitRequested() const { return window_ && window_->quitRequested(); }

void Presentation::EndFrame(float frameSeconds) {
    if (!renderer_ || !window_) return;
    renderer_->SetFrameTime(frameSeconds);
    // Comes before the early return for repeated frames, so F12 works on a still picture too.
    if (shotRequested_) {
        shotRequested_ = false;
        const std::time_t now = std::time(nullptr);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
        const std::filesystem::path dir = dataDir_.empty() ? std::filesystem::path(".") : dataDir_;
        // The counter keeps shots of the same second apart, as in "-1.png" and "-2.png"; it also
        // rises when saving fails.
        const std::filesystem::path file =
            dir / "screenshots" /
            ("marrowfen-" + std::string(stamp) + "-" + std::to_string(++shotCount_) + ".png");
        const std::string err = SaveScreenshot(file);
        if (err.empty())
            LogInfo("screenshot saved to " + file.string());
        else
            LogError("screenshot: " + err);
    }
    if (!window_->offscreen()) {
        // A repeated frame is already on screen, unless the window system lost it.
        const bool lost = window_->TakeExposed();
        // Skips Present and Swap together, leaving the earlier picture on screen.
        if (renderer_->stats().repeated && !lost) return;
        renderer_->Present(window_->drawableWidth(), window_->drawableHeight());
        window_->Swap();
    } else {
        // Nothing shows the frame, so nothing waits for it: without this the driver queues
        // frame after frame and software rendering slows down under the backlog.
        renderer_->Finish();
    }
}

PixelImage Presentation::ReadFrame() const { return renderer_ ? renderer_->ReadFrame() : PixelImage{}; }

std::string Presentation::SaveScreenshot(const std::filesystem::path& file) {
    if (!renderer_) return "nothing is drawn in this run";
    return WritePng(renderer_->ReadFrame(), file);
}

}  // namespace mf
