/*
 * Filters the characters that enter a trigger and runs one of three modes on them. OnTriggerEnter
 * stores the accepted character in bot and CheckPointTask picks the mode, with reach taking
 * precedence over teacher. The two timed modes run as sequences that copy bot first, because later
 * entries may overwrite it. All modes switch their object lists through delayed calls to on and
 * off.
 */
#include "characters/Teacher.h"

#include "characters/AI_Bot.h"
#include "characters/AI_Bot_Manual.h"
#include "characters/Patrol.h"
#include "characters/Walkers.h"
#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/render/RenderComponents.h"
#include "tasks/EnableDisable.h"

namespace mf {

void Teacher::Describe(Schema<Teacher>& s) {
    s.Field("bot", &Teacher::bot)
        .Field("actionAnimation", &Teacher::actionAnimation)
        .Field("fixPosition", &Teacher::fixPosition)
        .Field("enableObject", &Teacher::enableObject)
        .Field("onObjects", &Teacher::onObjects)
        .Field("onTime", &Teacher::onTime)
        .Field("disableObject", &Teacher::disableObject)
        .Field("offObjects", &Teacher::offObjects)
        .Field("offTime", &Teacher::offTime)
        .Field("reach", &Teacher::reach)
        .Field("sittingPlayer", &Teacher::sittingPlayer)
        .Field("sittingPlayerAnimation", &Teacher::sittingPlayerAnimation)
        .Field("sittingPlayerAnimationWait", &Teacher::sittingPlayerAnimationWait)
        .Field("teacher", &Teacher::teacher)
        .Field("position", &Teacher::position)
        .Field("teacherCount", &Teacher::teacherCount)
        .Field("alert", &Teacher::alert)
        .Field("radar", &Teacher::radar)
        .Operation("CheckPointTask", &Teacher::CheckPointTask)
        .Operation("on", &Teacher::on)
        .Operation("off", &Teacher::off);
}

bool Teacher::ActsOn(GameObject& other) const {
    if (!other.CompareTag("AI_Bot") && !other.CompareTag("AI_Bot_Player") && !other.CompareTag("Player"))
        return false;
    // Each mode acts only for the character meant for it: anyone else (the player above all)
    // walks across the point and changes nothing.
    if (reach) return !reached_ && other.GetComponent<AI_Bot_Manual>() != nullptr;
    // Patrol is looked up whether or not it is enabled here; its presence alone marks the
    // character as one whose passes count.
    if (teacher) return other.GetComponent<Patrol>() != nullptr;
    return other.GetComponent<NavMeshAgent>() != nullptr;
}

void Teacher::OnTriggerEnter(GameObject& other) {
    if (gameObject().IsDestroyRequested() || !ActsOn(other)) return;
    bot = other;
    CheckPointTask();
}

// Also registered as an operation, so it repeats the checks for a character and for reached_
// instead of relying on OnTriggerEnter.
void Teacher::CheckPointTask() {
    GameObject* character = bot.Get();
    if (!character) return;
    if (reach) {
        if (reached_) return;
        // Set before the sequence starts, so a second arrival during the fade is turned away by
        // ActsOn.
        reached_ = true;
        StartSequence(OnReach());
        return;
    }
    if (teacher) {
        // n is the number of passes before this one. Starting from 0, the fourth pass has n = 3
        // and shows the alert; the sixth has n = 5, resets the count and stops the teacher, so the
        // next pass counts as the first again.
        const int n = teacherCount;
        teacherCount = n + 1;
        if (n == kStopPass) {
            teacherCount = 0;
            SetPosition();
            StartSequence(OnTeacher());
        } else if (n == kWarningPass) {
            if (GameObject* a = alert.Get()) a->SetActive(true);
        }
        return;
    }
    // Placed before StopCharacter, because SetPosition warps the agent only while it is still on.
    if (fixPosition) SetPosition();
    StopCharacter(*character);
    // With no animation named this is a bare stop, and the object lists are not scheduled either.
    if (!actionAnimation.empty()) {
        walkers::PlayState(walkers::AnimatorOf(character), actionAnimation);
        Invoke(&Teacher::on, onTime);
        Invoke(&Teacher::off, offTime);
    }
}

// OnTeacher later turns walk, agent and patrol back on; after a plain stop nothing in this class
// does.
void Teacher::StopCharacter(GameObject& character) {
    walkers::SetBool(walkers::AnimatorOf(&character), "walk", false);
    walkers::SetAgentOn(&character, false);
    if (auto* patrol = character.GetComponent<Patrol>()) patrol->SetEnabled(false);
    // A walker's route would set "walk" again the next frame.
    if (auto* route = character.GetComponent<AI_Bot>()) route->SetEnabled(false);
}

void Teacher::on() {
    // The flag is tested when the call comes due, so callers can schedule on and off without
    // checking it.
    if (enableObject) switches::SetAllActive(onObjects, true);
}

void Teacher::off() {
    if (disableObject) switches::SetAllActive(offObjects, false);
}

void Teacher::SetPosition() {
    GameObject* character = bot.Get();
    GameObject* pose = position.Get();
    if (!character || !pose) return;
    // Warp moves the agent's own position too; setting the transform alone could leave the two
    // apart while the agent is on.
    if (NavMeshAgent* agent = walkers::AgentOf(character); agent && agent->isActiveAndEnabled())
        agent->Warp(pose->transform().position());
    character->transform().SetPosition(pose->transform().position());
    character->transform().SetRotation(pose->transform().rotation());
}

Sequence Teacher::OnTeacher() {
    // The teacher of this pass, whoever walks in during the look-around.
    const Ref<GameObject> watched = bot;
    if (GameObject* a = alert.Get()) a->SetActive(false);
    if (GameObject* t = watched.Get()) {
        StopCharacter(*t);
        walkers::PlayState(walkers::AnimatorOf(t), actionAnimation);
    }
    // The radar shows from second 1 to second 12 of the sequence. With the default onTime and
    // offTime of 1, the lists switch at about second 13, when the teacher is already walking
    // again.
    co_await Wait(kLookSeconds);
    if (GameObject* r = radar.Get()) r->SetActive(true);
    co_await Wait(kRadarSeconds);
    if (GameObject* r = radar.Get()) r->SetActive(false);
    // The point's lists follow the end of the scan (a student who hid may get up again).
    Invoke(&Teacher::on, onTime);
    Invoke(&Teacher::off, offTime);
    if (GameObject* t = watched.Get()) {
        // The held state has to be released before walking resumes. ReleaseState may clear "walk"
        // as well if that bool leads into a state, so "walk" is set after it.
        walkers::ReleaseState(walkers::AnimatorOf(t));
        walkers::SetBool(walkers::AnimatorOf(t), "walk", true);
        walkers::SetAgentOn(t, true);
        if (auto* patrol = t->GetComponent<Patrol>()) patrol->SetEnabled(true);
    }
}

// Waits for the fade before swapping the characters, so the change happens under it. Each
// reference is checked separately, and a missing one skips only its own step.
Sequence Teacher::OnReach() {
    const Ref<GameObject> arriving = bot;
    if (GameManager* manager = GameManager::Instance.Get()) manager->ImageFade();
    co_await Wait(kFadeSeconds);
    if (GameObject* character = arriving.Get()) {
        if (auto* manual = character->GetComponent<AI_Bot_Manual>())
            if (Image* button = manual->actionButton.Get()) button->gameObject().SetActive(false);
        character->SetActive(false);
    }
    if (GameManager* manager = GameManager::Instance.Get())
        if (Camera* camera = manager->mainCamera.Get()) camera->gameObject().SetActive(false);
    if (GameObject* seated = sittingPlayer.Get()) seated->SetActive(true);
    // These timers run alongside the wait below. With both times at 1 and a wait of 0, the seated
    // animation starts first and the object stays for about another second.
    Invoke(&Teacher::on, onTime);
    Invoke(&Teacher::off, offTime);
    co_await Wait(sittingPlayerAnimationWait);
    walkers::PlayState(walkers::AnimatorOf(sittingPlayer.Get()), sittingPlayerAnimation);
    // The point goes once its object lists have switched, not before.
    while (IsInvoking(&Teacher::on) || IsInvoking(&Teacher::off)) co_await NextFrame();
    Destroy(gameObject());
}

}  // namespace mf
