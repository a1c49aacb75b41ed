/*
 * Gathers the debug lines of the physics and navigation worlds into one list, physics first,
 * passing over a world the engine lacks.
 */
#include "platform/Engine.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/DebugLines.h"
#include "platform/physics/PhysicsWorld.h"

namespace mf {

void CollectDebugLines(Engine& engine, std::vector<DebugLine>& out) {
    if (PhysicsWorld* physics = Physics::Find(engine)) physics->CollectDebugLines(out);
    if (NavigationWorld* navigation = Navigation::Find(engine)) navigation->CollectDebugLines(out);
}

}  // namespace mf
