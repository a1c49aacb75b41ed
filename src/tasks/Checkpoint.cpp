#include "tasks/Checkpoint.h"

#include "audio/TaskSounds.h"
#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/render/RenderComponents.h"
#include "tasks/EnableDisable.h"

namespace mf {

void Checkpoint::Describe(Schema<Checkpoint>& s) {
    s.Field("playerObject", &Checkpoint::playerObject)
        .Field("nextCheckpoint", &Checkpoint::nextCheckpoint)
        .Field("positionSeter", &Checkpoint::positionSeter)
        .Field("positionset", &Checkpoint::positionset)
        .Field("playerControlsOff", &Checkpoint::playerControlsOff)
        .Field("onItems", &Checkpoint::onItems)
        .Field("offItems", &Checkpoint::offItems)
        .Operation("ActionFun", &Checkpoint::ActionFun)
        .Operation("PositionFixer", &Checkpoint::PlacePlayer)
        .Operation("Enable", &Checkpoint::Enable)
        .Operation("Disable", &Checkpoint::Disable)
        .Operation("OnNextCheckpoint", &Checkpoint::OnNextCheckpoint);
}

bool Checkpoint::TakePlayer(GameObject& other) {
    if (!other.CompareTag("Player")) return false;
    playerObject = other;
    return true;
}

bool Checkpoint::BeginAction() {
    // A level's last checkpoint stays in the scene; walking back in must not finish it twice.
    if (acted_) return false;
    acted_ = true;
    return true;
}

void Checkpoint::OpeningSteps() {
    switches::HideMarkers(gameObject());
    if (positionSeter) PlacePlayer();
    if (playerControlsOff)
        if (GameManager* manager = GameManager::Instance.Get()) manager->PlayerControlsOff();
}

void Checkpoint::PlacePlayer() {
    GameObject* player = playerObject.Get();
    GameObject* pose = positionSeter.Get();
    // A car can set a checkpoint off before the player ever stood in it: nobody to place.
    if (!player || !pose) return;
    GameObject* controllerPlayer = nullptr;
    if (GameManager* manager = GameManager::Instance.Get()) controllerPlayer = manager->Player.Get();
    // Off and on again so the character controller takes the new pose instead of fighting it.
    if (controllerPlayer) controllerPlayer->SetActive(false);
    player->transform().SetRotation(pose->transform().rotation());
    if (positionset) player->transform().SetPosition(pose->transform().position());
    if (controllerPlayer) controllerPlayer->SetActive(true);
}

void Checkpoint::Enable() { switches::SetAllActive(onItems, true); }

// The chain's "off" list switches its objects ON: level data counts on it (a position fixer's
// own list is the one that switches objects off).
void Checkpoint::Disable() { switches::SetAllActive(offItems, true); }

bool Checkpoint::EndLevelIfLast() {
    if (nextCheckpoint) return false;
    CallStayinParking(DebugName());
    return true;
}

void Checkpoint::OnNextCheckpoint() {
    if (gameObject().IsDestroyRequested()) return;
    if (!playerControlsOff)
        if (GameManager* manager = GameManager::Instance.Get()) manager->PlayerControlsOn();
    ClosingSteps();
    FinishHandOver();
}

void Checkpoint::FinishHandOver() {
    if (GameObject* next = nextCheckpoint.Get()) next->SetActive(true);
    Destroy(gameObject());
}

namespace {
Image* ButtonImage(Button& b) {
    if (auto* graphic = dynamic_cast<Image*>(b.targetGraphic.Get())) return graphic;
    return b.gameObject().GetComponent<Image>();
}
}  // namespace

void Checkpoint::OfferActionButton(Ref<Button> button, const Picture& picture) {
    Button* b = button.Get();
    // A checkpoint that has acted (a level end, one waiting to hand over) has nothing to offer.
    if (!b || acted_) return;
    if (Image* image = ButtonImage(*b)) image->picture = picture;
    b->gameObject().SetActive(true);
    if (buttonBound_) return;
    buttonBound_ = true;
    // The handle reads empty once this checkpoint is destroyed, so a later press reaches nobody.
    Ref<Checkpoint> self(this);
    b->onClick.AddListener([self] {
        Checkpoint* c = self.Get();
        if (c && !c->gameObject().IsDestroyRequested() && !c->Acted()) {
            PlayTaskSound(TaskSound::Action);
            c->ActionFun();
        }
    });
}

void Checkpoint::HideActionButton(Ref<Button> button) {
    if (Button* b = button.Get()) b->gameObject().SetActive(false);
}

void Checkpoint::ClearActionButton(Ref<Button> button) {
    Button* b = button.Get();
    if (!b) return;
    b->gameObject().SetActive(false);
    if (Image* image = ButtonImage(*b)) image->picture = Picture{};
}

void CallStayinParking(std::string_view caller) {
    GameManager* manager = GameManager::Instance.Get();
    if (!manager) {
        LogWarning(std::string(caller) + ": no level controller to finish the level");
        return;
    }
    for (auto& component : manager->gameObject().Components()) {
        if (component->Type().name != "LevelFinisher") continue;
        if (const OperationInfo* op = component->Type().FindOperation("StayinParking")) {
            op->call(*component, {});
            return;
        }
    }
    LogWarning(std::string(caller) + ": the level controller has no LevelFinisher to finish the level");
}

}  // namespace mf
