#include "platform/render/Window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <fstream>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PlayerSettings.h"
#include "platform/SdlEvents.h"
#include "platform/SettingsStore.h"

namespace mf {
namespace {

// The window's place as the last run left it: its size, and where on the desktop it stood.
struct Placement {
    int w = 0, h = 0;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
};

// A point on some display: a window placed on a screen that is gone is centred instead.
bool OnADisplay(int x, int y) {
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) != 0) continue;
        const SDL_Point p{x, y};
        if (SDL_PointInRect(&p, &bounds)) return true;
    }
    return false;
}

void LoadPlacement(const std::filesystem::path& file, Placement& place) {
    if (file.empty()) return;
    std::ifstream in(file);
    int rw = 0, rh = 0;
    // A damaged file is ignored: the default size is as good a start as any.
    if (!(in >> rw >> rh) || rw < Window::kMinWidth || rh < Window::kMinHeight || rw > 16384 || rh > 16384)
        return;
    place.w = rw;
    place.h = rh;
    // Files of earlier versions hold the size alone.
    int x = 0, y = 0;
    if (in >> x >> y && OnADisplay(x + 40, y + 20)) {
        place.x = x;
        place.y = y;
    }
}

void SavePlacement(const std::filesystem::path& file, const Placement& place) {
    if (file.empty() || place.w <= 0 || place.h <= 0) return;
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file);
    if (out) out << place.w << " " << place.h << " " << place.x << " " << place.y << "\n";
}

SDL_Window* CreateWithContext(const WindowOptions& o, bool gles, const Placement& place, void** context,
                              std::string& error) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.offscreen)
        flags |= SDL_WINDOW_HIDDEN;
    else
        flags |= SDL_WINDOW_RESIZABLE;
    if (o.fullscreen && !o.offscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(o.title.c_str(), place.x, place.y, place.w, place.h, flags);
    if (!window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    *context = SDL_GL_CreateContext(window);
    if (!*context) {
        error = std::string(gles ? "no OpenGL ES 3.0 context: " : "no OpenGL 3.3 core context: ") +
                SDL_GetError();
        SDL_DestroyWindow(window);
        return nullptr;
    }
    return window;
}

// Windows of the offscreen driver and their contexts are kept for the next offscreen window once they are
// closed: making a GL context costs a tenth of a second in software rendering, and tests and
// tools make many. Kept ones stay reachable for the life of the process.
struct Parked {
    SDL_Window* window;
    void* context;
    bool gles;
};
std::vector<Parked>& ParkedWindows() {
    static std::vector<Parked> parked;
    return parked;
}

bool OnOffscreenDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::string_view(driver) == "offscreen";
}

}  // namespace

