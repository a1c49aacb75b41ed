/*
 * Stages one action at a point on a route. The trigger takes hold of the first tagged character,
 * switches off its route and agent, and then follows one of three courses: a named animation, the
 * glass routine, or just advancing the route. Delayed calls and sequences carry the action over
 * later frames, fetching objects through their Refs as they go. Two roles are kept apart
 * throughout: bot is the character that walked in and acts, while walkerObject is the one whose
 * controller is swapped and whose route is preferred for advancing.
 */
#include "characters/AI_Bot_Checkpoint.h"

#include "audio/SoundManager.h"
#include "characters/AI_Bot.h"
#include "characters/Walkers.h"
#include "platform/Engine.h"
#include "platform/Interpolation.h"
#include "platform/Log.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderComponents.h"
#include "scenes/myPath.h"
#include "tasks/EnableDisable.h"
#include "tasks/HoldPoint.h"

namespace mf {

void AI_Bot_Checkpoint::Describe(Schema<AI_Bot_Checkpoint>& s) {
    using P = AI_Bot_Checkpoint;
    s.Field("nextCheckpoint", &P::nextCheckpoint)
        .Field("actionAnimation", &P::actionAnimation)
        .Field("bot", &P::bot)
        .Field("collide", &P::collide)
        .Field("rb", &P::rb)
        .Field("a", &P::a)
        .Field("b", &P::b)
        .Field("c", &P::c)
        .Field("stop", &P::stop)
        .Field("eat", &P::eat)
        .Field("run", &P::run)
        .Field("runTarget", &P::runTarget)
        .Field("middleSceneCamera", &P::middleSceneCamera)
        .Field("fall", &P::fall)
        .Field("fallSound", &P::fallSound)
        .Field("walker", &P::walker)
        .Field("walkerObject", &P::walkerObject)
        .Field("walking", &P::walking)
        .Field("stand", &P::stand)
        .Field("running", &P::running)
        .Field("standUp", &P::standUp)
        .Field("enableObject", &P::enableObject)
        .Field("onObjects", &P::onObjects)
        .Field("onTime", &P::onTime)
        .Field("disableObject", &P::disableObject)
        .Field("offObjects", &P::offObjects)
        .Field("offTime", &P::offTime)
        .Field("glassPick", &P::glassPick)
        .Field("animWait", &P::animWait)
        .Field("glass", &P::glass)
        .Field("glassPositionPick", &P::glassPositionPick)
        .Field("itemWait", &P::itemWait)
        .Field("water", &P::water)
        .Field("book", &P::book)
        .Field("bookObject", &P::bookObject)
        .Field("bookPositionPick", &P::bookPositionPick)
        .Field("bookWait", &P::bookWait)
        .Field("bookAnimation", &P::bookAnimation)
        .Field("bookSound", &P::bookSound)
        .Operation("CheckPointTask", &P::CheckPointTask)
        .Operation("wait_for_animation", &P::wait_for_animation)
        .Operation("next_waypoint", &P::next_waypoint)
        .Operation("on", &P::on)
        .Operation("off", &P::off)
        .Operation("OnAnimation", &P::OnAnimation);
}

void AI_Bot_Checkpoint::Start() {
    if (!walker) return;
    GameObject* w = walkerObject.Get();
    if (!w) {
        LogWarning(DebugName() + ": the walker option is on but no walkerObject is set");
        return;
    }
    // The controller is swapped before the flag is set, so "walk" lands on the controller that is
    // to play it. The route is enabled last, once the walker is dressed for it.
    GiveWalkerController(walking);
    walkers::SetBool(WalkerAnimator(), "walk", true);
    if (auto* route = w->GetComponent<AI_Bot>()) route->SetEnabled(true);
}

void AI_Bot_Checkpoint::OnTriggerEnter(GameObject& other) {
    const bool walkerBot = other.CompareTag("AI_Bot");
    // Both tags start the action, but the "walk" flag is cleared at the end only for "AI_Bot".
    // Once acted_ is set, later entries are ignored.
    if (acted_ || (!walkerBot && !other.CompareTag("AI_Bot_Player"))) return;
    acted_ = true;
    // Must come before the calls below: AIBotOff, AgentOff, BotAnimator and Push all find the
    // character through bot.
    bot = other;
    // With its route still enabled, the character's own Update could keep setting destinations and
    // walk flags against the action.
    AIBotOff();
    AgentOff();
    CheckPointTask();
    if (auto* volume = gameObject().GetComponent<BoxCollider>()) volume->SetEnabled(false);
    // The agent no longer moves the character, so the motion in the animation itself may do so.
    // RunOff turns this off again when the agent takes over.
    if (Animator* anim = BotAnimator()) anim->applyRootMotion = true;
    if (collide) Push();
    if (walkerBot && stop) walkers::SetBool(BotAnimator(), "walk", false);
}

void AI_Bot_Checkpoint::Push() {
    GameObject* character = bot.Get();
    // Whatever rb held before is replaced by the body of the character that walked in; without a
    // Rigidbody there is no push.
    rb = character ? character->GetComponent<Rigidbody>() : nullptr;
    Rigidbody* body = rb.Get();
    if (!body) return;
    // A character's body is kinematic while its agent walks it; loose, the push moves it.
    body->isKinematic = false;
    body->AddImpulse({a, b, b});
}

void AI_Bot_Checkpoint::CheckPointTask() {
    // A named animation wins over glassPick when both are set. The object switches are scheduled
    // only on this course, each on its own timer counted from now, and on() and off() check their
    // options when they fire.
    if (!actionAnimation.empty()) {
        wait_for_animation();
        Invoke(&AI_Bot_Checkpoint::on, onTime);
        Invoke(&AI_Bot_Checkpoint::off, offTime);
    } else if (glassPick) {
        StartSequence(OnGlassPick());
    } else {
        next_waypoint();
    }
}

// Starts the action and returns at once; nothing here waits for the animation to end. The route
// advances kAdvanceDelay later even if a routine is still going: with an itemWait of 2, eating
// starts after about 3 seconds, but the route moves on after 1.
void AI_Bot_Checkpoint::wait_for_animation() {
    if (walker) {
        walkers::SetBool(WalkerAnimator(), "walk", false);
        GiveWalkerController(stand);
        walkers::PlayState(BotAnimator(), actionAnimation);
        // At most one follow-up runs: standing up comes before eating, and eating before the book.
        // Without the walker option none of them starts.
        if (!standUp.empty())
            Invoke(&AI_Bot_Checkpoint::OnAnimation, kStandUpDelay);
        else if (eat)
            StartSequence(OnEat());
        else if (book)
            StartSequence(OnBook());
    } else {
        walkers::PlayState(BotAnimator(), actionAnimation);
        if (fall && fallSound)
            if (SoundManager* sounds = SoundManager::Instance()) sounds->PlayOneShot(fallSound, 1.0f);
    }
    Invoke(&AI_Bot_Checkpoint::next_waypoint, kAdvanceDelay);
}

AI_Bot* AI_Bot_Checkpoint::RouteWalker() const {
    if (GameObject* w = walkerObject.Get())
        if (auto* own = w->GetComponent<AI_Bot>()) return own;
    return AI_Bot::Instance.Get();
}

void AI_Bot_Checkpoint::next_waypoint() {
    if (AI_Bot* route = RouteWalker()) route->AdvanceWaypoint();
}

void AI_Bot_Checkpoint::on() {
    if (enableObject) switches::SetAllActive(onObjects, true);
}

void AI_Bot_Checkpoint::off() {
    if (disableObject) switches::SetAllActive(offObjects, false);
}

void AI_Bot_Checkpoint::OnAnimation() { walkers::PlayState(BotAnimator(), standUp); }

void AI_Bot_Checkpoint::AIBotOff() {
    if (GameObject* character = bot.Get())
        if (auto* route = character->GetComponent<AI_Bot>()) route->SetEnabled(false);
}

void AI_Bot_Checkpoint::AgentOff() { walkers::SetAgentOn(bot.Get(), false); }

Animator* AI_Bot_Checkpoint::BotAnimator() const { return walkers::AnimatorOf(bot.Get()); }
Animator* AI_Bot_Checkpoint::WalkerAnimator() const { return walkers::AnimatorOf(walkerObject.Get()); }

void AI_Bot_Checkpoint::GiveWalkerController(const std::string& controller) const {
    // An empty controller in the level data keeps the one the walker has.
    if (controller.empty()) return;
    if (Animator* anim = WalkerAnimator()) anim->SetController(controller);
}

Sequence AI_Bot_Checkpoint::Carry(Ref<GameObject> item, Ref<GameObject> hand, float seconds) {
    if (GameObject* i = item.Get())
        if (GameObject* h = hand.Get()) i->transform().SetParent(&h->transform(), true);
    // With a carrying time of zero the loop is skipped, and the item is parented to the hand
    // without being eased into it.
    while (elapsedTime < seconds) {
        GameObject* i = item.Get();
        GameObject* h = hand.Get();
        // Both are fetched anew each frame, so an item or hand destroyed on the way ends the
        // carrying, and the calling routine goes on with its next step.
        if (!i || !h) co_return;
        const float dt = Time::deltaTime();
        Transform& moving = i->transform();
        // The goal is worked out every frame because the animated hand keeps moving.
        const ItemPose goal = PoseAt(*i, *h);
        // Each frame closes a share of what is left, not of the whole: at dt 0.025 that is 0.025 /
        // 0.75, or 1/30. The item therefore draws close quickly and then ever more slowly.
        moving.SetPosition(Slerp(moving.position(), goal.position, dt / kEaseSeconds));
        moving.SetRotation(Slerp(moving.rotation(), goal.rotation, dt / kEaseSeconds));
        elapsedTime += dt;
        co_await EndOfFrame();
    }
}

void AI_Bot_Checkpoint::SetWater(bool on) {
    // Switches the whole object holding the particles, not just their emission.
    if (ParticleSystem* spray = water.Get()) spray->gameObject().SetActive(on);
}

// With itemWait 2 and animWait 1, the item moves from about 1 to 3 seconds, "spat" is set at 4,
// and the water runs from 4.1 to 4.7.
Sequence AI_Bot_Checkpoint::OnGlassPick() {
    walkers::SetBool(BotAnimator(), "walk", false);
    walkers::SetBool(BotAnimator(), "grab", true);
    co_await Wait(kReachDelay);
    co_await Carry(glass, glassPositionPick, itemWait);
    walkers::SetBool(BotAnimator(), "grab", false);
    co_await Wait(animWait);
    walkers::SetBool(BotAnimator(), "spat", true);
    co_await Wait(kSprayDelay);
    SetWater(true);
    co_await Wait(kSpraySeconds);
    SetWater(false);
    walkers::SetBool(BotAnimator(), "spat", false);
}

// With itemWait 2 and animWait 3, eating lasts from about 3 to 6 seconds, pain begins at 6.5, the
// run at 7.5 and the water at 9. The water comes on whether or not run is set.
Sequence AI_Bot_Checkpoint::OnEat() {
    co_await Wait(kReachDelay);
    co_await Carry(glass, glassPositionPick, itemWait);
    walkers::SetBool(BotAnimator(), "eat", true);
    co_await Wait(animWait);
    walkers::SetBool(BotAnimator(), "eat", false);
    co_await Wait(kPainPause);
    walkers::SetBool(BotAnimator(), "pain", true);
    co_await Wait(kPainSeconds);
    walkers::SetBool(BotAnimator(), "pain", true);
    if (run) RunOff();
    co_await Wait(kWaterAfterRun);
    SetWater(true);
}

void AI_Bot_Checkpoint::RunOff() {
    GameObject* w = walkerObject.Get();
    AI_Bot* route = w ? w->GetComponent<AI_Bot>() : nullptr;
    GiveWalkerController(running);
    // Entry 0 and wp_no change together, before the route is enabled below, so its next Update
    // already heads for runTarget. Without a runTarget the route keeps its current entry.
    if (route && runTarget) {
        // The run goes to the route's first entry, whatever the route held there.
        if (route->waypoints.empty()) route->waypoints.resize(1);
        route->waypoints[0] = runTarget;
        route->wp_no = 0;
    }
    if (GameObject* character = bot.Get()) {
        walkers::SetAgentOn(character, true);
        // Walked by its agent again, a pushed character's body goes back to being carried.
        if (auto* body = character->GetComponent<Rigidbody>()) body->isKinematic = true;
    }
    if (Animator* anim = BotAnimator()) anim->applyRootMotion = false;
    // The scene's camera lets go of the one who ate, so the runner can leave the shot.
    if (Camera* camera = middleSceneCamera.Get())
        if (auto* path = camera->gameObject().GetComponent<myPath>()) path->lookAtTarget = false;
    if (route) {
        // Set before the route is enabled, because AI_Bot's Update picks its animation flags by
        // run; otherwise it would set "walk" or handle runend instead.
        route->run = true;
        walkers::SetBool(WalkerAnimator(), "run", true);
        route->SetEnabled(true);
    } else {
        LogWarning(DebugName() + ": no walker with an AI_Bot to run off");
    }
}

Sequence AI_Bot_Checkpoint::OnBook() {
    co_await Wait(kReachDelay);
    co_await Carry(bookObject, bookPositionPick, bookWait);
    // Takes over from the state started in wait_for_animation, once reaching and carrying are
    // done, about 1 second plus bookWait later.
    walkers::PlayState(BotAnimator(), bookAnimation);
    if (bookSound)
        if (SoundManager* sounds = SoundManager::Instance()) sounds->PlayOneShot(bookSound, 1.0f);
}

}  // namespace mf
