#pragma once
// Notices a person touching the game while the automatic player plays in a window: a key, a
// mouse button or the wheel, a finger, a gamepad button or a stick pushed well off its middle.
// The automatic player then lets go of everything and leaves the game to them.
#include "platform/EngineService.h"
#include "platform/SdlEvents.h"

namespace mf {

class Engine;

class PersonWatch : public EngineService, public SdlEventHandler {
public:
    // A gamepad stick further off its middle than this share of its range is a person's push.
    static constexpr float kStickShare = 0.5f;

    PersonWatch() = default;
    explicit PersonWatch(Engine&) {}  // as the engine makes its owned services
    void HandleSdlEvent(const SDL_Event& event) override;
    bool Touched() const { return touched_; }

private:
    bool touched_ = false;
};

}  // namespace mf
