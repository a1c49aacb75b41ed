#pragma once
// The engine with every built-in service plugged in, in one fixed order (written out, with the
// reasons, in Runtime.cpp). The game and every test world make their engine through this, so a
// test runs the services the game runs. Headless (the default) there is no window and no GL, but
// everything else is there: input, devices, the interface toolkit, sound on a silent recording
// device, the local ad network and its panels, animation, physics and navigation. A window, or
// SDL's offscreen driver, adds the window and the renderer.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/render/Presentation.h"

namespace mf {

class InputState;
class InputDevices;
class DeviceServices;
class UiSystem;
class AudioSystem;
class AdSdk;
class AdPanels;
class AnimationSystem;
class PhysicsWorld;
class NavigationWorld;
class Window;
class Renderer;

struct RuntimeOptions {
    EngineConfig engine;
    // What is drawn; anything but a window counts as headless for sound, gamepads and the device
    // services (nothing is played aloud, opened or launched).
    PresentationOptions present;
    bool offline = false;             // --offline
    std::filesystem::path audioOut;   // --audio-out
    std::filesystem::path analytics;  // where analytics events go while the runtime lives ("": the log)
};

class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Engine& engine() { return engine_; }
    // False when drawing was asked for but no GL context could be made; error() says why. The
    // headless services are all there even then.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    bool headless() const { return options_.present.mode != PresentMode::Window; }

    InputState& input() { return *input_; }
    InputDevices& devices() { return *devices_; }
    DeviceServices& device() { return *device_; }
    AdPanels& adPanels() { return *adPanels_; }
    UiSystem& ui() { return *ui_; }
    AdSdk& ads() { return *ads_; }
    AudioSystem& audio() { return *audio_; }
    AnimationSystem& animation() { return *animation_; }
    PhysicsWorld& physics() { return *physics_; }
    NavigationWorld& navigation() { return *navigation_; }
    Window* window() { return window_; }
    Renderer* renderer() { return renderer_; }
    Presentation& presentation() { return *presentation_; }

private:
    RuntimeOptions options_;
    Engine engine_;  // owns every service below; they go after the last scene object
    std::string error_;
    Window* window_ = nullptr;
    InputState* input_ = nullptr;
    InputDevices* devices_ = nullptr;
    DeviceServices* device_ = nullptr;
    AdPanels* adPanels_ = nullptr;
    UiSystem* ui_ = nullptr;
    AdSdk* ads_ = nullptr;
    AudioSystem* audio_ = nullptr;
    AnimationSystem* animation_ = nullptr;
    PhysicsWorld* physics_ = nullptr;
    NavigationWorld* navigation_ = nullptr;
    Renderer* renderer_ = nullptr;
    std::unique_ptr<Presentation> presentation_;
};

}  // namespace mf