Window::Window(Engine& engine, WindowOptions options) : engine_(engine), options_(std::move(options)) {
    if (options_.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error_ = std::string("cannot start SDL video: ") + SDL_GetError();
        return;
    }
    Placement place{options_.width, options_.height};
    if (!options_.offscreen) LoadPlacement(options_.sizeFile, place);
    std::string firstError;
    const bool gles = options_.preferGles;
    if (OnOffscreenDriver()) {
        auto& parked = ParkedWindows();
        for (auto it = parked.begin(); it != parked.end(); ++it) {
            if (it->gles != gles) continue;
            window_ = it->window;
            context_ = it->context;
            parked.erase(it);
            SDL_SetWindowSize(window_, place.w, place.h);
            break;
        }
    }
    if (!window_) window_ = CreateWithContext(options_, gles, place, &context_, firstError);
    flavour_ = gles ? GlFlavour::Gles30 : GlFlavour::Desktop33;
    if (!window_ && !gles) {
        // Some drivers only offer OpenGL ES; the shaders are written for both.
        window_ = CreateWithContext(options_, true, place, &context_, error_);
        flavour_ = GlFlavour::Gles30;
    }
    if (!window_) {
        error_ = firstError + (error_.empty() ? "" : "; " + error_);
        return;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // Below this the play screen's boxes and buttons no longer fit.
    if (!options_.offscreen) SDL_SetWindowMinimumSize(window_, kMinWidth, kMinHeight);
    if (!options_.offscreen)
        SDL_GL_SetSwapInterval(options_.vsync ? 1 : 0);
    else
        SDL_GL_SetSwapInterval(0);
    engine_.screen().fullscreen = options_.fullscreen;
    followedFullscreen_ = PlayerSettings::FullScreen();
    RefreshSize();
    LogInfo(std::string("GL: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + " (" + SDL_GetCurrentVideoDriver() +
            ")");
}

Window::~Window() {
    if (window_ && !options_.offscreen && !engine_.screen().fullscreen) {
        Placement place;
        SDL_GetWindowSize(window_, &place.w, &place.h);
        SDL_GetWindowPosition(window_, &place.x, &place.y);
        SavePlacement(options_.sizeFile, place);
    }
    if (window_ && context_ && OnOffscreenDriver()) {
        ParkedWindows().push_back({window_, context_, flavour_ == GlFlavour::Gles30});
        return;
    }
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    // SDL's video stays up for the life of the process: the GL driver is not unloaded and
    // loaded again for every window (tests make many), and what it keeps stays reachable.
}

void Window::RefreshSize() {
    if (!window_) return;
    SDL_GL_GetDrawableSize(window_, &drawableW_, &drawableH_);
    if (drawableW_ <= 0 || drawableH_ <= 0) SDL_GetWindowSize(window_, &drawableW_, &drawableH_);
    engine_.screen().width = std::max(drawableW_, 1);
    engine_.screen().height = std::max(drawableH_, 1);
    RefreshDisplayRate();
}

void Window::RefreshDisplayRate() {
    refreshRate_ = 0;
    SDL_DisplayMode mode;
    const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : -1;
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0) refreshRate_ = mode.refresh_rate;
}

void Window::ToggleFullscreen() {
    if (!window_ || options_.offscreen) return;
    const bool full = !engine_.screen().fullscreen;
    if (SDL_SetWindowFullscreen(window_, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
        engine_.screen().fullscreen = full;
        // F11 and the settings panel share the stored choice.
        followedFullscreen_ = full;
        Store::SetInt(PlayerSettings::kFullScreenKey, full ? 1 : 0);
    }
    RefreshSize();
}

void Window::FollowStoredFullscreen() {
    // Only a change of the stored choice is followed, so a window system that refuses full
    // screen is asked once, not every frame.
    const bool wanted = PlayerSettings::FullScreen();
    if (wanted == followedFullscreen_) return;
    followedFullscreen_ = wanted;
    if (wanted != engine_.screen().fullscreen) ToggleFullscreen();
}

void Window::Swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

bool Window::TakeExposed() {
    const bool was = exposed_;
    exposed_ = false;
    return was;
}

void Window::SampleInput() {
    if (!window_) return;
    FollowStoredFullscreen();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    event.window.event == SDL_WINDOWEVENT_RESIZED)
                    RefreshSize();
                // Dragged onto another display: its refresh rate paces the frames now.
                if (event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) RefreshDisplayRate();
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
                if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                    event.window.event == SDL_WINDOWEVENT_SHOWN ||
                    event.window.event == SDL_WINDOWEVENT_RESTORED ||
                    event.window.event == SDL_WINDOWEVENT_MAXIMIZED ||
                    event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    exposed_ = true;
                break;
            case SDL_KEYDOWN:
                if (event.key.repeat) break;
                if (event.key.keysym.sym == SDLK_F11) ToggleFullscreen();
                if (onKey) onKey(event.key.keysym.sym);
                break;
            default:
                break;
        }
        for (EngineService* s : engine_.Services())
            if (auto* handler = dynamic_cast<SdlEventHandler*>(s)) handler->HandleSdlEvent(event);
    }
}

}  // namespace mf
