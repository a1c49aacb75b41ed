/*
 * Turns the parsed options into one run: it settles headless or windowed, opens and seeds the
 * store, builds the Runtime, loads the first scene, runs the frames and writes the outputs asked
 * for. Store is bound to a local object, so each return after the binding unbinds it first. The
 * exit code is 0 for success, 1 for a scene or output that failed, 2 for a bad option or input
 * file, 3 when drawing cannot start and 4 when the automatic player lost.
 */
#include "app/App.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "autoplay/AutoPlayer.h"
#include "autoplay/LevelRange.h"
#include "autoplay/PersonWatch.h"
#include "game/GameTypes.h"
#include "platform/DevMode.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/InputTimeline.h"
#include "platform/Log.h"
#include "platform/PlayerSettings.h"
#include "platform/Random.h"
#include "platform/Runtime.h"
#include "platform/SceneDump.h"
#include "platform/SceneManager.h"
#include "platform/SettingsStore.h"
#include "platform/ads/AdSdk.h"
#include "platform/audio/AudioSystem.h"
#include "platform/device/DeviceServices.h"
#include "platform/render/FramePacer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/ui/UiSystem.h"

#ifndef MARROWFEN_INSTALL_DATADIR
#define MARROWFEN_INSTALL_DATADIR "/usr/local/share/marrowfen"
#endif

