/*
 * Lays a trail of prints towards a goal. A tracer object is put at the player and moved by its own
 * NavMeshMove, while a copy of the print is stamped at its position at fixed intervals. Start
 * checks the parts, StartPrinting releases the tracer, and InstantiateFootPrint stamps until
 * TrailDone, then destroys the tracer.
 */
#include "characters/FootPrint_Instan.h"

#include <glm/geometric.hpp>

#include "characters/NavMeshMove.h"
#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/PhysicsWorld.h"

namespace mf {

void FootPrint_Instan::Describe(Schema<FootPrint_Instan>& s) {
    s.Field("NavObj", &FootPrint_Instan::NavObj)
        .Field("FootPrint", &FootPrint_Instan::FootPrint)
        .Field("heightAdjustment", &FootPrint_Instan::heightAdjustment);
}

void FootPrint_Instan::Start() {
    GameObject* tracer = NavObj.Get();
    if (tracer) {
        agent = tracer->GetComponent<NavMeshMove>();
        MeshAgent = tracer->GetComponent<NavMeshAgent>();
    }
    if (!agent || !MeshAgent || !FootPrint) {
        LogWarning(DebugName() + ": needs a tracer with NavMeshMove and NavMeshAgent, and a FootPrint");
        return;
    }
    StartSequence(StartPrinting());
}

Sequence FootPrint_Instan::StartPrinting() {
    co_await Wait(kStartDelay);
    GameObject* tracer = NavObj.Get();
    if (!tracer) co_return;
    GameManager* manager = GameManager::Instance.Get();
    GameObject* player = manager ? manager->Player.Get() : nullptr;
    if (player) tracer->transform().SetPosition(player->transform().position());
    tracer->SetActive(true);
    if (NavMeshAgent* mesh = MeshAgent.Get()) {
        mesh->SetEnabled(true);
        // The tracer only shows the way: a walking agent's stand-in capsule would shove the
        // player it starts inside, and block them, a door or a checkpoint all along the trail.
        if (Engine* engine = gameObject().OwnerEngine())
            if (PhysicsWorld* physics = Physics::Find(*engine)) physics->RemoveMover(*mesh);
        // Setting the transform above placed the object; this places the agent itself, before
        // NavMeshMove is enabled and starts to steer it.
        if (player) mesh->Warp(player->transform().position());
    }
    if (NavMeshMove* move = agent.Get()) move->SetEnabled(true);
    co_await Wait(kFirstPrintDelay);
    co_await InstantiateFootPrint();
}

bool FootPrint_Instan::TrailDone() const {
    const NavMeshMove* move = agent.Get();
    const NavMeshAgent* mesh = MeshAgent.Get();
    // A lost tracer counts as done, which lets the printing loop end.
    if (!move || !mesh) return true;
    if (move->distance <= move->StoppingDistance) return true;
    // Short of a goal it cannot reach the tracer comes to rest: printing on would stamp one spot.
    return !mesh->pathPending() && !mesh->hasPath() && glm::length(mesh->velocity()) < 0.01f;
}

// The end is tested after the stamp and the wait, so even a tracer already at its goal leaves one
// print.
Sequence FootPrint_Instan::InstantiateFootPrint() {
    for (;;) {
        GameObject* tracer = NavObj.Get();
        GameObject* print = FootPrint.Get();
        if (!tracer || !print) co_return;
        const glm::vec3 at = tracer->transform().position() + glm::vec3(0, heightAdjustment, 0);
        GameObject& copy = Instantiate(*print, &gameObject());
        copy.transform().SetPosition(at);
        copy.transform().SetRotation(tracer->transform().rotation());
        // Shown only once placed and turned, so a copy of an inactive print does not appear in the
        // wrong spot first.
        copy.SetActive(true);
        clone = copy;
        ++prints_;
        co_await Wait(kPrintInterval);
        if (TrailDone()) break;
    }
    if (GameObject* tracer = NavObj.Get()) Destroy(*tracer);
}

}  // namespace mf
