/*
 * Plays one stage of the experiment scene as a checkpoint: set up the view, run the reaction, or
 * return to normal play. The trigger leads to ActionFun, directly or through the action button,
 * and ActionFun starts one sequence according to the flags. Each sequence ends in
 * OnNextCheckpoint, which passes the chain on. The stages use the animator flags "repeat" and "go"
 * on the props, so what one stage sets on a shared prop the next one finds.
 */
#include "minigames/Experiment.h"

#include "core/GameManager.h"
#include "minigames/Cast.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/Colliders.h"
#include "tasks/EnableDisable.h"

namespace mf {

void Experiment::Describe(Schema<Experiment>& s) {
    s.Base<Checkpoint>()
        .Field("fadeOff", &Experiment::fadeOff)
        .Field("experimentOn", &Experiment::experimentOn)
        .Field("experimentOff", &Experiment::experimentOff)
        .Field("experiment", &Experiment::experiment)
        .Field("experimentCamera", &Experiment::experimentCamera)
        .Field("experimentObject", &Experiment::experimentObject)
        .Field("experimentParticle", &Experiment::experimentParticle)
        .Field("baker", &Experiment::baker)
        .Field("reactionParticle", &Experiment::reactionParticle)
        .Field("success", &Experiment::success)
        .Field("failure", &Experiment::failure)
        .Field("trueSound", &Experiment::trueSound)
        .Field("falseSound", &Experiment::falseSound)
        .Field("actionButton", &Experiment::actionButton)
        .Field("actionImage", &Experiment::actionImage)
        .Field("winAnimation", &Experiment::winAnimation)
        .Field("actionAnimation", &Experiment::actionAnimation)
        .Field("reactionAnimation", &Experiment::reactionAnimation)
        .Check(&Experiment::Checked);
}

std::string Experiment::Checked() const {
    // An empty string means the settings are accepted; one flag is enough, and several are
    // allowed, with ActionFun deciding which counts.
    if (experimentOn || experimentOff || experiment) return "";
    return "needs one of \"experimentOn\", \"experiment\" or \"experimentOff\" set";
}

void Experiment::Start() {
    if (!fadeOff) return;
    GameManager* manager = GameManager::Instance.Get();
    if (!manager) return;
    manager->ImageFade();
    // No trigger has delivered the player yet at this point, so it is taken from the manager for
    // PlacePlayer to work on.
    playerObject = manager->Player;
    Invoke(&Checkpoint::PlacePlayer, kFadeFix);
}

void Experiment::OnTriggerEnter(GameObject& other) {
    if (Acted() || !TakePlayer(other)) return;
    if (actionButton)
        OfferActionButton(actionButton, actionImage);
    else
        ActionFun();
}

void Experiment::ActionFun() {
    // The action can come from the trigger or from the button; when BeginAction refuses, nothing
    // below may run.
    if (!BeginAction()) return;
    switches::HideMarkers(gameObject());
    if (auto* box = gameObject().GetComponent<BoxCollider>()) box->SetEnabled(false);
    if (positionSeter) PlacePlayer();
    if (actionButton) ClearActionButton(actionButton);
    // The order is the priority: with experimentOn and experiment both set, the set-up runs and
    // the reaction does not.
    if (experimentOn) {
        StartSequence(OnExperiment());
    } else if (experimentOff) {
        StartSequence(OffExperiment());
    } else if (experiment) {
        PlayOnPlayer(actionAnimation);
        StartSequence(ExperimentProcess());
    } else {
        // The loader refuses such a checkpoint; one made at run time must not stop the chain.
        LogWarning(DebugName() + ": no experiment step is set; handing over");
        OnNextCheckpoint();
    }
}

Sequence Experiment::OnExperiment() {
    if (GameManager* manager = GameManager::Instance.Get()) {
        manager->HideMap();
        // The main camera goes off before the experiment's camera comes on. OffExperiment reverses
        // this at the end of the scene.
        cast::SetActive(manager->mainCamera.Get(), false);
    }
    cast::SetActive(experimentCamera.Get(), true);
    // "repeat" is left on at the hand-over; ExperimentProcess clears it when its stage refers to
    // the same object.
    cast::SetBool(experimentObject.Get(), "repeat", true);
    co_await Wait(kSetUpSeconds);
    OnNextCheckpoint();
}

Sequence Experiment::ExperimentProcess() {
    // Each wait takes the next entry, so kProcessSteps needs at least eight, in the order of the
    // waits. A wait added or removed here needs the same change in the table, or the later steps
    // get the wrong times.
    const float* step = kProcessSteps;
    co_await Wait(*step++);
    cast::SetBool(experimentObject.Get(), "repeat", false);
    co_await Wait(*step++);
    cast::SetBool(experimentObject.Get(), "go", true);
    co_await Wait(*step++);
    cast::SetActive(experimentParticle.Get(), true);
    co_await Wait(*step++);
    // The particle object is on for the fourth wait alone, and "go" on the experiment object
    // covers the third and fourth. The baker starts after the fifth.
    cast::SetActive(experimentParticle.Get(), false);
    cast::SetBool(experimentObject.Get(), "go", false);
    co_await Wait(*step++);
    cast::SetBool(baker.Get(), "go", true);
    co_await Wait(*step++);
    cast::SetBool(baker.Get(), "go", false);
    cast::SetActive(reactionParticle.Get(), true);
    co_await Wait(*step++);
    PlayOnPlayer(reactionAnimation);
    // success wins when both flags are set; with neither, the reaction plays without a sound. Both
    // outcomes move the chain on.
    if (success)
        cast::PlayOnce(trueSound);
    else if (failure)
        cast::PlayOnce(falseSound);
    co_await Wait(*step++);
    OnNextCheckpoint();
}

Sequence Experiment::OffExperiment() {
    PlayOnPlayer(winAnimation);
    cast::SetActive(experimentCamera.Get(), false);
    // The play goes on after the experiment: the player gets the view and the map back.
    if (nextCheckpoint)
        if (GameManager* manager = GameManager::Instance.Get()) {
            // Both cameras are switched in the same step, so the view passes straight from the
            // experiment to the main camera.
            cast::SetActive(manager->mainCamera.Get(), true);
            manager->ShowMap();
        }
    co_await Wait(0);
    OnNextCheckpoint();
}

void Experiment::OnNextCheckpoint() {
    // A call that arrives after the object has been marked for destruction must not hand over a
    // second time.
    if (gameObject().IsDestroyRequested()) return;
    // A level's last checkpoint stays in the scene, like every chain's last, its trigger off.
    if (!nextCheckpoint) {
        CallStayinParking(DebugName());
        return;
    }
    FinishHandOver();
}

void Experiment::PlayOnPlayer(const std::string& state) {
    GameObject* player = playerObject.Get();
    // The player's model, its first child, carries the animator.
    if (!player || player->ChildCount() == 0) return;
    cast::Play(&player->Child(0), state);
}

}  // namespace mf