namespace mf {
namespace {

constexpr int kDemoFrames = 600;  // ten seconds at 60 frames a second
constexpr float kHeadlessFrameTime = 1.0f / 60.0f;
constexpr int kAutoplayLost = 4;  // the automatic player did not win every level asked for

// A variable that is set but empty counts as no display.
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

// Splits at the first '=': "coins=5" gives the key "coins" and 5, while "a=b=3" gives "a" and the
// refused number "b=3". An empty key is refused as well. The key may already be written when the
// number is refused.
std::string ParseStoreSeed(const std::string& text, std::string& key, int& value) {
    const std::size_t eq = text.find('=');
    if (eq == std::string::npos || eq == 0) return "--store expects KEY=VALUE, got \"" + text + "\"";
    key = text.substr(0, eq);
    const std::string number = text.substr(eq + 1);
    try {
        std::size_t used = 0;
        const long long parsed = std::stoll(number, &used);
        // std::stoll stops at the first character it cannot use: for "12x" it uses 2 of 3, which
        // is refused here. Parsing in 64 bits lets 2147483648 be caught by the range check. An
        // empty number makes stoll throw, and the same handler answers all these cases.
        if (used != number.size() || parsed < INT32_MIN || parsed > INT32_MAX)
            throw std::out_of_range(number);
        value = static_cast<int>(parsed);
    } catch (const std::exception&) {
        return "--store " + key + ": \"" + number + "\" is not a 32-bit whole number";
    }
    return "";
}

std::filesystem::path FindAssets(const std::filesystem::path& requested,
                                 const std::filesystem::path& executable) {
    // A requested folder is taken unchecked, with no fallback to the others.
    if (!requested.empty()) return requested;
    std::error_code ec;
    const std::filesystem::path dir = executable.parent_path();
    for (const std::filesystem::path& candidate : {dir / "assets", dir.parent_path() / "share" / "marrowfen",
                                                   std::filesystem::path(MARROWFEN_INSTALL_DATADIR)}) {
        // A candidate counts only if it holds a scenes folder. For /opt/m/bin/game the order is
        // /opt/m/bin/assets, /opt/m/share/marrowfen, then the install folder. With ec passed in,
        // an unreadable path is a no instead of an exception.
        if (std::filesystem::is_directory(candidate / "scenes", ec)) return candidate;
    }
    return dir / "assets";
}

int RunApp(const AppOptions& options, const std::filesystem::path& executable) {
    bool headless = options.headless;
    int frames = options.frames;
    if (!headless && !HasDisplay()) {
        headless = true;
        if (options.autoplay) {
            std::printf("No display found: the automatic player plays headless.\n");
        } else if (frames < 0) {
            frames = kDemoFrames;
            std::printf("No display found: playing the built-in demo headless for %d frames.\n", frames);
        }
    }
    AutoPlayOptions autoplay;
    if (options.autoplay) {
        // A bad range ends the run before the store is opened.
        if (std::string error = ParseLevelRange(options.levels, autoplay.first, autoplay.last);
            !error.empty()) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
    }
    // The automatic player ends the run itself; the demo's length is for the demo only.
    if (headless && frames < 0 && !options.autoplay) frames = kDemoFrames;

    // Seeded before the first scene loads, so its first random draws already follow the seed.
    Random::Global().Seed(options.seed);
    DevMode::Set(options.dev);
    // Every seed is parsed before any is written, so one bad entry leaves the store untouched.
    std::vector<std::pair<std::string, int>> seeds;
    for (const std::string& seed : options.storeSeeds) {
        std::string key;
        int value = 0;
        if (std::string error = ParseStoreSeed(seed, key, value); !error.empty()) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
        seeds.emplace_back(key, value);
    }
    const std::filesystem::path dataDir =
        options.dataDir.empty() ? SettingsStore::DefaultDataDir() : options.dataDir;
    std::unique_ptr<SettingsStore> store = SettingsStore::Open(dataDir);
    Store::Bind(store.get());
    // Written in command-line order, so the last value wins for a repeated key.
    for (const auto& [key, value] : seeds) Store::SetInt(key, value);

    RegisterGameTypes();
    RuntimeOptions run;
    run.engine.assetsDir = FindAssets(options.assetsDir, executable);
    // Headless runs draw nothing unless a screenshot is wanted, which switches to the offscreen
    // renderer for that run.
    run.present.mode = !headless
                           ? PresentMode::Window
                           : (options.screenshotFile.empty() ? PresentMode::None : PresentMode::Offscreen);
    run.present.dataDir = dataDir;
    run.offline = options.offline;
    run.audioOut = options.audioOut;
    // A store that does not persist gets no analytics file either.
    if (store->IsPersistent()) run.analytics = dataDir / "analytics.jsonl";
    // Declared after the store and therefore destroyed before it.
    Runtime runtime(run);
    if (!runtime.ok()) {
        std::fprintf(stderr, "cannot draw: %s\n", runtime.error().c_str());
        Store::Bind(nullptr);
        return 3;
    }
    // Without the simulated network every ad request goes unfilled: the ad manager still runs its
    // whole logic, a video offer finds no video, and no test page ever covers the game.
    runtime.ads().settings().failLoads = options.ads != "simulated";
    Engine& engine = runtime.engine();
    Presentation& presentation = runtime.presentation();
    InputState& input = runtime.input();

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

    std::unique_ptr<AutoPlayer> player;
    PersonWatch* person = nullptr;
    if (options.autoplay) {
        player = std::make_unique<AutoPlayer>(engine, input, runtime.ui(), autoplay, stdout);
        // Only a windowed run watches for a person taking over from the player.
        if (!headless) person = &engine.OwnedService<PersonWatch>();
    }
    // A headless run draws only the frame its screenshot shows (the last one): drawing every
    // frame in software would slow it a hundredfold.
    Renderer* heldBack = headless ? runtime.renderer() : nullptr;
    // While the renderer is not a service of the engine, the frames below do not draw with it; it
    // is added back after the loop.
    if (heldBack) engine.RemoveService(*heldBack);

    using SteadyClock = std::chrono::steady_clock;
    // A window shows frames at the player's cap, or at the display's rate when vsync fails;
    // headless runs go as fast as they can.
    FramePacer pacer;
    Window* window = headless ? nullptr : runtime.window();
    auto last = SteadyClock::now();
    // The first frame has no earlier one to measure, so it is given 1/60 s.
    float measured = kHeadlessFrameTime;
    // A negative count sets no limit, and 0 runs no frame in this loop.
    for (int i = 0;
         (frames < 0 || i < frames) && !presentation.quitRequested() && !runtime.device().QuitRequested();
         ++i) {
        if (player) {
            // The hand-over comes before BeforeFrame, so a person's touch counts in the same
            // frame.
            if (person && person->Touched()) player->HandOver();
            player->BeforeFrame();
            if (player->Done()) break;
        }
        // A fixed step wins in both modes. Without one, a headless frame lasts 1/60 s and a
        // windowed frame lasts as long as the previous one really took.
        float dt = options.fixedDt > 0.0f ? options.fixedDt : kHeadlessFrameTime;
        if (!headless && options.fixedDt <= 0.0f) dt = measured;
        engine.Frame(dt);
        presentation.EndFrame(measured);
        if (window) {
            pacer.SetRate(FramePacer::RateFor(PlayerSettings::FrameCap(), window->RefreshRate()));
            std::this_thread::sleep_for(pacer.Delay(SteadyClock::now()));
        }
        // Taken after the sleep, so the measured time includes the pacing delay.
        const auto now = SteadyClock::now();
        measured = std::chrono::duration<float>(now - last).count();
        last = now;
    }

    if (heldBack) {
        engine.AddService(*heldBack);
        // This frame comes on top of those in the loop: a headless screenshot run of 600 frames
        // advances the game 601 times, and a dump shows the state after the last.
        engine.Frame(options.fixedDt > 0.0f ? options.fixedDt : kHeadlessFrameTime);
        presentation.EndFrame(measured);
    }

    int code = 0;
    if (player) {
        player->PrintTable();
        // A person who took over plays on their own account.
        if (!player->AllWon() && !player->HandedOver()) code = kAutoplayLost;
    }
    // The outputs are independent: a failed screenshot does not stop the dump or the sound file. A
    // failure here replaces the lost-levels code 4 with 1.
    if (!options.screenshotFile.empty()) {
        if (std::string error = presentation.SaveScreenshot(options.screenshotFile); !error.empty()) {
            LogError("screenshot: " + error);
            code = 1;
        }
    }
    if (!options.dumpFile.empty() && !WriteDump(engine, options.dumpFile)) code = 1;
    if (!runtime.audio().Finish()) code = 1;
    Store::Bind(nullptr);
    return code;
}

}  // namespace mf
