// A follower runs when far from its target, walks when near and stands beside it, on the real
// walker controller: it runs again after it has walked.
#include "WalkerWorld.h"
#include "characters/FollowPlayer.h"

namespace mf::test {
namespace {

TEST(FollowPlayer, RunsFarWalksNearStandsBesideAndRunsAgain) {
    TestWorld w;
    Json target = At(Obj("friend", {Comp("NavMeshObstacle", {{"radius", 0.4}})}), 0, 0, 0);
    w.Load({Floor(), target,
            WalkerAt("follower", -12, 0,
                     {Comp("FollowPlayer", {{"target", "@friend"}, {"walkSpeed", 1.5}, {"runSpeed", 4.0}})},
                     {{"stoppingDistance", 1.5}})});
    w.Frames(1);
    EXPECT_FALSE(w.Get("friend").GetComponent<NavMeshObstacle>()->enabled()) << "the follower may come close";
    auto& follow = w.Get<FollowPlayer>("follower");
    auto& agent = w.Get<NavMeshAgent>("follower");
    w.Seconds(0.5f);
    EXPECT_GT(follow.distance, 3.0f);
    EXPECT_EQ(AnimatorOn(w, "follower").currentStateName(), "Run");
    EXPECT_FLOAT_EQ(agent.speed, 4.0f);
    // Close in: between 1.5 and 3 it walks.
    for (int i = 0; i < 400 && follow.distance > 2.8f; ++i) w.Frames(1);
    w.Seconds(0.4f);
    ASSERT_GT(follow.distance, 1.5f);
    EXPECT_EQ(AnimatorOn(w, "follower").currentStateName(), "Walk");
    EXPECT_FLOAT_EQ(agent.speed, 1.5f);
    w.Seconds(4.0f);
    EXPECT_LE(follow.distance, 1.5f + walkers::kArrivalSlack);
    EXPECT_EQ(AnimatorOn(w, "follower").currentStateName(), "Idle");
    // The target walks off far: the follower runs after it once more.
    w.Move("friend", 12, 0, 0);
    w.Seconds(0.5f);
    EXPECT_EQ(AnimatorOn(w, "follower").currentStateName(), "Run");
}

TEST(FollowPlayer, StandsWhileItsAgentIsOff) {
    TestWorld w;
    w.Load({Floor(), Marker("friend", 8, 0),
            WalkerAt("follower", -8, 0, {Comp("FollowPlayer", {{"target", "@friend"}, {"runSpeed", 4.0}})})});
    w.Frames(1);
    walkers::SetAgentOn(&w.Get("follower"), false);
    w.Seconds(1.0f);
    EXPECT_TRUE(w.log.empty()) << w.log.front();
    EXPECT_LT(Flat(w.Get("follower").transform().position(), {-8, 0, 0}), 0.2f);
}

}  // namespace
}  // namespace mf::test
