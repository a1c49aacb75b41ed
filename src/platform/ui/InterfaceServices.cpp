#include "platform/ui/InterfaceServices.h"

#include "platform/Engine.h"

namespace mf {

InterfaceServices::InterfaceServices(Engine& engine, const InterfaceOptions& options) : engine_(engine) {
    input_.BindEngine(engine);
    devices_ = std::make_unique<InputDevices>(engine, input_);
    device_ =
        std::make_unique<DeviceServices>(engine, DeviceServices::Options{options.offline, options.headless});
    ui_ = std::make_unique<UiSystem>(engine, &input_);
    audio_ = std::make_unique<AudioSystem>(engine, AudioSystem::Options{options.headless, options.audioOut});
    if (!options.headless) devices_->OpenGamepads();
    // Step 1 runs in this order: devices and the timeline fill the input state, then the
    // toolkit delivers the frame's pointer events.
    engine.AddService(input_);
    engine.AddService(*devices_);
    engine.AddService(*device_);
    engine.AddService(*ui_);
    engine.AddService(*audio_);
}

InterfaceServices::~InterfaceServices() {
    audio_->Finish();
    engine_.RemoveService(*audio_);
    engine_.RemoveService(*ui_);
    engine_.RemoveService(*device_);
    engine_.RemoveService(*devices_);
    engine_.RemoveService(input_);
}

}  // namespace mf
