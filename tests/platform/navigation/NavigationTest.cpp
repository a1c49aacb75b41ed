/*
 * Runs agents through whole engine frames on a small floor and checks where they end up, how fast
 * they move and what they report. Level geometry has to be marked walkable and in place before the
 * navmesh is built, and the agent joins after that. From then on a test sets a destination, steps
 * frames and compares positions on the ground plane. Tolerances are loose where steering decides
 * the exact spot and strict where nothing may move. The last test takes the other way in, loading
 * a scene from text.
 */
#include <gtest/gtest.h>

#include <limits>

#include "../physics/PhysicsFixtures.h"
#include "platform/EngineTypes.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationWorld.h"

namespace mf::test {
namespace {

constexpr float kDt = 1.0f / 30.0f;

// The flag is what lets a box into the navmesh, so it must be set before the build.
GameObject& Walkable(Engine& engine, const std::string& name, const glm::vec3& at, const glm::vec3& size) {
    GameObject& o = MakeBox(engine, name, at, size);
    o.GetComponent<BoxCollider>()->walkable = true;
    return o;
}

// A 40 m square floor (top at y = 0) and a pupil standing at (-8, 0, 0).
struct Yard {
    Engine engine;
    GameObject* pupil = nullptr;
    NavMeshAgent* agent = nullptr;
    // Passing false leaves time to add more geometry; until Finish is called, pupil and agent are
    // null.
    explicit Yard(bool build = true) {
        Walkable(engine, "floor", {0, -0.5f, 0}, {40, 1, 40});
        if (build) Finish();
    }
    // The order matters: an agent looks for the mesh as it is added, at the place its object then
    // has, so the build and the position come first.
    void Finish() {
        Navigation::Of(engine).Build();
        pupil = &engine.CreateObject("pupil");
        pupil->transform().SetPosition({-8, 0, 0});
        agent = &pupil->AddComponent<NavMeshAgent>();
    }
    glm::vec3 At() const { return pupil->transform().position(); }
    // Frames until the agent settles at its destination (or the time runs out).
    void WalkFor(float seconds) { StepFrames(engine, static_cast<int>(seconds / kDt), kDt); }
    float Flat(const glm::vec3& a, const glm::vec3& b) const {
        return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
    }
};

TEST(Navigation, AgentReachesItsDestinationWithinStoppingDistance) {
    struct Case {
        float stoppingDistance;
        bool autoBraking;
    };
    for (Case c : {Case{0.0f, true}, Case{1.5f, true}, Case{1.5f, false}}) {
        Yard y;
        y.agent->stoppingDistance = c.stoppingDistance;
        y.agent->autoBraking = c.autoBraking;
        ASSERT_TRUE(y.agent->SetDestination({8, 0, 0}));
        // Setting a destination only files a request. Until a frame has worked out the path, the
        // distance left reads as infinity, so game code cannot mistake a waiting agent for one
        // that has arrived.
        EXPECT_TRUE(y.agent->pathPending());
        EXPECT_EQ(y.agent->remainingDistance(), std::numeric_limits<float>::infinity());
        y.WalkFor(0.5f);
        EXPECT_FALSE(y.agent->pathPending());
        EXPECT_GT(glm::length(y.agent->velocity()), 1.0f);
        // Nothing stands in the way, so the length of the path equals the straight distance.
        EXPECT_NEAR(y.agent->remainingDistance(), y.Flat(y.At(), {8, 0, 0}), 0.1f);
        y.WalkFor(8.0f);
        const float left = y.Flat(y.At(), {8, 0, 0});
        EXPECT_LE(left, c.stoppingDistance + 0.1f) << c.stoppingDistance;
        // Guards against overshooting into the stopping distance: with 1.5 the agent must rest at
        // least 0.75 away. With 0 the check always holds.
        EXPECT_GE(left, c.stoppingDistance * 0.5f) << c.stoppingDistance;
        EXPECT_LT(glm::length(y.agent->velocity()), 0.05f);
        EXPECT_FALSE(y.agent->hasPath());
        // Facing the way it walked.
        EXPECT_GT(y.pupil->transform().forward().x, 0.9f) << c.stoppingDistance;
    }
}

TEST(Navigation, FindsTheWayAroundAWall) {
    Yard y(false);
    // The wall is marked walkable so that the build takes it in at all; a box without the flag is
    // ignored and the path would run straight through it.
    Walkable(y.engine, "wall", {0, 1.5f, -4}, {1, 3, 32});  // leaves a gap from z = 12 to 20
    y.Finish();
    std::vector<glm::vec3> corners;
    ASSERT_TRUE(Navigation::Of(y.engine).CalculatePath({-8, 0, 0}, {8, 0, 0}, corners));
    // Start, at least one bend round the wall's end, and the goal.
    ASSERT_GE(corners.size(), 3u);
    EXPECT_TRUE(y.agent->SetDestination({8, 0, 0}));
    y.WalkFor(15.0f);
    EXPECT_LT(y.Flat(y.At(), {8, 0, 0}), 0.2f);
}

TEST(Navigation, StopsResumesAndTakesANewDestination) {
    Yard y;
    y.agent->SetDestination({8, 0, 0});
    y.WalkFor(1.0f);
    y.agent->isStopped = true;
    y.WalkFor(1.0f);  // braking
    // Taken after a second of braking, so the next second must show no movement at all.
    const glm::vec3 held = y.At();
    y.WalkFor(1.0f);
    EXPECT_LT(y.Flat(y.At(), held), 0.01f);
    EXPECT_LT(glm::length(y.agent->velocity()), 0.01f);
    EXPECT_GT(y.agent->remainingDistance(), 5.0f);  // the path is kept
    y.agent->isStopped = false;
    y.WalkFor(0.5f);
    // No new destination was set: clearing the flag is enough to go on along the kept path.
    EXPECT_GT(y.At().x, held.x + 0.3f);
    y.agent->SetDestination({0, 0, 10});
    y.WalkFor(8.0f);
    EXPECT_LT(y.Flat(y.At(), {0, 0, 10}), 0.2f);
}

TEST(Navigation, SteersAroundAnObstacleUnlessItIsSwitchedOff) {
    for (bool obstacleOn : {true, false}) {
        Yard y;
        // The cart is left at the origin, halfway along the straight line from (-8, 0, 0) to (8,
        // 0, 0).
        GameObject& cart = y.engine.CreateObject("cart");
        auto& obstacle = cart.AddComponent<NavMeshObstacle>();
        obstacle.size = {1.5f, 1, 1.5f};
        if (!obstacleOn) obstacle.SetEnabled(false);
        y.agent->SetDestination({8, 0, 0});
        // Starts above any distance possible on the floor, whose corners are about 28 m from the
        // origin, so the first frame replaces it.
        float closest = 100;
        for (int i = 0; i < 400; ++i) {
            y.engine.Frame(kDt);
            closest = std::min(closest, y.Flat(y.At(), {0, 0, 0}));
        }
        EXPECT_LT(y.Flat(y.At(), {8, 0, 0}), 0.3f) << obstacleOn;
        // Switched on, the agent's centre keeps clear of the footprint; switched off, it passes
        // almost over the cart's middle.
        if (obstacleOn)
            EXPECT_GT(closest, obstacle.FootprintRadius() + 0.3f);
        else
            EXPECT_LT(closest, 0.2f);
    }
}

TEST(Navigation, AgentOffTheMeshWarnsAndStaysPut) {
    // Has to exist before the agent is added, since the warning is given at that moment.
    WarningLog log;
    Yard y;
    GameObject& lost = y.engine.CreateObject("lostPupil");
    lost.transform().SetPosition({100, 0, 100});
    auto& agent = lost.AddComponent<NavMeshAgent>();
    EXPECT_TRUE(log.Contains("\"lostPupil\"", "off the navmesh"));
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({0, 0, 0}));
    y.WalkFor(1.0f);
    // Compared exactly: an agent without a mesh must not shift its object even slightly.
    EXPECT_EQ(lost.transform().position(), glm::vec3(100, 0, 100));
    EXPECT_TRUE(agent.Warp({5, 0, 5}));  // put back on the mesh it walks again
    EXPECT_TRUE(agent.SetDestination({5, 0, 0}));
    y.WalkFor(4.0f);
    EXPECT_LT(y.Flat(lost.transform().position(), {5, 0, 0}), 0.2f);
}

TEST(Navigation, UnreachableDestinationWarnsAndGetsAsCloseAsItCan) {
    WarningLog log;
    Yard y(false);
    Walkable(y.engine, "island", {40, -0.5f, 0}, {10, 1, 10});  // 15 m of nothing in between
    y.Finish();
    // The island has navmesh of its own, so the destination is valid and accepted; only the
    // connection is lacking, and the agent takes the part of the way that exists.
    EXPECT_TRUE(y.agent->SetDestination({40, 0, 0}));
    EXPECT_TRUE(log.Contains("\"pupil\"", "cannot be reached"));
    y.WalkFor(12.0f);
    EXPECT_GT(y.At().x, 18.5f);  // by the floor's edge (20), facing the island
    EXPECT_LT(y.At().x, 19.7f);
    EXPECT_NEAR(y.At().z, 0.0f, 0.5f);
    EXPECT_LT(glm::length(y.agent->velocity()), 0.05f);
}

TEST(Navigation, SwitchedOffAgentLeavesTheCrowdAndNoLongerMoves) {
    Yard y;
    y.agent->SetDestination({8, 0, 0});
    y.WalkFor(1.0f);
    y.agent->SetEnabled(false);
    // Read after switching off, so the exact comparison covers only frames without the agent.
    const glm::vec3 at = y.At();
    y.WalkFor(1.0f);
    EXPECT_EQ(y.At(), at);
    EXPECT_FALSE(y.agent->isOnNavMesh());
    y.agent->SetEnabled(true);  // joins again where its object stands and heads on
    y.WalkFor(8.0f);
    // The destination survives being switched off; it is not set again here.
    EXPECT_LT(y.Flat(y.At(), {8, 0, 0}), 0.2f);
}

TEST(Navigation, WithoutUpdatePositionTheAgentOnlyPlans) {
    Yard y;
    y.agent->updatePosition = false;
    y.agent->SetDestination({8, 0, 0});
    y.WalkFor(1.0f);
    // The object has not moved, while the simulated position below has gone on ahead of it.
    EXPECT_EQ(y.At().x, -8.0f);
    EXPECT_GT(y.agent->nextPosition().x, -7.0f);
    EXPECT_GT(y.agent->velocity().x, 1.0f);
    // Root motion moved the object: the simulation is told where it is now.
    y.pupil->transform().SetPosition({-2, 0, 0});
    y.agent->SetNextPosition({-2, 0, 0});
    EXPECT_NEAR(y.agent->nextPosition().x, -2.0f, 0.01f);
}

TEST(Navigation, TeleportingTheObjectMovesTheAgent) {
    Yard y;
    y.agent->SetDestination({8, 0, 0});
    y.WalkFor(0.5f);
    // Moved without Warp: the agent has to notice the jump itself and still reach its old
    // destination, about 14.4 m from here.
    y.pupil->transform().SetPosition({0, 0, 12});
    y.WalkFor(10.0f);
    EXPECT_LT(y.Flat(y.At(), {8, 0, 0}), 0.2f);
}

TEST(Navigation, WalkingAgentsCountAsBodiesForTriggers) {
    // The journal is shared between tests, and lines left by an earlier one would spoil the front
    // and back checks.
    Journal().clear();
    Yard y;
    // Spans x from -0.5 to 0.5 across the pupil's way, so one walk goes in and out.
    GameObject& door = MakeBox(y.engine, "door", {0, 1, 0}, {1, 2, 4}, true);
    door.AddComponent<TriggerProbe>().label = "door";
    y.pupil->tag = "Pupil";
    y.agent->SetDestination({8, 0, 0});
    y.WalkFor(8.0f);
    // Only the ends are compared, as stay lines may lie between them.
    EXPECT_EQ(Journal().front(), "door:Enter:pupil/Pupil");
    EXPECT_EQ(Journal().back(), "door:Exit:pupil/Pupil");
}

TEST(Navigation, SceneLoadBuildsTheNavMeshOnceFromWalkableColliders) {
    // Types are registered before loading, because the scene names its components by text.
    RegisterFixtureTypes();
    Engine engine;
    RegisterEngineTypes();
    // The loader returns its error text, so an empty string means success.
    ASSERT_EQ(LoadSceneText(engine, R"({"objects": [
        {"id": "floor", "position": [0, -0.5, 0], "components": [
            {"type": "BoxCollider", "fields": {"size": [20, 1, 20], "walkable": true}}]},
        {"id": "crate", "position": [0, 0.5, 0], "components": [
            {"type": "BoxCollider", "fields": {"size": [1, 1, 1]}}]},
        {"id": "pupil", "position": [-5, 0, 0], "components": [
            {"type": "NavMeshAgent", "fields": {"speed": 2.0}}]}
    ]})"),
              "");
    // Build is not called here; the mesh must come from loading the scene.
    NavigationWorld& nav = Navigation::Of(engine);
    ASSERT_TRUE(nav.HasNavMesh());
    const std::size_t polygons = nav.PolygonCount();
    EXPECT_GT(polygons, 0u);
    // Not walkable: the crate does not cut the mesh, so the straight path crosses it.
    std::vector<glm::vec3> corners;
    ASSERT_TRUE(nav.CalculatePath({-5, 0, 0}, {5, 0, 0}, corners));
    // Just the start and the goal, with no bend round the crate.
    EXPECT_EQ(corners.size(), 2u);
    // Moving level geometry later does not rebuild the mesh within the scene.
    engine.Find("floor")->transform().SetPosition({100, 0, 0});
    StepFrames(engine, 3, kDt);
    // The floor is now 100 m away, yet the mesh keeps its polygons.
    EXPECT_EQ(nav.PolygonCount(), polygons);
    std::vector<DebugLine> lines;
    CollectDebugLines(engine, lines);
    EXPECT_GT(lines.size(), 12u);
}

}  // namespace
}  // namespace mf::test
