#include "game/GameTypes.h"

#include "ads/Ad_Manager.h"
#include "core/LevelProgress.h"
#include "platform/EngineTypes.h"

namespace mf {

void RegisterGameTypes() {
    RegisterEngineTypes();
    auto& types = TypeRegistry::Global();
    types.Register<LevelProgress>("LevelProgress");
    types.Register<Ad_Manager>("Ad_Manager");
}

}  // namespace mf
