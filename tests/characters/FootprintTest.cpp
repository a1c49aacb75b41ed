// A footprint trail: a print every half second along the tracer's way from the player, the
// first 0.6 s after the start, until the tracer is within its stopping distance of the goal;
// a goal it cannot reach ends the trail where the tracer comes to rest.
#include "../platform/physics/PhysicsFixtures.h"
#include "WalkerWorld.h"
#include "characters/FootPrint_Instan.h"
#include "core/GameManager.h"

namespace mf::test {
namespace {

struct Trail : TestWorld {
    explicit Trail(float goalX) {
        Json controller = Inactive(Obj("controller", {Comp("GameManager", {{"Player", "@player"}})}));
        Json tracer = Obj(
            "tracer", {{{"type", "NavMeshAgent"},
                        {"enabled", false},
                        {"fields", {{"acceleration", 1000.0}, {"stoppingDistance", 0.0}}}},
                       {{"type", "NavMeshMove"},
                        {"enabled", false},
                        {"fields", {{"Destination", "@goal"}, {"StoppingDistance", 1.2}, {"speed", 2.0}}}}});
        Load({Floor(), controller, Marker("player", 0, 0), Marker("goal", goalX, 0), At(tracer, -15, 0, -15),
              Inactive(Obj("print")),
              Obj("trail",
                  {Comp("FootPrint_Instan",
                        {{"NavObj", "@tracer"}, {"FootPrint", "@print"}, {"heightAdjustment", 0.05}})})});
        GameManager::Instance = Get("controller").GetComponent<GameManager>();
    }
    std::size_t Prints() { return Get("trail").ChildCount(); }
};

// The tracer sets off a frame after it is switched on, so it ends a frame's walk short of 1 m:
// the stopping distance has that slack.
TEST(FootPrint_Instan, PrintsEveryHalfSecondUntilTheTracerIsWithinItsStoppingDistance) {
    Trail w(10.0f);
    w.Seconds(0.55f);
    EXPECT_EQ(w.Prints(), 0u);
    w.Seconds(0.1f);
    EXPECT_EQ(w.Prints(), 1u) << "the first print 0.6 s after the start";
    w.Seconds(6.0f);
    ASSERT_EQ(w.Prints(), 8u);
    EXPECT_EQ(w.Find("tracer"), nullptr) << "the tracer is gone at the end of the trail";
    GameObject& trail = w.Get("trail");
    for (std::size_t i = 0; i < trail.ChildCount(); ++i) {
        const glm::vec3 at = trail.Child(i).transform().position();
        EXPECT_TRUE(trail.Child(i).activeSelf());
        EXPECT_NEAR(at.y, 0.1f, 0.06f) << "raised over the walked surface";
        EXPECT_NEAR(at.x, 1.0f + static_cast<float>(i), 0.25f)
            << "print " << i << " one metre after the last";
    }
    w.Seconds(2.0f);
    EXPECT_EQ(w.Prints(), 8u) << "the prints stay";
}

// The tracer is a guide only: walking, it is no body for a trigger (a door, a checkpoint) on the
// way, nor for the player it sets off from inside.
TEST(FootPrint_Instan, TheTracerWalksThroughATriggerOnTheTrailUnseen) {
    Journal().clear();
    Trail w(10.0f);
    GameObject& zone = MakeBox(w.engine, "zone", {5, 1, 0}, {2, 2, 4}, true);
    zone.AddComponent<TriggerProbe>().label = "zone";
    w.Seconds(6.0f);
    ASSERT_EQ(w.Prints(), 8u) << "the trail was walked";
    EXPECT_EQ(Journal(), std::vector<std::string>{});
}

TEST(FootPrint_Instan, AGoalOutOfReachEndsTheTrailWhereTheTracerStops) {
    Trail w(35.0f);  // beyond the floor's edge at 20
    w.Seconds(20.0f);
    const std::size_t made = w.Prints();
    EXPECT_GT(made, 10u);
    EXPECT_LT(made, 25u);
    EXPECT_EQ(w.Find("tracer"), nullptr);
    w.Seconds(5.0f);
    EXPECT_EQ(w.Prints(), made) << "no more prints on one spot";
}

}  // namespace
}  // namespace mf::test
