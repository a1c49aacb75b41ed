#pragma once
// The desktop's input devices through SDL2: keyboard, mouse, touch screen and gamepad, mapped to
// the names the game reads. The window hands its events over at step 1 of the frame; events
// that arrive between frames wait for the next one, so their edges belong to the frame that
// samples them.
#include <SDL2/SDL_events.h>

#include <cstdint>
#include <glm/vec2.hpp>
#include <map>
#include <string>
#include <vector>

#include "platform/EngineService.h"
#include "platform/SdlEvents.h"

namespace mf {

class Engine;
class InputState;

class InputDevices : public EngineService, public SdlEventHandler {
public:
    // How far the right stick turns the camera: drag-axis units per second at full tilt.
    static constexpr float kStickCameraRate = 25.0f;
    static constexpr float kStickDeadZone = 0.15f;

    InputDevices(Engine& engine, InputState& input);
    ~InputDevices() override;

    // Opens the gamepad subsystem (windowed runs); without it gamepad events are still read.
    void OpenGamepads();

    void HandleSdlEvent(const SDL_Event& event) override;
    void SampleInput() override;
    void PrepareDraw() override;

    // The name the game reads for a key, or "" for keys it does not know.
    static std::string KeyName(SDL_Keycode key);

private:
    void Apply(const SDL_Event& event);
    void ApplyKey(SDL_Keycode key, bool down);
    void RefreshKeyAxes();
    glm::vec2 ToScreen(uint32_t windowId, float x, float y) const;
    int FingerPointer(int64_t finger);

    Engine& engine_;
    InputState& input_;
    std::vector<SDL_Event> queued_;
    bool sampling_ = false;  // between step 1 and step 8 of a frame
    bool left_ = false, right_ = false, up_ = false, down_ = false;
    bool leftShift_ = false, rightShift_ = false;
    glm::vec2 rightStick_{0};
    std::map<int64_t, int> fingers_;  // SDL finger id -> pointer id
    int nextFinger_ = 1;
    int mouseFinger_ = -1;  // the finger that stands in for pointer button 0
    bool gamepadsOpened_ = false;
    std::vector<void*> controllers_;
};

}  // namespace mf
