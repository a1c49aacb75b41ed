// Patrols go round their points in order; a critter sent to its spot stops there exactly when a
// character steps onto it.
#include "WalkerWorld.h"
#include "characters/Patrol.h"

namespace mf::test {
namespace {

// Gives the index of the first point within 0.9 of the guard on the flat distance, or -1 while it
// walks between them. The three points lie at least 5 apart, so no two can match at once.
int NearestPoint(TestWorld& w, const std::vector<glm::vec3>& points) {
    const glm::vec3 at = w.Get("guard").transform().position();
    for (std::size_t i = 0; i < points.size(); ++i)
        if (Flat(at, points[i]) < 0.9f) return static_cast<int>(i);
    return -1;
}

TEST(Patrol, VisitsItsPointsInOrderRoundAndRound) {
    TestWorld w;
    const std::vector<glm::vec3> points{{5, 0, 0}, {5, 0, 5}, {0, 0, 5}};
    w.Load({Floor(), Marker("p0", 5, 0), Marker("p1", 5, 5), Marker("p2", 0, 5),
            WalkerAt("guard", 0, 0, {Comp("Patrol", {{"points", {"@p0", "@p1", "@p2"}}})})});
    std::vector<int> visits;
    // Five visits make one full round plus two, which shows the wrap from the last point back to
    // the first. The 900-frame bound turns a stuck guard into a failed comparison instead of an
    // endless loop.
    for (int i = 0; i < 900 && visits.size() < 5; ++i) {
        w.Frames(1);
        const int at = NearestPoint(w, points);
        // The guard stays within reach of a point for several frames, so a visit is recorded only
        // when the index differs from the last one.
        if (at >= 0 && (visits.empty() || visits.back() != at)) visits.push_back(at);
    }
    EXPECT_EQ(visits, (std::vector<int>{0, 1, 2, 0, 1}));
    EXPECT_TRUE(AnimatorOn(w, "guard").GetBool("walk"));
}

TEST(Patrol, WithoutPointsItStaysPut) {
    TestWorld w;
    w.Load({Floor(), WalkerAt("guard", 1, 1, {Comp("Patrol")})});
    w.Seconds(2.0f);
    EXPECT_LT(Flat(w.Get("guard").transform().position(), {1, 0, 1}), 0.05f);
}

TEST(Mouse, TheCritterRunsToItsSpotAndSnapsToItsPoseWhenACharacterStepsIn) {
    for (const char* tag : {"AI_Bot", "Player"}) {
        TestWorld w;
        Json spot = Point("spot", 6, 0, Comp("Mouse", {{"mouse", "@mouse"}}));
        spot["rotation"] = {0, 90, 0};
        // A patrol with one point only: the spot fills the first two.
        Json mouse =
            WalkerAt("mouse", -4, 0, {Comp("Patrol", {{"points", {"@far"}}})}, Json::object(), "Untagged");
        w.Load({Floor(), Marker("far", -10, -10), spot, mouse,
                At(WalkerAt("kid", 6, 8, Json::array(), Json::object(), tag), 6, 0, 8)});
        w.Seconds(6.0f);
        EXPECT_LT(Flat(w.Get("mouse").transform().position(), {6, 0, 0}), 1.0f) << tag;
        // The mouse itself is tagged "Untagged" and has already run to the spot, so a patrol still
        // on here shows that its own arrival does not end it.
        ASSERT_TRUE(w.Get<Patrol>("mouse").enabled()) << tag << ": no one has stepped in yet";
        w.Move("kid", 6, 0, 0);
        w.Frames(2);
        EXPECT_FALSE(w.Get<Patrol>("mouse").enabled()) << tag;
        EXPECT_FALSE(w.Get<NavMeshAgent>("mouse").enabled()) << tag;
        EXPECT_FALSE(AnimatorOn(w, "mouse").GetBool("walk")) << tag;
        // Walking had to bring it only within 1.0; the 1e-4 here can be met only by being placed
        // on the spot.
        EXPECT_LT(Flat(w.Get("mouse").transform().position(), {6, 0, 0}), 1e-4f) << tag;
        EXPECT_NEAR(w.Get("mouse").transform().eulerAngles().y, 90.0f, 0.01f) << tag;
    }
}

}  // namespace
}  // namespace mf::test
