// A character walked by an agent may carry a Rigidbody (to be pushed, or to push crates): while
// the agent drives it the body is kinematic, so it walks at the agent's pace instead of falling
// and dragging, and a push on it (an impulse) shoves the agent along the navmesh.
#include <gtest/gtest.h>

#include "AgentYard.h"

namespace mf::test {
namespace {

constexpr float kMass = 50.0f;

struct Walker {
    NavMeshAgent* agent = nullptr;
    Rigidbody* body = nullptr;
    glm::vec3 At() const { return agent->transform().position(); }
};

// A pupil with a capsule and a body, dynamic or kinematic as the scene set it up; the scene may
// list the body before the agent or after it.
Walker MakeWalker(AgentYard& y, bool kinematic, bool bodyFirst = false) {
    GameObject& o = y.engine.CreateObject("pupil");
    o.transform().SetPosition({-8, 0, 0});
    auto& capsule = o.AddComponent<CapsuleCollider>();
    capsule.center = {0, 1, 0};
    capsule.Refresh();
    auto addBody = [&]() -> Rigidbody& {
        auto& body = o.AddComponent<Rigidbody>();
        body.mass = kMass;
        body.freezeRotation = true;
        body.isKinematic = kinematic;
        return body;
    };
    Rigidbody* body = bodyFirst ? &addBody() : nullptr;
    NavMeshAgent& agent = o.AddComponent<NavMeshAgent>();
    if (!bodyFirst) body = &addBody();
    return {&agent, body};
}

TEST(AgentBody, AnAgentDrivenBodyWalksAtTheAgentsPace) {
    for (bool kinematic : {false, true})
        for (bool bodyFirst : {false, true}) {
            AgentYard y;
            Walker w = MakeWalker(y, kinematic, bodyFirst);
            ASSERT_TRUE(w.agent->SetDestination({8, 0, 0}));
            y.Walk(3.0f);
            // 3.5 m/s less the start: well over 9 m in 3 s.
            EXPECT_GT(w.At().x, 1.0f)
                << (kinematic ? "kinematic" : "dynamic") << (bodyFirst ? ", body first" : "");
            EXPECT_NEAR(w.At().y, 0.0f, 0.15f) << "it stands on the mesh";
            y.Walk(3.0f);
            EXPECT_LT(AgentYard::Flat(w.At(), {8, 0, 0}), 0.1f);
            // The scene's own setting is left as it was.
            EXPECT_EQ(w.body->isKinematic, kinematic);
        }
}

TEST(AgentBody, AnImpulseShovesTheAgentWhichThenWalksOn) {
    for (bool kinematic : {false, true}) {
        AgentYard y;
        Walker w = MakeWalker(y, kinematic);
        ASSERT_TRUE(w.agent->SetDestination({8, 0, 0}));
        y.Walk(1.0f);
        const glm::vec3 before = w.At();
        w.body->AddImpulse({0, 0, kMass * 6.0f});  // a 6 m/s shove to the side
        y.Walk(0.5f);
        EXPECT_GT(w.At().z - before.z, 0.5f) << (kinematic ? "kinematic" : "dynamic");
        EXPECT_NEAR(w.At().y, 0.0f, 0.15f) << "the shove keeps it on the mesh";
        y.Walk(6.0f);
        EXPECT_LT(AgentYard::Flat(w.At(), {8, 0, 0}), 0.1f) << "it walks on to its destination";
    }
}

TEST(AgentBody, WithTheAgentOffTheBodyIsLooseAndAnImpulseThrowsIt) {
    AgentYard y;
    Walker w = MakeWalker(y, false);
    y.Walk(0.5f);
    w.agent->SetEnabled(false);
    w.body->AddImpulse({kMass * 4.0f, kMass * 3.0f, 0});
    y.Walk(0.3f);
    EXPECT_GT(w.At().y, 0.3f) << "thrown up";
    EXPECT_GT(w.At().x, -8.0f + 0.8f);
    y.Walk(3.0f);
    EXPECT_NEAR(w.At().y, 0.0f, 0.1f) << "landed on the floor";
}

}  // namespace
}  // namespace mf::test
