#pragma once
// A checkpoint that handles an item: the player picks it up or puts it down, or plays an action,
// optionally as a close-up through the action camera. The shared part of the pick-and-drop and
// watering checkpoints: entry, action button, camera watch, the item glides, the end of an action
// sequence, the item lists and the hand-over (also behind a screen fade).
#include <string>

#include "platform/audio/AudioSystem.h"
#include "tasks/Checkpoint.h"

namespace mf {

class Animator;

class ItemCheckpoint : public Checkpoint {
public:
    static constexpr float kGlideSeconds = 0.75f;  // each frame covers frame time / this of the way
    static constexpr float kListsDelay = 1.0f;     // action over → item lists (camera mode)
    static constexpr float kHandOverDelay = 1.0f;  // item lists → hand-over (no camera)
    static constexpr float kControlsDelay = 1.0f;
    static constexpr float kShowMapDelay = 2.0f;
    static constexpr float kFadeHandOver = 1.25f;

    Ref<Button> actionButton;
    Picture actionImage;
    std::string actionAnimation;  // a state of the player's animator; empty: no animation
    bool middleScene = false;
    bool pickOrDrop = false;  // camera mode
    Ref<GameObject> targetPoint;
    float cameraWait = 0.0f;
    Ref<GameObject> item;
    float animWait = 0.0f;
    bool item_Pick = false;
    Ref<GameObject> itemPositionPick;
    bool item_Drop = false;
    Ref<GameObject> itemPositionDrop;
    float itemWait = 0.0f;

    static void Describe(Schema<ItemCheckpoint>& s);

    void ActionFun() override;
    // Applies the item lists and, outside camera mode, schedules the hand-over.
    void ObjectsChange();
    // Camera mode: the camera is back.
    virtual void OnNextCheckPoint();
    void OnNextCheckpoint() override { OnNextCheckPoint(); }
    // The hand-over: successor on, level end, or the middle scene's fade.
    void OnNextParticle();
    void AfterFade();

    void Update() override;
    void OnTriggerEnter(GameObject& other) override;
    void OnTriggerExit(GameObject& other) override;

    float ElapsedTime() const { return elapsedTime; }

protected:
    // Runs between the opening steps and the choice of the action.
    virtual void BeforeChoice() {}
    // The camera has arrived: pick, put-down, the task's own effect or the plain action.
    void OnPick();
    // Starts the pick or the put-down when one is chosen.
    bool StartItemAction();
    // The task's own close-up actions after the pick and the put-down; false when none is chosen.
    virtual bool StartEffect() { return false; }
    // OnPick's last choice: the animation, the lists a second later and the camera back.
    void PlainCameraAction();
    void SendCameraBack();
    // ObjectsChange outside camera mode, between the lists and the hand-over: the controls.
    virtual void ControlsAfterLists();

    Sequence OnItemPick();
    Sequence OnItemDrop();
    // Makes place the parent of object (world pose kept) and glides the object to it.
    Sequence PutInto(Ref<GameObject> object, Ref<GameObject> place, float seconds);
    // Glides object toward target while elapsedTime is below seconds, then sets it exactly on the
    // target (held in a hand, by its grip: tasks/HoldPoint.h). A glide of no time moves nothing.
    Sequence ItemMove(Ref<GameObject> object, Ref<GameObject> target, float seconds);
    // The end of an action sequence: lists, map and camera back in camera mode; lists at once
    // otherwise. Without showMap the map comes back with the controls.
    void SequenceEnd(bool showMap);
    // The controls back on, unless kept off, and with them the map this checkpoint hid.
    void ControlsBack();

    Animator* PlayerAnimator() const;
    void PlayActionAnimation(const std::string& state) const;
    void SetPlayerBool(const char* name, bool value) const;
    static void StopLoopSound();

    float elapsedTime = 0.0f;

private:
    void WatchCamera();

    bool cameraStarted_ = false;
    bool handedOver_ = false;
    bool mapHidden_ = false;  // hidden by this checkpoint and not yet given back
};

}  // namespace mf
