#include "game/GameTypes.h"

#include "platform/EngineTypes.h"

namespace mf {

void RegisterGameTypes() {
    RegisterEngineTypes();
    // The game's own components join here as they arrive.
}

}  // namespace mf
