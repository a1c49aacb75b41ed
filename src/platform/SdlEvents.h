#pragma once
// Services that read the window system's events (input devices, the interface toolkit) implement
// this; the window hands every event it polls to each of them at step 1 of the frame.
union SDL_Event;

namespace mf {

class SdlEventHandler {
public:
    virtual ~SdlEventHandler() = default;
    virtual void HandleSdlEvent(const SDL_Event& event) = 0;
};

}  // namespace mf
