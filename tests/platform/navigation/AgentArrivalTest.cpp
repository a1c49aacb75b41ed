// An agent comes to rest within its stopping distance of its destination, measured on the ground
// plane, and stays there, whether its destination is set once or again every frame (walkers and
// followers do).
#include <gtest/gtest.h>

#include <sstream>

#include "AgentYard.h"

namespace mf::test {
namespace {

constexpr float kTolerance = 0.05f;
const glm::vec3 kGoal{8, 0, 0};

struct Case {
    float stoppingDistance;
    bool autoBraking;
    bool everyFrame;
};

std::string Describe(const Case& c) {
    std::ostringstream out;
    out << "stopping distance " << c.stoppingDistance << (c.autoBraking ? ", braking" : ", no braking")
        << (c.everyFrame ? ", destination set every frame" : ", destination set once");
    return out.str();
}

// Walks for seconds, setting the destination again each frame when the case says so.
void WalkTo(AgentYard& y, NavMeshAgent& agent, const Case& c, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / AgentYard::kDt); ++i) {
        if (c.everyFrame) agent.SetDestination(kGoal);
        y.engine.Frame(AgentYard::kDt);
    }
}

TEST(AgentArrival, ComesToRestWithinItsStoppingDistanceAndStaysThere) {
    for (float stoppingDistance : {0.0f, 0.5f, 1.5f})
        for (bool autoBraking : {true, false})
            for (bool everyFrame : {false, true}) {
                const Case c{stoppingDistance, autoBraking, everyFrame};
                AgentYard y;
                NavMeshAgent& agent = y.Agent("pupil", {-8, 0, 0});
                agent.stoppingDistance = c.stoppingDistance;
                agent.autoBraking = c.autoBraking;
                ASSERT_TRUE(agent.SetDestination(kGoal));
                WalkTo(y, agent, c, 8.0f);
                const glm::vec3 rest = agent.transform().position();
                const float left = AgentYard::Flat(rest, kGoal);
                EXPECT_LE(left, c.stoppingDistance + kTolerance) << Describe(c);
                // It stops at the stopping distance, not wherever the last frames carried it.
                EXPECT_GE(left, c.stoppingDistance - kTolerance) << Describe(c);
                EXPECT_LE(agent.remainingDistance(), c.stoppingDistance + kTolerance) << Describe(c);
                EXPECT_LT(glm::length(agent.velocity()), 0.01f) << Describe(c);
                EXPECT_FALSE(agent.hasPath()) << Describe(c);
                // No creeping on.
                WalkTo(y, agent, c, 3.0f);
                EXPECT_LT(AgentYard::Flat(agent.transform().position(), rest), 0.01f) << Describe(c);
                EXPECT_LT(glm::length(agent.velocity()), 0.01f) << Describe(c);
            }
}

TEST(AgentArrival, ANewDestinationAfterArrivingSetsItWalkingAgain) {
    AgentYard y;
    NavMeshAgent& agent = y.Agent("pupil", {-8, 0, 0});
    agent.stoppingDistance = 0.5f;
    ASSERT_TRUE(agent.SetDestination(kGoal));
    y.Walk(8.0f);
    ASSERT_FALSE(agent.hasPath());
    const glm::vec3 next{8, 0, 8};
    ASSERT_TRUE(agent.SetDestination(next));
    y.Walk(0.5f);
    EXPECT_GT(glm::length(agent.velocity()), 1.0f);
    y.Walk(8.0f);
    EXPECT_LE(AgentYard::Flat(agent.transform().position(), next), 0.5f + kTolerance);
}

}  // namespace
}  // namespace mf::test
