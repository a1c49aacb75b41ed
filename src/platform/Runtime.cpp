#include "platform/Runtime.h"

#include "platform/Analytics.h"
#include "platform/Input.h"
#include "platform/PlayerSettings.h"
#include "platform/ads/AdPanels.h"
#include "platform/ads/AdSdk.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/device/DeviceServices.h"
#include "platform/input/InputDevices.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/ui/UiSystem.h"

namespace mf {
namespace {

WindowOptions WindowFor(const PresentationOptions& p) {
    WindowOptions w;
    w.width = p.width;
    w.height = p.height;
    w.offscreen = p.mode == PresentMode::Offscreen;
    w.preferGles = p.preferGles;
    w.vsync = p.vsync;
    w.fullscreen = !w.offscreen && PlayerSettings::FullScreen();
    if (!p.dataDir.empty()) w.sizeFile = p.dataDir / "window-size.txt";
    return w;
}

}  // namespace

// The services join the engine in this order, which is the order each step of the frame visits
// them in (Engine.cpp lists the steps):
//  1. the window: its events are polled first in step 1, so keys, pointers and quit reach the
//     devices in the frame they happened;
//  2. the input state: the frame's input starts (last frame's drags cleared, the timeline's due
//     events written) before any device writes into it;
//  3. the input devices: keyboard, mouse, gamepads and touch fill the input state;
//  4. the device services (notices, launched programs, the day and the network);
//  5. the ad panels: they follow the ad network before LateUpdate and again before the
//     interface lays out and draws, so an ad shown anywhere in the frame is drawn in it;
//  6. the interface toolkit: the frame's pointer events and named presses go out once every
//     source above has written them; before the renderer it lays out and draws;
//  7. the ad network: the answers that arrived, and the timers that fell due, run on this thread;
//  8. sound: the mixer takes the frame's starts and stops after all game code has run;
//  9. animation: animators and clip players pose from the parameters Update set;
// 10. physics: the step after each round of FixedUpdate, bodies handed in and out at loads;
// 11. navigation: agents move after the animators, the order the levels were tuned in;
// 12. the renderer, last: it draws what everything before it left for the frame.
Runtime::Runtime(RuntimeOptions options) : options_(std::move(options)), engine_(options_.engine) {
    const PresentationOptions& present = options_.present;
    const bool quiet = headless();
    // The renderer needs the window's GL context, so both are made first; the renderer joins last.
    std::unique_ptr<Renderer> renderer;
    if (present.mode != PresentMode::None) {
        auto window = std::make_unique<Window>(engine_, WindowFor(present));
        if (!window->ok()) {
            error_ = window->error();
        } else {
            RendererOptions r;
            r.gles = window->flavour() == GlFlavour::Gles30;
            r.shadows = present.shadows;
            renderer = std::make_unique<Renderer>(engine_, r);
            if (!renderer->ok()) {
                error_ = renderer->error();
                renderer.reset();  // its GL objects go while the context still lives
            } else {
                window_ = &engine_.AdoptService(std::move(window));
            }
        }
    }
    auto input = std::make_unique<InputState>();
    input->BindEngine(engine_);
    input_ = &engine_.AdoptService(std::move(input));
    devices_ = &engine_.AdoptService(std::make_unique<InputDevices>(engine_, *input_));
    if (!quiet) devices_->OpenGamepads();
    device_ = &engine_.AdoptService(
        std::make_unique<DeviceServices>(engine_, DeviceServices::Options{options_.offline, quiet}));
    adPanels_ = &engine_.AdoptService(std::make_unique<AdPanels>(engine_));
    ui_ = &engine_.AdoptService(std::make_unique<UiSystem>(engine_, input_));
    ui_->SetDrawn(renderer != nullptr);
    ads_ = &engine_.AdoptService(std::make_unique<AdSdk>(engine_));
    audio_ = &engine_.AdoptService(
        std::make_unique<AudioSystem>(engine_, AudioSystem::Options{quiet, options_.audioOut}));
    animation_ = &engine_.AdoptService(std::make_unique<AnimationSystem>(engine_));
    physics_ = &engine_.AdoptService(std::make_unique<PhysicsWorld>(engine_));
    navigation_ = &engine_.AdoptService(std::make_unique<NavigationWorld>(engine_));
    if (renderer) renderer_ = &engine_.AdoptService(std::move(renderer));
    presentation_ = std::make_unique<Presentation>(window_, renderer_, present.dataDir);
    if (!options_.analytics.empty()) Analytics::SetFile(options_.analytics);
}

Runtime::~Runtime() {
    presentation_.reset();
    if (!options_.analytics.empty()) Analytics::SetFile({});
}

}  // namespace mf
