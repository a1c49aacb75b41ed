#pragma once
// Everything between the player and the game besides the 3D view: input state and devices,
// the interface toolkit, sound and the device services, made and plugged in together in the
// order the frame needs (devices, then the timeline's pointer events, then the toolkit).
#include <filesystem>
#include <memory>

#include "platform/Input.h"
#include "platform/audio/AudioSystem.h"
#include "platform/device/DeviceServices.h"
#include "platform/input/InputDevices.h"
#include "platform/ui/UiSystem.h"

namespace mf {

class Engine;

struct InterfaceOptions {
    bool headless = true;
    bool offline = false;
    std::filesystem::path audioOut;
};

class InterfaceServices {
public:
    InterfaceServices(Engine& engine, const InterfaceOptions& options);
    ~InterfaceServices();
    InterfaceServices(const InterfaceServices&) = delete;
    InterfaceServices& operator=(const InterfaceServices&) = delete;

    InputState& input() { return input_; }
    InputDevices& devices() { return *devices_; }
    UiSystem& ui() { return *ui_; }
    AudioSystem& audio() { return *audio_; }
    DeviceServices& device() { return *device_; }

private:
    Engine& engine_;
    InputState input_;
    std::unique_ptr<InputDevices> devices_;
    std::unique_ptr<DeviceServices> device_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<AudioSystem> audio_;
};

}  // namespace mf
