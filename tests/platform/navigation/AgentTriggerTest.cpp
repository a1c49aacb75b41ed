// An agent's object counts as a body for triggers while it stands in the scene: switching the
// agent off and on inside a trigger is no leave and no second enter.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "AgentYard.h"

namespace mf::test {
namespace {

struct Case {
    const char* name;
    bool agentOffFirst;  // the agent is switched off for half a second before act
    std::function<void(NavMeshAgent&, AgentYard&)> act;
    std::vector<std::string> reported;  // enters and leaves, in order
};

const std::string kEnter = "zone:Enter:pupil/Untagged", kExit = "zone:Exit:pupil/Untagged";

void Deactivated(NavMeshAgent& agent, AgentYard& y) {
    agent.gameObject().SetActive(false);
    y.Walk(0.5f);
    agent.gameObject().SetActive(true);
}

const Case kCases[] = {
    {"agent switched off and on",
     true,
     [](NavMeshAgent& agent, AgentYard&) { agent.SetEnabled(true); },
     {kEnter}},
    {"agent switched off and on in one frame",
     false,
     [](NavMeshAgent& agent, AgentYard&) {
         agent.SetEnabled(false);
         agent.SetEnabled(true);
     },
     {kEnter}},
    {"switched off, its object carried out and back",
     true,
     [](NavMeshAgent& agent, AgentYard& y) {
         agent.transform().SetPosition({10, 0, 0});
         y.Walk(0.5f);
         agent.transform().SetPosition({0, 0, 0});
         y.Walk(0.5f);
         agent.SetEnabled(true);
     },
     {kEnter, kExit, kEnter}},
    {"object deactivated and activated", false, Deactivated, {kEnter, kExit, kEnter}},
    {"switched off, then its object deactivated and activated", true, Deactivated, {kEnter, kExit, kEnter}},
    {"switched off, then its object destroyed",
     true,
     [](NavMeshAgent& agent, AgentYard& y) { y.engine.Destroy(agent.gameObject()); },
     {kEnter, kExit}},
};

TEST(AgentTrigger, SwitchingAnAgentOffAndOnInsideIsNoNewEnter) {
    for (const Case& c : kCases) {
        Journal().clear();
        AgentYard y;
        GameObject& zone = MakeBox(y.engine, "zone", {0, 1, 0}, {4, 2, 4}, true);
        zone.AddComponent<TriggerProbe>().label = "zone";
        NavMeshAgent& agent = y.Agent("pupil", {0, 0, 0});
        y.Walk(0.5f);
        if (c.agentOffFirst) {
            agent.SetEnabled(false);
            y.Walk(0.5f);
        }
        c.act(agent, y);
        y.Walk(0.5f);
        std::vector<std::string> reported;
        for (const std::string& line : Journal())
            if (line.find(":Stay:") == std::string::npos) reported.push_back(line);
        EXPECT_EQ(reported, c.reported) << c.name;
        EXPECT_EQ(Physics::Of(y.engine).TriggerPairCount(), c.reported.size() % 2) << c.name;
    }
}

}  // namespace
}  // namespace mf::test
