/*
 * Redirects an existing Patrol to this object and later pins the critter here. Start rewrites the
 * route and leaves the steering to Patrol; when a tagged character enters the trigger, OnStay
 * takes control back and sets the final pose.
 */
#include "characters/Mouse.h"

#include "characters/Patrol.h"
#include "characters/Walkers.h"
#include "platform/Log.h"

namespace mf {

void Mouse::Describe(Schema<Mouse>& s) { s.Field("mouse", &Mouse::mouse); }

void Mouse::Start() {
    GameObject* critter = mouse.Get();
    Patrol* patrol = critter ? critter->GetComponent<Patrol>() : nullptr;
    if (!patrol) {
        LogWarning(DebugName() + ": no critter with a Patrol to send here");
        return;
    }
    // The patrol goes to the spot and stays there: its first two points are the spot.
    if (patrol->points.size() < 2) patrol->points.resize(2);
    patrol->points[0] = gameObject();
    patrol->points[1] = gameObject();
    patrol->SetEnabled(true);
    walkers::SetAgentOn(critter, true);
    walkers::SetBool(walkers::AnimatorOf(critter), "walk", true);
}

void Mouse::OnTriggerEnter(GameObject& other) {
    if (other.CompareTag("AI_Bot") || other.CompareTag("AI_Bot_Player") || other.CompareTag("Player"))
        OnStay();
}

void Mouse::OnStay() {
    GameObject* critter = mouse.Get();
    if (!critter) return;
    // Patrol and agent go off before the pose is set, so neither steers the critter away from it
    // afterwards. A repeated entry just applies the same state again.
    if (Patrol* patrol = critter->GetComponent<Patrol>()) patrol->SetEnabled(false);
    walkers::SetAgentOn(critter, false);
    critter->transform().SetPosition(transform().position());
    critter->transform().SetRotation(transform().rotation());
    walkers::SetBool(walkers::AnimatorOf(critter), "walk", false);
}

}  // namespace mf
