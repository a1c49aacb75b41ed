#include "game/GameTypes.h"

#include "ads/Ad_Manager.h"
#include "audio/ActionSound.h"
#include "audio/BGM.h"
#include "audio/SoundManager.h"
#include "characters/PlayerSetting.h"
#include "core/GameManager.h"
#include "core/LevelProgress.h"
#include "platform/EngineTypes.h"
#include "scenes/MainCamera.h"

namespace mf {

void RegisterGameTypes() {
    RegisterEngineTypes();
    auto& types = TypeRegistry::Global();
    types.Register<LevelProgress>("LevelProgress");
    types.Register<GameManager>("GameManager");
    types.Register<PlayerSetting>("PlayerSetting");
    types.Register<MainCamera>("MainCamera");
    types.Register<Ad_Manager>("Ad_Manager");
    types.Register<SoundManager>("SoundManager");
    types.Register<BGM>("BGM");
    types.Register<ActionSound>("ActionSound");
}

}  // namespace mf
