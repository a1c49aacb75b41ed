#pragma once
// The exam-cheating checkpoint. While the player holds the cheat button the character gets up
// and its navigation agent walks it to the target point, where the statement types out; held to
// the last letter, the cheat succeeds and the walk back to the seat moves the chain on. Watchers
// catch the player and send it back to the seat.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/audio/AudioSystem.h"
#include "platform/ui/Ui.h"

namespace mf {

class Animator;
class CheatTarget;
class NavMeshAgent;

class Cheating : public Component {
public:
    // A player without a navigation agent gets one of these for the walk.
    static constexpr float kWalkSpeed = 2.0f;
    static constexpr float kStoppingDistance = 0.1f;
    static constexpr float kSuccessPause = 1.0f;
    static constexpr float kFadeSeconds = 1.25f;

    Ref<GameObject> playerObject;
    Ref<GameObject> nextCheckpoint;
    bool playerControlsOff = false;
    bool middleScene = false;
    bool cheat = false;
    Ref<GameObject> playerTarger;
    Ref<GameObject> cheatTarget;
    bool cheating = false;
    bool endCheating = false;
    bool pressed = false;
    AudioClip trueSound;
    Ref<Image> cheatingPanel;
    Ref<Button> cheatingButton;
    Ref<GameObject> cheatingText;
    Ref<Image> cheatingStatus;
    Ref<Text> cheatFillingText;
    std::string cheatStatement;
    std::vector<Ref<GameObject>> EnableSt;
    std::vector<Ref<GameObject>> DisableSt;
    std::vector<Ref<GameObject>> EnableEnd;
    std::vector<Ref<GameObject>> DisableEnd;

    static void Describe(Schema<Cheating>& s);

    void OnTriggerEnter(GameObject& other) override;

    void ActionFun();
    void OnCheating();
    void OffCheating();
    void SitBack();
    void OnNextParticle();
    void AfterFade();
    void EnableStart();
    void DisableStart();
    void EnableLast();
    void DisableLast();

    // Between the task's start and its hand-over: the only time a watcher can catch.
    bool Running() const { return started_ && !handedOver_; }
    bool Seated() const { return seated_; }
    // The seat's entry and the catch report here whether the player sits.
    void SetSeated(bool seated) { seated_ = seated; }

    // The interface pieces, each skipped when missing.
    void ShowPanel(bool shown);
    void ShowButton(bool shown);
    void ShowText(bool shown);
    void ShowStatus(bool shown);
    void ClearStatement();

    Animator* PlayerAnimator() const;
    // The agent that walks the player (switched on); nullptr without a player.
    NavMeshAgent* Walker();
    // Switches the agent off: the seat holds the player.
    void StopWalker();
    // Sends the walker to the point; "walk" turns on when the checkpoint is farther away from it
    // than the agent stops short.
    void WalkTo(GameObject* point);
    CheatTarget* TargetPoint() const;

private:
    Sequence CheatingGoing();
    Sequence CheatingStop();
    // The player's own mover, animation driver and navigation obstacle: off while the task
    // drives the player, back at the hand-over.
    void PlayerOwnDriving(bool on);
    void CheckStoppingDistance(NavMeshAgent& agent);
    void ApplyEndLists();

    bool started_ = false;
    bool handedOver_ = false;
    bool seated_ = false;
};

}  // namespace mf
