// A kinematic body is never pushed; made dynamic, the very next impulse moves it.
#include <gtest/gtest.h>

#include "PhysicsFixtures.h"

namespace mf::test {
namespace {

TEST(KinematicPush, AnImpulseMovesAKinematicBodyOnlyOnceItIsMadeDynamic) {
    struct Case {
        bool dynamicFirst;
        float movedAtLeast, movedAtMost;
    };
    for (Case c : {Case{false, 0.0f, 0.0f}, Case{true, 0.9f, 1.1f}}) {
        Engine engine;
        GameObject& crate = engine.CreateObject("crate");
        crate.AddComponent<SphereCollider>().Refresh();
        auto& body = crate.AddComponent<Rigidbody>();
        body.mass = 2.0f;
        body.useGravity = false;
        body.isKinematic = true;
        StepFrames(engine, 5, 0.02f);
        if (c.dynamicFirst) body.isKinematic = false;
        body.AddImpulse({4, 0, 0});  // 2 m/s for the half second below
        StepFrames(engine, 25, 0.02f);
        EXPECT_GE(crate.transform().position().x, c.movedAtLeast) << c.dynamicFirst;
        EXPECT_LE(crate.transform().position().x, c.movedAtMost) << c.dynamicFirst;
    }
}

}  // namespace
}  // namespace mf::test
