#include "platform/EngineTypes.h"

namespace mf {

void RegisterEngineTypes() {
    // Colliders, cameras, renderers and the other engine components join here as they arrive.
}

}  // namespace mf
