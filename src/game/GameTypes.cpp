#include "game/GameTypes.h"

#include "ads/Ad_Manager.h"
#include "audio/ActionSound.h"
#include "audio/BGM.h"
#include "audio/SoundManager.h"
#include "core/LevelProgress.h"
#include "platform/EngineTypes.h"

namespace mf {

void RegisterGameTypes() {
    RegisterEngineTypes();
    auto& types = TypeRegistry::Global();
    types.Register<LevelProgress>("LevelProgress");
    types.Register<Ad_Manager>("Ad_Manager");
    types.Register<SoundManager>("SoundManager");
    types.Register<BGM>("BGM");
    types.Register<ActionSound>("ActionSound");
}

}  // namespace mf
