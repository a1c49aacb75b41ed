#include "platform/EngineTypes.h"

#include "platform/animation/Animator.h"
#include "platform/render/RenderComponents.h"

namespace mf {

void RegisterEngineTypes() {
    // Colliders and the other engine components join here as they arrive.
    auto& r = TypeRegistry::Global();
    r.Register<Camera>("Camera");
    r.Register<MeshRenderer>("MeshRenderer");
    r.Register<Light>("Light");
    r.Register<Environment>("Environment");
    r.Register<ParticleSystem>("ParticleSystem");
    r.Register<LineRenderer>("LineRenderer");
    r.Register<MinimapController>("MinimapController");
    r.Register<MinimapMarker>("MinimapMarker");
    r.Register<Animator>("Animator");
    r.Register<Animation>("Animation");
}

}  // namespace mf
