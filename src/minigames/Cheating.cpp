/*
 * Drives one exam-cheating task from the player's entry to the hand-over to the next checkpoint.
 * ActionFun takes the player's own movement away and hooks the button; a press walks the player to
 * the target, a release walks it back. The two CheatTarget points report arrivals and success
 * through cheating, endCheating and the seated state, and the seat's entry after a success calls
 * OnNextParticle. started_ and handedOver_ are set and never cleared here, so the task runs once,
 * and the walking and catching steps check Running() between the two.
 */
#include "minigames/Cheating.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <string>

#include "characters/PlayerAnimationC.h"
#include "characters/PlayerMove.h"
#include "core/GameManager.h"
#include "minigames/CheatTarget.h"
#include "minigames/MinigameHelpers.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Colliders.h"
#include "tasks/Checkpoint.h"
#include "tasks/EnableDisable.h"

namespace mf {

namespace {

void SetColliderEnabled(GameObject* object, bool enabled) {
    if (auto* box = object ? object->GetComponent<BoxCollider>() : nullptr) box->SetEnabled(enabled);
}

// Half the narrower ground side of the point's box volume, or 0 without one.
float HalfWidth(GameObject* point) {
    auto* box = point ? point->GetComponent<BoxCollider>() : nullptr;
    if (!box) return 0.0f;
    // The scale can be negative on a mirrored object, hence the absolute values. A box of 2 by 1
    // on the ground at scale 1 gives 0.5 * min(2, 1) = 0.5.
    const glm::vec3 size = box->size * point->transform().lossyScale();
    return 0.5f * std::min(std::abs(size.x), std::abs(size.z));
}

template <class T>
void SetEnabledIf(GameObject& object, bool on) {
    if (T* c = object.GetComponent<T>()) c->SetEnabled(on);
}

}  // namespace

void Cheating::Describe(Schema<Cheating>& s) {
    s.Field("playerObject", &Cheating::playerObject)
        .Field("nextCheckpoint", &Cheating::nextCheckpoint)
        .Field("playerControlsOff", &Cheating::playerControlsOff)
        .Field("middleScene", &Cheating::middleScene)
        .Field("cheat", &Cheating::cheat)
        .Field("playerTarger", &Cheating::playerTarger)
        .Field("cheatTarget", &Cheating::cheatTarget)
        .Field("cheating", &Cheating::cheating)
        .Field("endCheating", &Cheating::endCheating)
        .Field("pressed", &Cheating::pressed)
        .Field("trueSound", &Cheating::trueSound)
        .Field("cheatingPanel", &Cheating::cheatingPanel)
        .Field("cheatingButton", &Cheating::cheatingButton)
        .Field("cheatingText", &Cheating::cheatingText)
        .Field("cheatingStatus", &Cheating::cheatingStatus)
        .Field("cheatFillingText", &Cheating::cheatFillingText)
        .Field("cheatStatement", &Cheating::cheatStatement)
        .Field("EnableSt", &Cheating::EnableSt)
        .Field("DisableSt", &Cheating::DisableSt)
        .Field("EnableEnd", &Cheating::EnableEnd)
        .Field("DisableEnd", &Cheating::DisableEnd)
        .Operation("ActionFun", &Cheating::ActionFun)
        .Operation("OnCheating", &Cheating::OnCheating)
        .Operation("OffCheating", &Cheating::OffCheating)
        .Operation("SitBack", &Cheating::SitBack)
        .Operation("OnNextParticle", &Cheating::OnNextParticle)
        .Operation("AfterFade", &Cheating::AfterFade)
        .Operation("EnableStart", &Cheating::EnableStart)
        .Operation("DisableStart", &Cheating::DisableStart)
        .Operation("EnableLast", &Cheating::EnableLast)
        .Operation("DisableLast", &Cheating::DisableLast);
}

void Cheating::OnTriggerEnter(GameObject& other) {
    if (!other.CompareTag("Player") || started_) return;
    playerObject = other;
    ActionFun();
}

void Cheating::ActionFun() {
    // Checked here as well as in the trigger, because ActionFun is also registered as an operation
    // and can be called without an entry.
    if (started_) return;
    started_ = true;
    SetColliderEnabled(&gameObject(), false);
    switches::HideMarkers(gameObject());
    if (playerControlsOff)
        if (GameManager* manager = GameManager::Instance.Get()) {
            manager->PlayerControlsOff();
            manager->HideMap();
            manager->HideCoins();
        }
    EnableStart();
    DisableStart();
    // Without the cheat flag there is nothing to play: the start lists are applied and the chain
    // moves on at once.
    if (!cheat) {
        OnNextParticle();
        return;
    }
    // The player's mover would work against the navigation agent, so it goes off before the first
    // walk.
    PlayerOwnDriving(false);
    ShowPanel(true);
    ShowButton(true);
    ShowText(true);
    ShowStatus(false);
    ClearStatement();
    if (Button* button = cheatingButton.Get()) {
        // The handle reads empty once the checkpoint is gone, so a later press reaches nobody.
        Ref<Cheating> self(this);
        // The pause blocks a press but not a release. Otherwise letting go during a pause would
        // leave pressed set, and the player would keep cheating without the button.
        button->onPointerDown.AddListener([self] {
            if (Cheating* c = self.Get(); c && !GamePaused()) c->OnCheating();
        });
        button->onPointerUp.AddListener([self] {
            if (Cheating* c = self.Get()) c->OffCheating();
        });
    }
}

void Cheating::PlayerOwnDriving(bool on) {
    GameObject* player = playerObject.Get();
    if (!player) return;
    SetEnabledIf<PlayerMove>(*player, on);
    SetEnabledIf<PlayerAnimationC>(*player, on);
    SetEnabledIf<NavMeshObstacle>(*player, on);
}

Animator* Cheating::PlayerAnimator() const {
    GameObject* player = playerObject.Get();
    if (!player) return nullptr;
    // The player's own animator, or its model's.
    if (auto* own = player->GetComponent<Animator>()) return own;
    return player->GetComponentInChildren<Animator>(true);
}

// Keeps the agent's stopping distance below the half width of the narrower point. With a seat of
// half width 0.5 and a target of 0.3, a distance of 0.4 is cut to 0.15, while 0.1 is left alone.
// After a cut the test passes, so later walks do not log again unless the distance or the volumes
// change.
void Cheating::CheckStoppingDistance(NavMeshAgent& agent) {
    float narrowest = 0.0f;
    for (GameObject* point : {playerTarger.Get(), cheatTarget.Get()}) {
        const float half = HalfWidth(point);
        // A half width of 0 means the point has no usable box, so it must not become the minimum;
        // narrowest at 0 likewise means none found yet.
        if (half > 0.0f) narrowest = narrowest > 0.0f ? std::min(narrowest, half) : half;
    }
    if (narrowest <= 0.0f || agent.stoppingDistance < narrowest) return;
    // Stopping short of a point's volume, the walk would never enter it.
    LogError(DebugName() + ": the player's agent stops " + std::to_string(agent.stoppingDistance) +
             " m short, more than the seat or target volume reaches; it stops at half of that instead");
    agent.stoppingDistance = 0.5f * narrowest;
}

NavMeshAgent* Cheating::Walker() {
    GameObject* player = playerObject.Get();
    if (!player) return nullptr;
    NavMeshAgent* agent = player->GetComponent<NavMeshAgent>();
    // An agent the player already has keeps its own speed; the constants apply to an added one.
    if (!agent) {
        agent = &player->AddComponent<NavMeshAgent>();
        agent->speed = kWalkSpeed;
        agent->stoppingDistance = kStoppingDistance;
    }
    CheckStoppingDistance(*agent);
    // While the agent was off the player may have been moved, for example pinned to the seat, so
    // it is warped to the present position before it gets a destination.
    if (!agent->enabled()) {
        agent->SetEnabled(true);
        agent->Warp(player->transform().position());
    }
    return agent;
}

void Cheating::StopWalker() {
    GameObject* player = playerObject.Get();
    NavMeshAgent* agent = player ? player->GetComponent<NavMeshAgent>() : nullptr;
    if (!agent || !agent->enabled()) return;
    // The path is dropped while the agent is still on, so the old destination does not come back
    // when Walker() enables it again.
    agent->ResetPath();
    agent->SetEnabled(false);
}

void Cheating::WalkTo(GameObject* point) {
    NavMeshAgent* agent = Walker();
    if (!agent || !point) return;
    const glm::vec3 to = point->transform().position();
    agent->SetDestination(to);
    if (glm::distance(transform().position(), to) > agent->stoppingDistance)
        if (Animator* animator = PlayerAnimator()) animator->SetBool("walk", true);
}

CheatTarget* Cheating::TargetPoint() const {
    GameObject* point = cheatTarget.Get();
    return point ? point->GetComponent<CheatTarget>() : nullptr;
}

void Cheating::OnCheating() {
    // A second press while one is held is ignored, as is a call while the button is hidden, for
    // instance on the walk back from the target.
    if (pressed || !Running() || !cheat) return;
    Button* button = cheatingButton.Get();
    if (button && !button->gameObject().activeInHierarchy()) return;
    pressed = true;
    seated_ = false;
    ShowText(false);
    // The seat's trigger pins the player each time it reports a stay, so its collider has to go
    // off before the walk can leave the seat.
    SetColliderEnabled(playerTarger.Get(), false);
    if (Animator* animator = PlayerAnimator()) animator->SetBool("stand", true);
    StartSequence(CheatingGoing());
}

Sequence Cheating::CheatingGoing() {
    // The walk starts a frame later, after the press has set its flags, switched the seat's
    // collider off and set "stand".
    co_await NextFrame();
    WalkTo(cheatTarget.Get());
}

void Cheating::OffCheating() {
    // A release after a catch has nothing left to let go of.
    if (!pressed || !Running()) return;
    pressed = false;
    ShowText(true);
    // The seat must be able to notice the arrival: its entry stops the agent, pins the player and
    // brings the button back.
    SetColliderEnabled(playerTarger.Get(), true);
    StartSequence(CheatingStop());
}

Sequence Cheating::CheatingStop() {
    co_await NextFrame();
    WalkTo(playerTarger.Get());
}

void Cheating::SitBack() {
    // The success step calls this after a pause of 1 s, by which time the task may already have
    // been handed over.
    if (!Running()) return;
    // After a success the button may still be held, with the seat's collider off since the press;
    // without this the return would go unnoticed and the task would not end.
    SetColliderEnabled(playerTarger.Get(), true);
    if (Animator* animator = PlayerAnimator()) animator->SetBool("idle", false);
    WalkTo(playerTarger.Get());
}

void Cheating::OnNextParticle() {
    // From here Running() is false, so the points and the watchers ignore the player, and a second
    // call does nothing.
    if (handedOver_) return;
    handedOver_ = true;
    // The agent goes off before the player's own mover and obstacle come back, so the two do not
    // drive the body together.
    StopWalker();
    PlayerOwnDriving(true);
    ShowPanel(false);
    ShowButton(false);
    ShowText(false);
    ShowStatus(false);
    // The fade needs a next checkpoint; without one, middleScene has no effect and the end comes
    // at once. With it, the switch waits 1.25 s and this object has to stay alive until AfterFade.
    if (nextCheckpoint && middleScene) {
        if (GameManager* manager = GameManager::Instance.Get()) manager->ImageFade();
        Invoke(&Cheating::AfterFade, kFadeSeconds);
        return;
    }
    if (GameObject* next = nextCheckpoint.Get())
        next->SetActive(true);
    else
        CallStayinParking(DebugName());
    ApplyEndLists();
}

void Cheating::AfterFade() {
    // Read again because the next checkpoint may have gone during the fade; the end lists are
    // applied either way.
    if (GameObject* next = nextCheckpoint.Get()) next->SetActive(true);
    ApplyEndLists();
}

void Cheating::ApplyEndLists() {
    EnableLast();
    DisableLast();
    // Comes last, after both lists have been read from this component.
    Destroy(gameObject());
}

// The start and the end both run the enable list before the disable list, so an object named in
// both ends up off.
void Cheating::EnableStart() { switches::SetAllActive(EnableSt, true); }
void Cheating::DisableStart() { switches::SetAllActive(DisableSt, false); }
void Cheating::EnableLast() { switches::SetAllActive(EnableEnd, true); }
void Cheating::DisableLast() { switches::SetAllActive(DisableEnd, false); }

void Cheating::ShowPanel(bool shown) {
    if (Image* panel = cheatingPanel.Get()) panel->gameObject().SetActive(shown);
}
void Cheating::ShowButton(bool shown) {
    if (Button* button = cheatingButton.Get()) button->gameObject().SetActive(shown);
}
void Cheating::ShowText(bool shown) { SetActiveIf(cheatingText.Get(), shown); }
void Cheating::ShowStatus(bool shown) {
    if (Image* status = cheatingStatus.Get()) status->gameObject().SetActive(shown);
}
// Empties the label but leaves its object on, so the next typing can append to it at once.
void Cheating::ClearStatement() {
    if (Text* label = cheatFillingText.Get()) label->text.clear();
}

}  // namespace mf
