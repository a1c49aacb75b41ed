#include "game/GameTypes.h"

#include "ads/Ad_Manager.h"
#include "audio/ActionSound.h"
#include "audio/BGM.h"
#include "audio/SoundManager.h"
#include "characters/PlayerAnimationC.h"
#include "characters/PlayerInputControllerC.h"
#include "characters/PlayerMove.h"
#include "characters/PlayerSetting.h"
#include "core/GameManager.h"
#include "core/LevelFinisher.h"
#include "core/LevelProgress.h"
#include "core/WinCamera.h"
#include "platform/EngineTypes.h"
#include "scenes/MainCamera.h"
#include "scenes/ModelRotator.h"

namespace mf {

void RegisterGameTypes() {
    RegisterEngineTypes();
    auto& types = TypeRegistry::Global();
    types.Register<LevelProgress>("LevelProgress");
    types.Register<GameManager>("GameManager");
    types.Register<LevelFinisher>("LevelFinisher");
    types.Register<WinCamera>("WinCamera");
    types.Register<Ad_Manager>("Ad_Manager");
    types.Register<SoundManager>("SoundManager");
    types.Register<BGM>("BGM");
    types.Register<ActionSound>("ActionSound");
    types.Register<PlayerSetting>("PlayerSetting");
    types.Register<PlayerInputControllerC>("PlayerInputControllerC");
    types.Register<PlayerMove>("PlayerMove");
    types.Register<PlayerAnimationC>("PlayerAnimationC");
    types.Register<MainCamera>("MainCamera");
    types.Register<ModelRotator>("ModelRotator");
}

}  // namespace mf
