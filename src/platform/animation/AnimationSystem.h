#pragma once
// Advances every enabled animator and clip player once a frame, before LateUpdate, by scaled
// time: a time scale of 0 freezes them with the rest of the game.
#include "platform/EngineService.h"

namespace mf {

class Engine;

class AnimationSystem : public EngineService {
public:
    explicit AnimationSystem(Engine& engine) : engine_(engine) {}
    void Animate(float dt) override;

private:
    Engine& engine_;
};

}  // namespace mf
