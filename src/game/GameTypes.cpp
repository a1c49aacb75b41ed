#include "game/GameTypes.h"

#include "core/LevelProgress.h"
#include "platform/EngineTypes.h"

namespace mf {

void RegisterGameTypes() {
    RegisterEngineTypes();
    auto& types = TypeRegistry::Global();
    types.Register<LevelProgress>("LevelProgress");
}

}  // namespace mf
