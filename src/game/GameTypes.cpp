/*
 * Fills the global type registry with the engine's types and then the game's components, pairing
 * each class with the name that scene files use for it. The class is checked by the compiler,
 * while the name is plain text that has to agree with the scene data. A new component needs both
 * its header among the includes and a line in the function below; leaving out the line still
 * compiles. The entries are grouped loosely by feature and do not follow the order of the
 * includes.
 */
#include "game/GameTypes.h"

#include "ads/Ad_Manager.h"
#include "audio/ActionSound.h"
#include "audio/BGM.h"
#include "audio/Footsteps.h"
#include "audio/MusicSetting.h"
#include "audio/SoundManager.h"
#include "characters/AI_Bot.h"
#include "characters/AI_Bot_Checkpoint.h"
#include "characters/AI_Bot_Manual.h"
#include "characters/FollowPlayer.h"
#include "characters/FootPrint_Instan.h"
#include "characters/Mouse.h"
#include "characters/NavMeshMove.h"
#include "characters/Patrol.h"
#include "characters/PlayerAnimationC.h"
#include "characters/PlayerInputControllerC.h"
#include "characters/PlayerMove.h"
#include "characters/PlayerSetting.h"
#include "characters/Teacher.h"
#include "characters/WalkerCheckpoint.h"
#include "core/GameManager.h"
#include "core/LevelFinisher.h"
#include "core/LevelProgress.h"
#include "core/WinCamera.h"
#include "frontend/AnimationControl.h"
#include "frontend/BannerSafeArea.h"
#include "frontend/DesktopSettings.h"
#include "frontend/LevelManager.h"
#include "frontend/LevelRowSnap.h"
#include "frontend/Loader.h"
#include "frontend/MainMenuManager.h"
#include "frontend/MinimapPicture.h"
#include "frontend/RateUsCanvas.h"
#include "frontend/ScrollBar.h"
#include "frontend/Share.h"
#include "frontend/Splash.h"
#include "frontend/SuccessBanner.h"
#include "frontend/T_Text.h"
#include "frontend/UIMaskEffect.h"
#include "frontend/WatchVideo.h"
#include "frontend/promo.h"
#include "minigames/BasketBallCheckpoint.h"
#include "minigames/BasketBallManager.h"
#include "minigames/BasketBallThrow.h"
#include "minigames/BookOpen.h"
#include "minigames/Caught.h"
#include "minigames/CheatTarget.h"
#include "minigames/Cheating.h"
#include "minigames/ClockCounter.h"
#include "minigames/Experiment.h"
#include "minigames/LineController.h"
#include "minigames/RaceManager.h"
#include "minigames/RaceWinFall.h"
#include "minigames/SlotMachine.h"
#include "minigames/TeacherCalling.h"
#include "minigames/Test.h"
#include "minigames/WinOrLose.h"
#include "platform/EngineTypes.h"
#include "scenes/Chat.h"
#include "scenes/CutScene.h"
#include "scenes/MainCamera.h"
#include "scenes/ModelRotator.h"
#include "scenes/PauseCamera.h"
#include "scenes/myPath.h"
#include "tasks/CheckpointManager.h"
#include "tasks/Crouch.h"
#include "tasks/DoorAction.h"
#include "tasks/DoorManager.h"
#include "tasks/EnableDisable.h"
#include "tasks/MainActionCamera.h"
#include "tasks/OnOffDelay.h"
#include "tasks/PickDrop.h"
#include "tasks/PositionFixer.h"
#include "tasks/Watering.h"

