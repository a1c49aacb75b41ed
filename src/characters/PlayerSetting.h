#pragma once
// Names the player object before the first frame and switches its model on; the level
// controller takes the player from it.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/render/RenderComponents.h"

namespace mf {

// One of the player's looks: the model (the player object's first child) and its materials.
struct PlayerObject {
    Ref<GameObject> player;
    Material playerMaterial;
    std::vector<std::string> playerTexture;

    static void Describe(Schema<PlayerObject>& s) {
        s.Field("player", &PlayerObject::player)
            .Field("playerMaterial", &PlayerObject::playerMaterial)
            .Field("playerTexture", &PlayerObject::playerTexture);
    }
};

class PlayerSetting : public Component {
public:
    int ID = 0;
    Ref<GameObject> activeplayer;  // the active player object, read by the level controller
    Ref<GameObject> player;
    std::vector<PlayerObject> playerModel;

    static void Describe(Schema<PlayerSetting>& s) {
        s.Field("ID", &PlayerSetting::ID)
            .Field("activeplayer", &PlayerSetting::activeplayer)
            .Field("player", &PlayerSetting::player)
            .Field("playerModel", &PlayerSetting::playerModel)
            .Operation("ChangePlayerModel", &PlayerSetting::ChangePlayerModel);
    }

    GameObject* ActivePlayer() const { return activeplayer.Get(); }
    // Shows the look of entry 0 and hands it to the player's input and animation components.
    void ChangePlayerModel();

    // Awake, so that the level controller finds the player in its own Start.
    void Awake() override;
};

}  // namespace mf
