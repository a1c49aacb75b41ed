// Action points on a walker's route: the character that walks in stops and plays its action,
// the route of the point's own walker (else the walker made last) goes on, a push moves the
// walking character, and the glass routine runs its timeline.
#include "WalkerWorld.h"
#include "characters/AI_Bot.h"
#include "characters/AI_Bot_Checkpoint.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/myPath.h"

namespace mf::test {
namespace {

Json Route(const std::string& id, float z) {
    return WalkerAt(id, -6, z, {Comp("AI_Bot", {{"waypoints", {"@end" + id, "@later" + id}}})});
}

// Two walkers, "kid" on z = 0 through the point at the origin and "other" (made last) on z = 6.
struct Lane : TestWorld {
    explicit Lane(Json point, const std::string& enteringTag = "AI_Bot") {
        Json kid = Route("kid", 0);
        kid["tag"] = enteringTag;
        Load({Floor(), Marker("endkid", 6, 0), Marker("laterkid", 6, 4), Marker("endother", 6, 6),
              Marker("laterother", 6, 10), At(std::move(point), 0, 0, 0), kid, Route("other", 6)});
    }
    AI_Bot& Bot(const std::string& id) { return Get<AI_Bot>(id); }
    // Frames until the kid is stopped by the point.
    void UntilStopped() {
        for (int i = 0; i < 300 && Bot("kid").enabled(); ++i) Frames(1);
        ASSERT_FALSE(Bot("kid").enabled());
    }
};

Json ActionPoint(Json fields) {
    return Obj("point", {Comp("BoxCollider", {{"size", {1, 2, 1}}, {"isTrigger", true}}),
                         Comp("AI_Bot_Checkpoint", std::move(fields))});
}

TEST(AI_Bot_Checkpoint, ACharacterWithAnAnimationStopsAndTheRouteAdvancesASecondLater) {
    struct Case {
        bool ownWalker;
        const char* advanced;
        const char* kept;
    };
    for (const Case c : {Case{true, "kid", "other"}, Case{false, "other", "kid"}}) {
        Json fields = {{"actionAnimation", "Fall"}, {"stop", true}};
        if (c.ownWalker) fields["walkerObject"] = "@kid";
        Lane w(ActionPoint(fields));
        w.UntilStopped();
        EXPECT_FALSE(w.Get<NavMeshAgent>("kid").enabled());
        EXPECT_EQ(AnimatorOn(w, "kid").currentStateName(), "Fall");
        EXPECT_FALSE(AnimatorOn(w, "kid").GetBool("walk"));
        EXPECT_FALSE(w.Get<BoxCollider>("point").enabled()) << "it acts once";
        w.Seconds(0.9f);
        EXPECT_EQ(w.Bot(c.advanced).wp_no, 0) << c.advanced;
        w.Seconds(0.2f);
        EXPECT_EQ(w.Bot(c.advanced).wp_no, 1) << c.advanced << " advances";
        EXPECT_EQ(w.Bot(c.kept).wp_no, 0) << c.kept << " keeps its route";
    }
}

TEST(AI_Bot_Checkpoint, AFallHoldsUntilTheCharacterStandsUp) {
    Lane w(ActionPoint({{"actionAnimation", "Fall"},
                        {"walker", true},
                        {"walkerObject", "@kid"},
                        {"walking", "animation/Walker.controller.json"},
                        {"stand", "animation/WalkerStand.controller.json"},
                        {"standUp", "StandUp"}}));
    w.UntilStopped();
    Animator& kid = AnimatorOn(w, "kid");
    w.Seconds(1.8f);
    EXPECT_EQ(kid.currentStateName(), "Fall") << "down on the floor, not back on its feet";
    w.Seconds(0.4f);
    EXPECT_EQ(kid.currentStateName(), "StandUp");
    EXPECT_FALSE(kid.GetBool("fall"));
    w.Seconds(1.5f);
    EXPECT_EQ(kid.currentStateName(), "Idle") << "up again";
}

TEST(AI_Bot_Checkpoint, AfterEatingTheCompanionRunsOffAndTheSceneCameraLetsGo) {
    Json point = ActionPoint({{"actionAnimation", "Idle"},
                              {"walker", true},
                              {"walkerObject", "@other"},
                              {"eat", true},
                              {"run", true},
                              {"runTarget", "@far"},
                              {"glass", "@food"},
                              {"glassPositionPick", "@hand"},
                              {"itemWait", 0.3},
                              {"animWait", 0.5},
                              {"middleSceneCamera", "@cam#Camera"}});
    point["children"] = {
        At(Obj("hand"), 0.3f, 1.2f, 0.2f), At(Obj("food"), 0.6f, 0.8f, 0.6f), Marker("far", -6, 8),
        Obj("cam",
            {Comp("Camera"),
             Comp("myPath", {{"lookAtTarget", true}, {"target", "@hand"}, {"useMainCamera", false}})})};
    Lane w(point);
    w.UntilStopped();
    // Reach 1 s, carry 0.3 s, eat 0.5 s, pause 0.5 s, pain 1 s: the run starts 3.3 s after the entry.
    w.Seconds(3.1f);
    EXPECT_TRUE(w.Get<myPath>("cam").lookAtTarget);
    EXPECT_FALSE(w.Bot("other").run);
    w.Seconds(0.4f);
    EXPECT_FALSE(w.Get<myPath>("cam").lookAtTarget) << "the camera no longer follows the one who ate";
    EXPECT_TRUE(w.Bot("other").run);
    EXPECT_TRUE(w.Bot("other").enabled());
    EXPECT_EQ(w.Bot("other").CurrentWaypoint(), w.Find("far")) << "the run goes to the run target";
}

TEST(AI_Bot_Checkpoint, WithNoActionTheRouteAdvancesAtOnce) {
    Lane w(ActionPoint({{"walkerObject", "@kid"}}));
    w.UntilStopped();
    EXPECT_EQ(w.Bot("kid").wp_no, 1);
}

TEST(AI_Bot_Checkpoint, APushMovesTheWalkingCharacter) {
    Lane w(ActionPoint({{"collide", true}, {"a", 0.0}, {"b", 300.0}, {"c", 99.0}, {"walkerObject", "@kid"}}));
    w.UntilStopped();
    const glm::vec3 at = w.Get("kid").transform().position();
    w.Seconds(0.3f);
    const glm::vec3 after = w.Get("kid").transform().position();
    // 300 / 50 kg: 6 m/s up and along z (the push's third part is b; c is not read).
    EXPECT_GT(after.y - at.y, 0.5f);
    EXPECT_GT(after.z - at.z, 0.8f);
    EXPECT_FALSE(w.Get<Rigidbody>("kid").isKinematic) << "loose for the push";
}

TEST(AI_Bot_Checkpoint, ThePlayerWalkingInChangesNothing) {
    Lane w(ActionPoint({{"actionAnimation", "Fall"}, {"walkerObject", "@kid"}}), "Player");
    w.Seconds(6.0f);
    EXPECT_TRUE(w.Bot("kid").enabled());
    EXPECT_TRUE(w.Get<BoxCollider>("point").enabled());
    EXPECT_EQ(w.Get<AI_Bot_Checkpoint>("point").bot.Get(), nullptr);
}

TEST(AI_Bot_Checkpoint, TheGlassRoutineGrabsCarriesSpitsAndSprays) {
    Json point = ActionPoint({{"glassPick", true},
                              {"glass", "@glass"},
                              {"glassPositionPick", "@hand"},
                              {"itemWait", 0.5},
                              {"animWait", 0.4},
                              {"water", "@spray"}});
    point["children"] = {At(Obj("hand"), 0.3f, 1.2f, 0.2f), At(Obj("glass"), 1.0f, 0.8f, 1.0f),
                         Inactive(Obj("spray", {Comp("ParticleSystem")}))};
    Lane w(point);
    w.UntilStopped();
    Animator& kid = AnimatorOn(w, "kid");
    EXPECT_TRUE(kid.GetBool("grab"));
    EXPECT_FALSE(kid.GetBool("walk"));
    // Timeline from the entry: grab 1 s, carry 0.5 s, drink 0.4 s, spit 0.1 s, spray 0.6 s.
    w.Seconds(1.2f);
    EXPECT_EQ(&w.Get("glass").transform().parent()->gameObject(), &w.Get("hand")) << "in the hand";
    w.Seconds(0.4f);
    // Each frame closes dt / 0.75 of the gap: after 0.5 s about half of the 1.14 m is left.
    const float gap =
        glm::length(w.Get("glass").transform().position() - w.Get("hand").transform().position());
    EXPECT_NEAR(gap, 1.14f * std::exp(-0.5f / 0.75f), 0.06f);
    EXPECT_FALSE(kid.GetBool("grab"));
    EXPECT_FALSE(kid.GetBool("spat"));
    w.Seconds(0.4f);  // 2.0 s
    EXPECT_TRUE(kid.GetBool("spat"));
    EXPECT_TRUE(w.Shown("spray"));
    w.Seconds(0.5f);  // 2.5 s
    EXPECT_TRUE(w.Shown("spray"));
    w.Seconds(0.2f);  // 2.7 s
    EXPECT_FALSE(w.Shown("spray"));
    EXPECT_FALSE(kid.GetBool("spat"));
}

}  // namespace
}  // namespace mf::test
