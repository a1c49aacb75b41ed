// A destination an agent cannot take up is reported once per agent and destination, not every
// frame that game code sets it again.
#include <gtest/gtest.h>

#include <functional>

#include "AgentYard.h"

namespace mf::test {
namespace {

struct Case {
    const char* name;
    std::function<NavMeshAgent&(AgentYard&)> make;
    glm::vec3 destination;
    const char* says;
};

NavMeshAgent& SwitchedOff(AgentYard& y) {
    NavMeshAgent& agent = y.Agent("pupil", {-8, 0, 0});
    agent.SetEnabled(false);
    return agent;
}
NavMeshAgent& OffTheMesh(AgentYard& y) { return y.Agent("pupil", {100, 0, 100}); }
NavMeshAgent& OnTheMesh(AgentYard& y) { return y.Agent("pupil", {-8, 0, 0}); }

int Count(const WarningLog& log, const std::string& text) {
    int n = 0;
    for (const std::string& line : log.lines) n += line.find(text) != std::string::npos;
    return n;
}

TEST(AgentWarnings, ADestinationSetEveryFrameWarnsOncePerAgentAndDestination) {
    const Case cases[] = {
        {"switched off", SwitchedOff, {8, 0, 0}, "while the agent is off"},
        {"agent off the mesh", OffTheMesh, {8, 0, 0}, "is not on the navmesh"},
        {"destination far off the mesh", OnTheMesh, {300, 0, 300}, "nowhere near the navmesh"},
        {"destination just off the mesh", OnTheMesh, {8, 0, 23}, "off the navmesh; heading for"},
    };
    for (const Case& c : cases) {
        WarningLog log;
        AgentYard y;
        NavMeshAgent& agent = c.make(y);
        for (int i = 0; i < 30; ++i) {
            agent.SetDestination(c.destination);
            y.engine.Frame(AgentYard::kDt);
        }
        EXPECT_EQ(Count(log, c.says), 1) << c.name;
        // Another destination is worth a word of its own, once.
        for (int i = 0; i < 30; ++i) {
            agent.SetDestination(c.destination + glm::vec3(0, 0, 1));
            y.engine.Frame(AgentYard::kDt);
        }
        EXPECT_EQ(Count(log, c.says), 2) << c.name;
        // A second agent with the same trouble is reported too.
        NavMeshAgent& other = c.make(y);
        other.SetDestination(c.destination);
        EXPECT_EQ(Count(log, c.says), 3) << c.name;
    }
}

}  // namespace
}  // namespace mf::test
