/*
 * Fills the global TypeRegistry with the engine's component types, each under a string name, so
 * that code holding only a name can get at the type behind it. The interface types join through
 * RegisterUiTypes, called from the same function.
 */
#include "platform/EngineTypes.h"

#include "platform/Reflection.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/ui/Ui.h"

namespace mf {

void RegisterEngineTypes() {
    auto& types = TypeRegistry::Global();
    // The string is the name scene files use, and it is separate from the C++ class name. Renaming
    // the class is harmless as long as the string stays; changing the string leaves existing scene
    // files naming a type the registry does not hold.
    types.Register<BoxCollider>("BoxCollider");
    types.Register<SphereCollider>("SphereCollider");
    types.Register<CapsuleCollider>("CapsuleCollider");
    types.Register<MeshCollider>("MeshCollider");
    types.Register<Rigidbody>("Rigidbody");
    types.Register<CharacterController>("CharacterController");
    types.Register<NavMeshAgent>("NavMeshAgent");
    types.Register<NavMeshObstacle>("NavMeshObstacle");
    RegisterUiTypes();
    types.Register<AudioSource>("AudioSource");
    types.Register<Camera>("Camera");
    types.Register<MeshRenderer>("MeshRenderer");
    types.Register<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    types.Register<Light>("Light");
    types.Register<Environment>("Environment");
    types.Register<ParticleSystem>("ParticleSystem");
    types.Register<LineRenderer>("LineRenderer");
    types.Register<MinimapController>("MinimapController");
    types.Register<MinimapMarker>("MinimapMarker");
    types.Register<Animator>("Animator");
    types.Register<Animation>("Animation");
}

}  // namespace mf
