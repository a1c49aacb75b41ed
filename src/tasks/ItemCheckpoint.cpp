/*
 * Runs an item checkpoint from the player's entry to the hand-over to its successor. Without
 * camera mode ActionFun starts the action at once and ObjectsChange schedules the hand-over; in
 * camera mode WatchCamera polls the shared MainActionCamera, starts the action on reach and hands
 * over on reachBack. Item sequences glide through PutInto and ItemMove and finish in SequenceEnd.
 * Both routes meet in OnNextParticle, which lets the hand-over happen once. The glides share
 * elapsedTime, so a sequence with several of them must zero it in between.
 */
#include "tasks/ItemCheckpoint.h"

#include "audio/SoundManager.h"
#include "audio/TaskSounds.h"
#include "core/GameManager.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Interpolation.h"
#include "platform/Log.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Colliders.h"
#include "tasks/EnableDisable.h"
#include "tasks/HoldPoint.h"
#include "tasks/MainActionCamera.h"

namespace mf {

void ItemCheckpoint::Describe(Schema<ItemCheckpoint>& s) {
    s.Base<Checkpoint>()
        .Field("actionButton", &ItemCheckpoint::actionButton)
        .Field("actionImage", &ItemCheckpoint::actionImage)
        .Field("actionAnimation", &ItemCheckpoint::actionAnimation)
        .Field("middleScene", &ItemCheckpoint::middleScene)
        .Field("pickOrDrop", &ItemCheckpoint::pickOrDrop)
        .Field("targetPoint", &ItemCheckpoint::targetPoint)
        .Field("cameraWait", &ItemCheckpoint::cameraWait)
        .Field("item", &ItemCheckpoint::item)
        .Field("animWait", &ItemCheckpoint::animWait)
        .Field("item_Pick", &ItemCheckpoint::item_Pick)
        .Field("itemPositionPick", &ItemCheckpoint::itemPositionPick)
        .Field("item_Drop", &ItemCheckpoint::item_Drop)
        .Field("itemPositionDrop", &ItemCheckpoint::itemPositionDrop)
        .Field("itemWait", &ItemCheckpoint::itemWait)
        .Operation("ObjectsChange", &ItemCheckpoint::ObjectsChange)
        .Operation("OnNextCheckPoint", &ItemCheckpoint::OnNextCheckPoint)
        .Operation("OnNextParticle", &ItemCheckpoint::OnNextParticle)
        .Operation("AfterFade", &ItemCheckpoint::AfterFade);
}

void ItemCheckpoint::OnTriggerEnter(GameObject& other) {
    if (!TakePlayer(other)) return;
    if (actionButton)
        OfferActionButton(actionButton, actionImage);
    else
        ActionFun();
}

void ItemCheckpoint::OnTriggerExit(GameObject& other) {
    // Only the player walking out hides the button: a classmate passing through must not take it.
    if (actionButton && other.CompareTag("Player")) HideActionButton(actionButton);
}

void ItemCheckpoint::ActionFun() {
    if (!BeginAction()) return;
    if (auto* volume = gameObject().GetComponent<BoxCollider>()) volume->SetEnabled(false);
    // These checkpoints always set the player's position as well as the rotation.
    positionset = true;
    OpeningSteps();
    GameManager* manager = GameManager::Instance.Get();
    // Only a start by button takes the controls and hides the map here. mapHidden_ notes that the
    // map is owed back, and the paths that return it clear the flag so that a later one does not
    // ask again.
    if (actionButton) {
        ClearActionButton(actionButton);
        if (manager) {
            manager->PlayerControlsOff();
            manager->HideMap();
            mapHidden_ = true;
        }
    }
    BeforeChoice();

    if (pickOrDrop) {
        // WatchCamera ignores the camera's flags until this is set.
        cameraStarted_ = true;
        if (MainActionCamera* camera = MainActionCamera::Instance.Get()) {
            camera->endPoint = targetPoint;
            camera->cameraWait = cameraWait;
            camera->OnActionCamera();
        } else {
            LogWarning(DebugName() + ": no action camera in the scene; the close-up is skipped");
            // The action still runs without a camera, and SendCameraBack then schedules the
            // hand-over itself.
            OnPick();
        }
        return;
    }
    // Outside camera mode an animation comes first: with actionAnimation set, the pick and
    // put-down flags are not looked at. The lists follow after 1 second and the hand-over 1 second
    // after them.
    if (!actionAnimation.empty()) {
        PlayActionAnimation(actionAnimation);
        Invoke("ObjectsChange", kListsDelay);
        return;
    }
    if (StartItemAction()) return;
    OnNextParticle();
}

void ItemCheckpoint::Update() { WatchCamera(); }

void ItemCheckpoint::WatchCamera() {
    // Only the checkpoint that sent the camera out acts on its flags.
    if (!pickOrDrop || !cameraStarted_) return;
    MainActionCamera* camera = MainActionCamera::Instance.Get();
    if (!camera) return;
    // Each flag is cleared before it is acted on, so one arrival starts one action.
    if (camera->reach) {
        camera->reach = false;
        OnPick();
    } else if (camera->reachBack) {
        camera->reachBack = false;
        // The camera is shared, so this checkpoint must stop listening before another task sends
        // it out.
        cameraStarted_ = false;
        OnNextCheckPoint();
    }
}

void ItemCheckpoint::OnPick() {
    // The short-circuit sets the priority: StartEffect is asked only when no item action started,
    // and the plain action runs only when both decline.
    if (StartItemAction() || StartEffect()) return;
    PlainCameraAction();
}

bool ItemCheckpoint::StartItemAction() {
    // With both flags set the pick wins and the put-down is not started.
    if (item_Pick)
        StartSequence(OnItemPick());
    else if (item_Drop)
        StartSequence(OnItemDrop());
    else
        return false;
    return true;
}

void ItemCheckpoint::PlainCameraAction() {
    if (!actionAnimation.empty()) PlayActionAnimation(actionAnimation);
    Invoke("ObjectsChange", kListsDelay);
    SendCameraBack();
}

Sequence ItemCheckpoint::OnItemPick() {
    if (!actionAnimation.empty()) PlayActionAnimation(actionAnimation);
    // The glide begins after this wait: with animWait 0.5 and itemWait 1, the item is in place
    // about 1.5 seconds after the animation starts.
    co_await Wait(animWait);
    PlayTaskSound(TaskSound::Pick);
    co_await PutInto(item, itemPositionPick, itemWait);
    SequenceEnd(true);
}

Sequence ItemCheckpoint::OnItemDrop() {
    if (!actionAnimation.empty()) PlayActionAnimation(actionAnimation);
    co_await Wait(animWait);
    PlayTaskSound(TaskSound::PutDown);
    co_await PutInto(item, itemPositionDrop, itemWait);
    SequenceEnd(true);
}

// The handles are taken by value, so the coroutine keeps its own copies while it is suspended. A
// missing object ends only this step; the calling sequence carries on to its end, so the
// checkpoint still hands over.
Sequence ItemCheckpoint::PutInto(Ref<GameObject> object, Ref<GameObject> place, float seconds) {
    GameObject* o = object.Get();
    GameObject* p = place.Get();
    if (!o || !p) {
        LogWarning(DebugName() + ": an item or its place is missing; nothing moves");
        co_return;
    }
    // Parented before the glide, so that a moving place, such as an animated hand, carries the
    // item along meanwhile.
    o->transform().SetParent(&p->transform(), true);
    co_await ItemMove(object, place, seconds);
}

// Time is counted in the member elapsedTime, which is not zeroed here. If it has already reached
// seconds on entry, the loop is skipped and the object goes straight to the target.
Sequence ItemCheckpoint::ItemMove(Ref<GameObject> object, Ref<GameObject> target, float seconds) {
    while (elapsedTime < seconds) {
        // Looked up anew each frame, since either object may be destroyed while the sequence is
        // suspended.
        GameObject* o = object.Get();
        GameObject* t = target.Get();
        if (!o || !t) co_return;
        const float dt = Time::deltaTime();
        // A frame of 0.03 seconds covers 0.03 / 0.75 = 4% of the remaining way; one of 0.75
        // seconds or longer is clamped to the whole of it.
        const float step = Clamp01(dt / kGlideSeconds);
        Transform& moving = o->transform();
        // Worked out each frame, so the glide follows a target that moves.
        const ItemPose goal = PoseAt(*o, *t);
        moving.SetPosition(Slerp(moving.position(), goal.position, step));
        moving.SetRotation(Slerp(moving.rotation(), goal.rotation, step));
        elapsedTime += dt;
        co_await EndOfFrame();
    }
    // The glide eases in and never quite arrives; the item lands exactly in its place.
    GameObject* o = object.Get();
    GameObject* t = target.Get();
    if (seconds > 0.0f && o && t) {
        const ItemPose goal = PoseAt(*o, *t);
        o->transform().SetPosition(goal.position);
        o->transform().SetRotation(goal.rotation);
    }
}

void ItemCheckpoint::SequenceEnd(bool showMap) {
    // Outside camera mode showMap has no effect: ControlsAfterLists brings the map back.
    if (!pickOrDrop) {
        ObjectsChange();
        return;
    }
    Invoke("ObjectsChange", kListsDelay);
    if (showMap) {
        // Cleared now so that ControlsBack, which runs when the camera returns, does not show the
        // map as well.
        mapHidden_ = false;
        if (GameManager* manager = GameManager::Instance.Get()) manager->Invoke("ShowMap", kShowMapDelay);
    }
    SendCameraBack();
}

void ItemCheckpoint::SendCameraBack() {
    if (MainActionCamera* camera = MainActionCamera::Instance.Get()) {
        camera->OffActionCamera();
        return;
    }
    // Without a close-up there is no camera to wait for: hand over after the camera's pause.
    cameraStarted_ = false;
    // With cameraWait 2 this is 1 + 2 = 3 seconds, about what the camera's pause and glide back
    // would take.
    Invoke("OnNextCheckPoint", MainActionCamera::kBackDelay + cameraWait);
}

void ItemCheckpoint::ObjectsChange() {
    switches::SetAllActive(onItems, true);
    switches::SetAllActive(offItems, false);
    // In camera mode the hand-over waits for the camera to come back.
    if (pickOrDrop) return;
    ControlsAfterLists();
    Invoke("OnNextParticle", kHandOverDelay);
}

void ItemCheckpoint::ControlsAfterLists() {
    // A checkpoint that keeps the controls off leaves here before the map is handled, so the map
    // stays hidden too.
    if (playerControlsOff) return;
    GameManager* manager = GameManager::Instance.Get();
    if (!manager) return;
    manager->Invoke("PlayerControlsOn", kControlsDelay);
    if (mapHidden_) {
        mapHidden_ = false;
        manager->Invoke("ShowMap", kControlsDelay);
    }
}

// Acts at once, where ControlsAfterLists goes through timers: by now the camera is back and
// nothing is left to wait for.
void ItemCheckpoint::ControlsBack() {
    if (playerControlsOff) return;
    GameManager* manager = GameManager::Instance.Get();
    if (!manager) return;
    manager->PlayerControlsOn();
    if (mapHidden_) {
        mapHidden_ = false;
        manager->ShowMap();
    }
}

void ItemCheckpoint::OnNextCheckPoint() {
    ControlsBack();
    OnNextParticle();
}

void ItemCheckpoint::OnNextParticle() {
    if (handedOver_ || gameObject().IsDestroyRequested()) return;
    // Set before the fade's delay, so a second call during those 1.25 seconds cannot start another
    // hand-over.
    handedOver_ = true;
    GameObject* next = nextCheckpoint.Get();
    // The fade needs a successor; without one, middleScene is ignored and the hand-over finishes
    // at once.
    if (next && middleScene) {
        // The successor may be in another place: it appears behind the screen fade.
        if (GameManager* manager = GameManager::Instance.Get()) manager->ImageFade();
        Invoke("AfterFade", kFadeHandOver);
        return;
    }
    if (!next) CallStayinParking(DebugName());
    FinishHandOver();
}

void ItemCheckpoint::AfterFade() {
    // Checked again because destruction may have been requested while the fade's timer ran.
    if (gameObject().IsDestroyRequested()) return;
    FinishHandOver();
}

Animator* ItemCheckpoint::PlayerAnimator() const {
    GameObject* player = playerObject.Get();
    // When no player has been recorded here, the manager's player is used. If there is none
    // either, the result is null and the animation helpers below do nothing.
    if (!player)
        if (GameManager* manager = GameManager::Instance.Get()) player = manager->Player.Get();
    // The player's model, its first child, carries the animator.
    if (!player || player->ChildCount() == 0) return nullptr;
    return player->Child(0).GetComponent<Animator>();
}

void ItemCheckpoint::PlayActionAnimation(const std::string& state) const {
    if (Animator* animator = PlayerAnimator()) animator->Play(state);
}

void ItemCheckpoint::SetPlayerBool(const char* name, bool value) const {
    if (Animator* animator = PlayerAnimator()) animator->SetBool(name, value);
}

void ItemCheckpoint::StopLoopSound() {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->ClearLoop();
}

}  // namespace mf
