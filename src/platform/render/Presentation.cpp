#include "platform/render/Presentation.h"

#include <SDL2/SDL_keycode.h>

#include <chrono>
#include <ctime>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PlayerSettings.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/device/DeviceServices.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

namespace mf {

Presentation::Presentation(Engine& engine, PresentationOptions options)
    : engine_(engine), options_(std::move(options)), animation_(std::make_unique<AnimationSystem>(engine)) {
    engine_.AddService(*animation_);
    if (options_.mode == PresentMode::None) return;
    WindowOptions w;
    w.width = options_.width;
    w.height = options_.height;
    w.offscreen = options_.mode == PresentMode::Offscreen;
    w.preferGles = options_.preferGles;
    w.vsync = options_.vsync;
    w.fullscreen = !w.offscreen && PlayerSettings::FullScreen();
    if (!options_.dataDir.empty()) w.sizeFile = options_.dataDir / "window-size.txt";
    window_ = std::make_unique<Window>(engine_, w);
    if (!window_->ok()) {
        error_ = window_->error();
        window_.reset();
        return;
    }
    RendererOptions r;
    r.gles = window_->flavour() == GlFlavour::Gles30;
    r.shadows = options_.shadows;
    renderer_ = std::make_unique<Renderer>(engine_, r);
    if (!renderer_->ok()) {
        error_ = renderer_->error();
        renderer_.reset();
        window_.reset();
        return;
    }
    window_->onKey = [this](int key) {
        if (key == SDLK_F12) shotRequested_ = true;
        if (key == SDLK_F3 && renderer_) renderer_->SetOverlayVisible(!renderer_->overlayVisible());
    };
    engine_.AddService(*window_);
    engine_.AddService(*renderer_);
}

Presentation::~Presentation() {
    if (renderer_) engine_.RemoveService(*renderer_);
    if (window_) engine_.RemoveService(*window_);
    renderer_.reset();  // its GL objects go while the context still lives
    window_.reset();
    engine_.RemoveService(*animation_);
}

bool Presentation::quitRequested() const { return window_ && window_->quitRequested(); }

void Presentation::EndFrame(float frameSeconds) {
    if (!renderer_) return;
    renderer_->SetFrameTime(frameSeconds);
    if (shotRequested_) {
        shotRequested_ = false;
        const std::time_t now = std::time(nullptr);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
        const std::filesystem::path dir =
            options_.dataDir.empty() ? std::filesystem::path(".") : options_.dataDir;
        const std::filesystem::path file =
            dir / "screenshots" /
            ("marrowfen-" + std::string(stamp) + "-" + std::to_string(++shotCount_) + ".png");
        const std::string err = SaveScreenshot(file);
        if (err.empty())
            LogInfo("screenshot saved to " + file.string());
        else
            LogError("screenshot: " + err);
        // The shot is taken before the toast shows, so the toast is never in the picture.
        if (DeviceServices* device = engine_.GetService<DeviceServices>())
            device->ShowNotice(err.empty() ? "Screenshot saved: " + file.filename().string()
                                           : "No screenshot: " + err);
    }
    if (!window_->offscreen()) {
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
