#include "platform/EngineTypes.h"

#include "platform/Reflection.h"
#include "platform/audio/AudioSystem.h"
#include "platform/ui/Ui.h"

namespace mf {

void RegisterEngineTypes() {
    // Colliders, cameras, renderers and the other engine components join here as they arrive.
    RegisterUiTypes();
    TypeRegistry::Global().Register<AudioSource>("AudioSource");
}

}  // namespace mf
