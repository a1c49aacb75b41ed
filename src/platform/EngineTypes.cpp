#include "platform/EngineTypes.h"

#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody.h"
#include "platform/Reflection.h"
#include "platform/audio/AudioSystem.h"
#include "platform/ui/Ui.h"

namespace mf {

void RegisterEngineTypes() {
    // Colliders, cameras, renderers and the other engine components join here as they arrive.
    auto& types = TypeRegistry::Global();
    types.Register<BoxCollider>("BoxCollider");
    types.Register<SphereCollider>("SphereCollider");
    types.Register<CapsuleCollider>("CapsuleCollider");
    types.Register<MeshCollider>("MeshCollider");
    types.Register<Rigidbody>("Rigidbody");
    types.Register<CharacterController>("CharacterController");
    types.Register<NavMeshAgent>("NavMeshAgent");
    types.Register<NavMeshObstacle>("NavMeshObstacle");
    RegisterUiTypes();
    TypeRegistry::Global().Register<AudioSource>("AudioSource");
}

}  // namespace mf
