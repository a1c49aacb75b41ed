#include "app/App.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "game/GameTypes.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/InputTimeline.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SceneDump.h"
#include "platform/SceneManager.h"
#include "platform/SettingsStore.h"
#include "platform/render/Presentation.h"

#ifndef MARROWFEN_INSTALL_DATADIR
#define MARROWFEN_INSTALL_DATADIR "/usr/local/share/marrowfen"
#endif

namespace mf {
namespace {

constexpr int kDemoFrames = 600;  // ten seconds at 60 frames a second
constexpr float kHeadlessFrameTime = 1.0f / 60.0f;

bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

bool WriteDump(Engine& engine, const std::filesystem::path& file) {
    std::ofstream out(file);
    if (!out) {
        LogError("cannot write the dump to " + file.string());
        return false;
    }
    out << DumpScene(engine).dump(2) << "\n";
    return static_cast<bool>(out);
}

}  // namespace

std::filesystem::path FindAssets(const std::filesystem::path& requested,
                                 const std::filesystem::path& executable) {
    if (!requested.empty()) return requested;
    std::error_code ec;
    const std::filesystem::path dir = executable.parent_path();
    for (const std::filesystem::path& candidate : {dir / "assets", dir.parent_path() / "share" / "marrowfen",
                                                   std::filesystem::path(MARROWFEN_INSTALL_DATADIR)}) {
        if (std::filesystem::is_directory(candidate / "scenes", ec)) return candidate;
    }
    return dir / "assets";
}

int RunApp(const AppOptions& options, const std::filesystem::path& executable) {
    bool headless = options.headless;
    int frames = options.frames;
    if (!headless && !HasDisplay()) {
        headless = true;
        if (frames < 0) {
            frames = kDemoFrames;
            std::printf("No display found: playing the built-in demo headless for %d frames.\n", frames);
        }
    }
    if (headless && frames < 0) frames = kDemoFrames;

    Random::Global().Seed(options.seed);
    const std::filesystem::path dataDir =
        options.dataDir.empty() ? SettingsStore::DefaultDataDir() : options.dataDir;
    std::unique_ptr<SettingsStore> store = SettingsStore::Open(dataDir);
    Store::Bind(store.get());

    RegisterGameTypes();
    EngineConfig config;
    config.assetsDir = FindAssets(options.assetsDir, executable);
    Engine engine(config);
    InputState input;
    input.BindEngine(engine);
    engine.AddService(input);

    // The window, renderer and animation; headless runs draw nothing unless a screenshot is
    // wanted, which switches to the offscreen renderer for that run.
    PresentationOptions present;
    present.mode = !headless ? PresentMode::Window
                             : (options.screenshotFile.empty() ? PresentMode::None : PresentMode::Offscreen);
    present.dataDir = dataDir;
    Presentation presentation(engine, present);
    if (!presentation.ok()) {
        std::fprintf(stderr, "cannot draw: %s\n", presentation.error().c_str());
        Store::Bind(nullptr);
        return 3;
    }

    if (!options.inputFile.empty()) {
        std::string error;
        std::optional<InputTimeline> timeline = InputTimeline::Load(options.inputFile, &error);
        if (!timeline) {
            std::fprintf(stderr, "%s\n", error.c_str());
            Store::Bind(nullptr);
            return 2;
        }
        input.SetTimeline(std::move(*timeline));
    }

    if (std::string error = engine.scenes().LoadNow(options.scene); !error.empty()) {
        std::fprintf(stderr, "cannot start scene \"%s\": %s\n", options.scene.c_str(), error.c_str());
        Store::Bind(nullptr);
        return 1;
    }

    using SteadyClock = std::chrono::steady_clock;
    auto last = SteadyClock::now();
    float measured = kHeadlessFrameTime;
    for (int i = 0; (frames < 0 || i < frames) && !presentation.quitRequested(); ++i) {
        float dt = options.fixedDt > 0.0f ? options.fixedDt : kHeadlessFrameTime;
        if (!headless && options.fixedDt <= 0.0f) dt = measured;
        engine.Frame(dt);
        presentation.EndFrame(measured);
        const auto now = SteadyClock::now();
        measured = std::chrono::duration<float>(now - last).count();
        last = now;
    }

    int code = 0;
    if (!options.screenshotFile.empty()) {
        if (std::string error = presentation.SaveScreenshot(options.screenshotFile); !error.empty()) {
            LogError("screenshot: " + error);
            code = 1;
        }
    }
    if (!options.dumpFile.empty() && !WriteDump(engine, options.dumpFile)) code = 1;
    engine.RemoveService(input);
    Store::Bind(nullptr);
    return code;
}

}  // namespace mf
