#include "characters/AI_Bot_Manual.h"

#include "characters/Walkers.h"
#include "platform/Log.h"
#include "platform/animation/Animator.h"
#include "platform/navigation/NavMeshAgent.h"

namespace mf {

void AI_Bot_Manual::Describe(Schema<AI_Bot_Manual>& s) {
    s.Field("actionButton", &AI_Bot_Manual::actionButton)
        .Field("actionButtonText", &AI_Bot_Manual::actionButtonText)
        .Field("destination", &AI_Bot_Manual::destination)
        .Operation("OnPointerDownDelegate", &AI_Bot_Manual::OnPointerDownDelegate)
        .Operation("OnPointerUpDelegate", &AI_Bot_Manual::OnPointerUpDelegate);
}

void AI_Bot_Manual::Start() {
    bot = gameObject();
    agent = walkers::AgentOf(&gameObject());
    animator = walkers::AnimatorOf(&gameObject());
    if (!agent) LogWarning(DebugName() + ": no NavMeshAgent to walk with");
    if (Image* button = actionButton.Get()) button->gameObject().SetActive(true);
}

bool AI_Bot_Manual::Walking() const {
    const NavMeshAgent* a = agent.Get();
    const GameObject* goal = destination.Get();
    return a && goal && !walkers::Arrived(*a, goal->transform().position());
}

void AI_Bot_Manual::OnPointerDownDelegate() {
    held_ = true;
    if (GameObject* hint = actionButtonText.Get()) hint->SetActive(false);
    NavMeshAgent* a = agent.Get();
    GameObject* goal = destination.Get();
    if (a && a->isActiveAndEnabled() && goal) {
        a->isStopped = false;
        a->SetDestination(goal->transform().position());
    }
    walkers::SetBool(animator.Get(), "walk", Walking());
}

void AI_Bot_Manual::OnPointerUpDelegate() {
    held_ = false;
    if (GameObject* hint = actionButtonText.Get()) hint->SetActive(true);
    if (NavMeshAgent* a = agent.Get()) a->isStopped = true;
    walkers::SetBool(animator.Get(), "walk", false);
}

void AI_Bot_Manual::Update() {
    if (!held_) return;
    // A finger held on the button while the button goes away (a pause box, the interface off)
    // never lifts over it: the character stops with the button.
    const Image* button = actionButton.Get();
    if (!button || !button->gameObject().activeInHierarchy()) {
        OnPointerUpDelegate();
        return;
    }
    // Held on past the destination, the character stands rather than walking on the spot.
    if (!Walking()) walkers::SetBool(animator.Get(), "walk", false);
}

}  // namespace mf
