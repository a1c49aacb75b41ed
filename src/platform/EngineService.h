#pragma once
// Engine services (input, physics, navigation, animation, rendering, audio) plug into the frame
// at their fixed places through this interface.

namespace mf {

class EngineService {
public:
    virtual ~EngineService() = default;
    virtual void SampleInput() {}              // step 1
    virtual void PhysicsStep(float /*dt*/) {}  // step 3, after each round of FixedUpdate
    virtual void Animate(float /*dt*/) {}      // step 7, before LateUpdate
    virtual void PrepareDraw() {}              // step 8, before any Render (the interface lays out)
    virtual void Render() {}                   // step 8
    virtual void SceneLoaded() {}              // after a scene went live
    virtual void BeforeSceneUnload() {}        // before the old scene's objects leave
};

}  // namespace mf