namespace mf {

void RegisterGameTypes() {
    RegisterEngineTypes();
    // This has to stay a reference: a copy would take the registrations with it at the end of the
    // function and leave the global registry without the game's types.
    auto& types = TypeRegistry::Global();
    // Renaming a class changes only the part in angle brackets. The quoted name should stay as it
    // is unless the scene files change with it.
    types.Register<LevelProgress>("LevelProgress");
    // GameManager is reached through its static Instance by the basketball code, which tests it
    // for null and skips the fades, map and controls when there is none.
    types.Register<GameManager>("GameManager");
    types.Register<LevelFinisher>("LevelFinisher");
    types.Register<WinCamera>("WinCamera");
    // WatchVideo takes its ad from this component's Instance; with no such object in place, its
    // button leads to the no-video popup.
    types.Register<Ad_Manager>("Ad_Manager");
    types.Register<SoundManager>("SoundManager");
    types.Register<BGM>("BGM");
    types.Register<Footsteps>("Footsteps");
    types.Register<ActionSound>("ActionSound");
    types.Register<PlayerSetting>("PlayerSetting");
    types.Register<PlayerInputControllerC>("PlayerInputControllerC");
    types.Register<PlayerMove>("PlayerMove");
    types.Register<PlayerAnimationC>("PlayerAnimationC");
    types.Register<MainCamera>("MainCamera");
    types.Register<DesktopSettings>("DesktopSettings");
    types.Register<LevelRowSnap>("LevelRowSnap");
    types.Register<ModelRotator>("ModelRotator");
    types.Register<Splash>("Splash");
    types.Register<Loader>("Loader");
    types.Register<LevelManager>("LevelManager");
    types.Register<ScrollBar>("ScrollBar");
    types.Register<RateUsCanvas>("RateUsCanvas");
    types.Register<Share>("Share");
    types.Register<SuccessBanner>("SuccessBanner");
    types.Register<BannerSafeArea>("BannerSafeArea");
    types.Register<MinimapPicture>("MinimapPicture");
    types.Register<T_Text>("T_Text");
    types.Register<UIMaskEffect>("UIMaskEffect");
    types.Register<AnimationControl>("AnimationControl");
    // WatchVideo looks for this component on its own object, so a menu object that shows the
    // doubled gift or refreshes its coin count has to carry both types.
    types.Register<MainMenuManager>("MainMenuManager");
    types.Register<MusicSetting>("MusicSetting");
    types.Register<WatchVideo>("WatchVideo");
    // The lower-case name is the class's real spelling, and the quoted text follows it exactly.
    types.Register<promo>("promo");
    types.Register<EnableDisable>("EnableDisable");
    types.Register<OnOffDelay>("OnOffDelay");
    types.Register<DoorAction>("DoorAction");
    types.Register<DoorManager>("DoorManager");
    types.Register<CheckpointManager>("CheckpointManager");
    types.Register<Crouch>("Crouch");
    types.Register<PositionFixer>("PositionFixer");
    types.Register<MainActionCamera>("MainActionCamera");
    types.Register<PickDrop>("PickDrop");
    types.Register<Watering>("Watering");
    // Plants and WaterDrinking have no header of their own name in the list above; their
    // declarations come in through another include. An include that seems to serve one class may
    // therefore be needed by these lines too.
    types.Register<Plants>("Plants");
    types.Register<WaterDrinking>("WaterDrinking");
    types.Register<Test>("Test");
    types.Register<Experiment>("Experiment");
    types.Register<ClockCounter>("ClockCounter");
    types.Register<RaceManager>("RaceManager");
    types.Register<RaceWinFall>("RaceWinFall");
    // The AI_Bot names share a beginning but are separate types, each with its own entry;
    // AI_Bot_Checkpoint is registered further down beside WalkerCheckpoint.
    types.Register<AI_Bot>("AI_Bot");
    types.Register<AI_Bot_Manual>("AI_Bot_Manual");
    types.Register<FollowPlayer>("FollowPlayer");
    types.Register<Patrol>("Patrol");
    types.Register<Mouse>("Mouse");
    types.Register<NavMeshMove>("NavMeshMove");
    types.Register<FootPrint_Instan>("FootPrint_Instan");
    types.Register<WalkerCheckpoint>("WalkerCheckpoint");
    types.Register<AI_Bot_Checkpoint>("AI_Bot_Checkpoint");
    types.Register<Teacher>("Teacher");
    types.Register<myPath>("myPath");
    types.Register<PauseCamera>("PauseCamera");
    types.Register<CutScene>("CutScene");
    types.Register<Chat>("Chat");
    types.Register<BookOpen>("BookOpen");
    types.Register<TeacherCalling>("TeacherCalling");
    types.Register<SlotMachine>("SlotMachine");
    // The basketball game needs this entry and the next four together: the checkpoint switches the
    // set on, the ball finds the manager among its parents, and the manager's children are
    // searched for WinOrLose volumes when a throw is missed.
    types.Register<BasketBallCheckpoint>("BasketBallCheckpoint");
    types.Register<BasketBallManager>("BasketBallManager");
    types.Register<BasketBallThrow>("BasketBallThrow");
    types.Register<WinOrLose>("WinOrLose");
    types.Register<LineController>("LineController");
    types.Register<Cheating>("Cheating");
    types.Register<CheatTarget>("CheatTarget");
    types.Register<Caught>("Caught");
}

}  // namespace mf
