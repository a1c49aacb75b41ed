// Walkers on their routes with the real agent and the walker controller: they arrive, stand
// without creeping, runners run rather than walk, and an action point's advance sends them on.
#include "WalkerWorld.h"
#include "characters/AI_Bot.h"

namespace mf::test {
namespace {

// One case: the two switches RouteBot hands to the bot, and the states the first test expects.
// Tests that name their states themselves leave the rest at the defaults.
struct Route {
    bool run, runend;
    const char* moving = "";   // the state on the way
    const char* arrived = "";  // the state once there
    // Read only by the first test's last check; RouteBot does not pass it on.
    bool enabledAtEnd = true;
};

// The waypoints are references by id, so the scene it is loaded into needs markers named wp0 and
// wp1.
Json RouteBot(const std::string& id, float x, const Route& r, float stopping) {
    return WalkerAt(id, x, 0,
                    {Comp("AI_Bot", {{"run", r.run}, {"runend", r.runend}, {"waypoints", {"@wp0", "@wp1"}}})},
                    {{"stoppingDistance", stopping}});
}

TEST(AI_Bot, ArrivesWithinItsStoppingDistanceAndStands) {
    const Route routes[] = {
        {false, false, "Walk", "Idle", true},
        {true, false, "Run", "Idle", true},
        {true, true, "Run", "Idle", true},  // runs, stops running, stays on
    };
    // With 0 the arrival slack alone bounds how far from the waypoint the walker may rest.
    for (float stopping : {0.0f, 0.5f, 1.5f})
        for (const Route& r : routes) {
            // A new world for each case, so no pose or position carries over.
            TestWorld w;
            w.Load({Floor(), Marker("wp0", 6, 0), Marker("wp1", 6, 6), RouteBot("kid", -6, r, stopping)});
            const std::string what =
                "stopping " + std::to_string(stopping) + (r.run ? " run" : "") + (r.runend ? " runend" : "");
            // One second into a 12 m way the walker is still moving, so this reads the state on
            // the way.
            w.Seconds(1.0f);
            EXPECT_EQ(AnimatorOn(w, "kid").currentStateName(), r.moving) << what;
            w.Seconds(8.0f);
            const glm::vec3 rest = w.Get("kid").transform().position();
            EXPECT_LE(Flat(rest, {6, 0, 0}), stopping + walkers::kArrivalSlack) << what;
            EXPECT_FALSE(AnimatorOn(w, "kid").GetBool("walk")) << what;
            EXPECT_FALSE(AnimatorOn(w, "kid").GetBool("run")) << what;
            // Creep is measured from where the walker came to rest, not from the waypoint, so the
            // arrival slack cannot hide it.
            w.Seconds(3.0f);
            EXPECT_LT(Flat(w.Get("kid").transform().position(), rest), 0.01f) << what << ": no creep";
            EXPECT_EQ(AnimatorOn(w, "kid").currentStateName(), r.arrived) << what;
            EXPECT_EQ(w.Get<AI_Bot>("kid").enabled(), r.enabledAtEnd) << what;
        }
}

TEST(AI_Bot, ARunendRunnerStopsInItsStopPoseAndSwitchesItselfOff) {
    TestWorld w;
    // The run switch is off here, so the bot does not ask for the run; that is what sets this case
    // apart from the run and runend route above, which ends in Idle with the bot still on.
    Json runner = RouteBot("runner", -6, {false, true, "", "", false}, 0.5f);
    // Its controller runs from the start; runend alone ends the run.
    runner["overrides"]["root/root"] = {{"fields", {{"Animator", {{"boolsOn", {"run"}}}}}}};
    w.Load({Floor(), Marker("wp0", 6, 0), Marker("wp1", 6, 6), runner});
    w.Seconds(1.0f);
    EXPECT_EQ(AnimatorOn(w, "runner").currentStateName(), "Run");
    EXPECT_FALSE(AnimatorOn(w, "runner").GetBool("runend"));
    w.Seconds(8.0f);
    EXPECT_TRUE(AnimatorOn(w, "runner").GetBool("runend"));
    EXPECT_EQ(AnimatorOn(w, "runner").currentStateName(), "RunEnd");
    EXPECT_FALSE(w.Get<AI_Bot>("runner").enabled());
}

TEST(AI_Bot, AdvancingTheWaypointSendsAStandingWalkerOnAndNeverPastTheLast) {
    TestWorld w;
    w.Load({Floor(), Marker("wp0", 6, 0), Marker("wp1", 6, 6), RouteBot("kid", 0, {false, false}, 0.3f)});
    w.Seconds(5.0f);
    // The advance must find the walker standing, or the walk seen a frame later would prove
    // nothing.
    ASSERT_FALSE(AnimatorOn(w, "kid").GetBool("walk"));
    w.Get<AI_Bot>("kid").AdvanceWaypoint();
    w.Frames(1);
    EXPECT_TRUE(AnimatorOn(w, "kid").GetBool("walk"));
    w.Seconds(6.0f);
    EXPECT_LE(Flat(w.Get("kid").transform().position(), {6, 0, 6}), 0.3f + walkers::kArrivalSlack);
    // Index 1 is the last of two waypoints, so a second advance has to leave it at 1.
    w.Get<AI_Bot>("kid").AdvanceWaypoint();
    EXPECT_EQ(w.Get<AI_Bot>("kid").wp_no, 1);
}

TEST(AI_Bot, AnIndexOutsideItsWaypointsOrAnEmptyEntryIsPassedOverWithOneWarning) {
    TestWorld w;
    w.Load({Floor(), Marker("wp1", 4, 0),
            WalkerAt("kid", 0, 0, {Comp("AI_Bot", {{"wp_no", 0}, {"waypoints", {nullptr, "@wp1"}}})}),
            WalkerAt("lost", 0, 5, {Comp("AI_Bot", {{"wp_no", 7}, {"waypoints", {"@wp1"}}})})});
    w.Seconds(4.0f);
    EXPECT_LE(Flat(w.Get("kid").transform().position(), {4, 0, 0}), 0.5f) << "the empty entry is skipped";
    EXPECT_LT(Flat(w.Get("lost").transform().position(), {0, 0, 5}), 0.05f) << "nowhere to go: it stands";
    int warnings = 0;
    // Each matching line adds 1. The bot meets the bad index for four seconds of frames, so a
    // warning repeated per frame would push the count far above 1.
    for (const auto& line : w.log) warnings += line.find("waypoint 7 of 1") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST(AI_Bot, DoesNothingWhileItsAgentIsOff) {
    TestWorld w;
    w.Load({Floor(), Marker("wp0", 6, 0), Marker("wp1", 6, 6), RouteBot("kid", 0, {false, false}, 0.3f)});
    w.Frames(1);
    walkers::SetAgentOn(&w.Get("kid"), false);
    // The bot has had a frame to start walking, so the flag is cleared by hand: if it is true at
    // the end, the bot set it again with its agent off.
    AnimatorOn(w, "kid").SetBool("walk", false);
    w.Seconds(2.0f);
    EXPECT_FALSE(AnimatorOn(w, "kid").GetBool("walk")) << "no walking pose while it stands";
    EXPECT_LT(Flat(w.Get("kid").transform().position(), {0, 0, 0}), 0.2f);
}

}  // namespace
}  // namespace mf::test
