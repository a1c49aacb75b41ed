/*
 * Publishes the player object, then switches on the model of entry 0 and hands it to the player's
 * components. Without a model it stops at a warning; without a player the model is shown but
 * handed to no one.
 */
#include "characters/PlayerSetting.h"

#include "characters/PlayerAnimationC.h"
#include "characters/PlayerInputControllerC.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"

namespace mf {

void PlayerSetting::Awake() {
    ID = Store::GetInt("Level");
    activeplayer = player;
    ChangePlayerModel();
}

void PlayerSetting::ChangePlayerModel() {
    // Only the first look exists in this build, whatever level is played.
    GameObject* model = playerModel.empty() ? nullptr : playerModel[0].player.Get();
    if (!model) {
        Log(LogLevel::Warning, DebugName() + ": no player model in entry 0 of playerModel");
        return;
    }
    model->SetActive(true);
    GameObject* owner = player.Get();
    if (!owner) return;
    if (auto* input = owner->GetComponent<PlayerInputControllerC>()) input->mainModel = model;
    // PlayerAnimationC's Start puts its own object into an empty mainModel, so this has to be set
    // earlier, in Awake.
    if (auto* animation = owner->GetComponent<PlayerAnimationC>()) animation->mainModel = model;
}

}  // namespace mf
