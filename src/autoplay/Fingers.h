#pragma once
// The automatic player's hands: the joystick axes, the sprint button, camera drags, and taps and
// holds on interface objects at the middle of their screen rectangles. Everything goes in as a
// player's own input would (the axes as a pushed stick, presses as a finger on the screen), so
// the game cannot tell the automatic player from a person. The axes and sprint are the
// scripted source's, the one a pushed stick reads as when nothing else pushes harder.
#include <glm/vec2.hpp>
#include <string>

namespace mf {

class InputState;

class Fingers {
public:
    // Pointer ids of the two fingers; far from the devices' and the timeline's.
    static constexpr int kTapFinger = 880;
    static constexpr int kHoldFinger = 881;

    explicit Fingers(InputState& input) : input_(input) {}

    // The stick, in the player's axes (x: "Horizontal", y: "Vertical"), each within -1..1.
    void Stick(glm::vec2 push);
    void Sprint(bool down);
    // Turns the follow camera as a drag in the camera area would, in axis units this frame.
    void Drag(glm::vec2 units);
    // Presses at a screen point and lets go next frame (a tap is never shorter).
    void Tap(glm::vec2 at);
    // Keeps a finger on a screen point until Release (moving it when the point moves).
    void Hold(glm::vec2 at);
    void Release();
    bool Holding() const { return holding_; }
    // Lets the tap finger go a frame after its press; call once per frame before the game's.
    void BeginFrame();
    // Everything let go: stick centred, sprint up, fingers lifted.
    void LetGo();

private:
    InputState& input_;
    bool tapDown_ = false;
    glm::vec2 tapAt_{0};
    bool holding_ = false;
    glm::vec2 holdAt_{0};
    bool sprint_ = false;
};

}  // namespace mf
