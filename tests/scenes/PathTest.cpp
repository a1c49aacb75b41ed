// The camera path: segment timing, the pause index, looping, the set-up faults and the fallback
// to the path's own camera.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PathFixture.h"
#include "scenes/myPath.h"

namespace mf::test {
namespace {

// One path camera, "cam", that starts by itself. Entries in extra replace the fields PathCamera
// sets, and more adds further root objects, such as a target or a main camera.
struct PathWorld : TestWorld {
    explicit PathWorld(int points, float seconds, Json extra = Json::object(), Json more = Json::array()) {
        Json roots = Json::array({PathCamera("cam", points, seconds, std::move(extra))});
        for (auto& o : more) roots.push_back(o);
        Load(roots);
    }
    myPath& path() { return Get<myPath>("cam"); }
    glm::vec3 At() { return Get("cam").transform().position(); }
};

TEST(Path, SegmentTimeSharesThePlayTimeOutAmongTheSegments) {
    struct Case {
        int points;
        bool looped;
        float seconds, perSegment;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // An open path has one segment fewer than points, a looped one as many: 6 s over four points
    // give 2 s open and 1.5 s looped. A single open point leaves no segment, hence infinity.
    for (Case c : {Case{4, false, 6, 2.0f}, Case{4, true, 6, 1.5f}, Case{2, false, 3, 3.0f},
                   Case{1, true, 3, 3.0f}, Case{1, false, 3, inf}}) {
        PathWorld world(c.points, c.seconds, {{"looped", c.looped}, {"afterLoop", "Stop"}});
        world.Frames(1);
        EXPECT_EQ(world.path().TimePerSegment(), c.perSegment) << c.points << " looped " << c.looped;
    }
}

TEST(Path, MovesAlongItsSegmentsInTime) {
    PathWorld world(4, 6.0f);  // 2 s a segment, 10 m apart: 5 m a second
    world.Frames(50);          // 1 s
    // A frame of 0.02 s moves the camera 0.1 m, so the tolerance allows for being about one frame
    // off.
    EXPECT_NEAR(world.At().x, 5.0f, 0.11f);
    world.Frames(150);  // 4 s: the start of the third segment
    EXPECT_NEAR(world.At().x, 20.0f, 0.11f);
    world.Frames(150);  // past the end
    EXPECT_FLOAT_EQ(world.At().x, 30.0f);
    EXPECT_EQ(world.path().GetCurrentWayPoint(), 3);
    EXPECT_TRUE(world.path().Ended());
    // Reaching the end does not clear IsPlaying; a pause does, as the pause test below shows.
    EXPECT_TRUE(world.path().IsPlaying());
    EXPECT_NEAR(glm::degrees(glm::eulerAngles(world.Get("cam").transform().rotation())).y, 30.0f, 0.01f);
}

TEST(Path, ZeroOrNegativeTimeJumpsToTheEnd) {
    for (float seconds : {0.0f, -3.0f}) {
        // Kept from starting by itself, so that the time given to PlayPath is the one that counts.
        PathWorld world(4, 10.0f, {{"playOnAwake", false}});
        world.Frames(1);
        world.path().PlayPath(seconds);
        world.Frames(4);
        EXPECT_FLOAT_EQ(world.At().x, 30.0f) << seconds;
        EXPECT_TRUE(world.path().Ended()) << seconds;
    }
}

TEST(Path, PausesJustPastItsPauseIndexAndAgainAfterAResumeThatKeepsIt) {
    PathWorld world(4, 6.0f, {{"pauseIndex", 1}});
    // Point 1 is due after 2 s, which is 100 frames: 97 stop short of it and the next 6 carry past
    // it. The pause comes in the frame that crosses the point, so the camera rests slightly beyond
    // x = 10.
    world.Frames(97);  // just short of point 1
    EXPECT_FALSE(world.path().IsPaused());
    world.Frames(6);
    ASSERT_TRUE(world.path().IsPaused());
    EXPECT_FALSE(world.path().IsPlaying());
    const float stopped = world.At().x;
    EXPECT_GT(stopped, 10.0f);
    EXPECT_LT(stopped, 10.3f);
    world.Frames(100);
    EXPECT_FLOAT_EQ(world.At().x, stopped);

    world.path().ResumePath();  // the same pause index: paused again in the next frame
    EXPECT_TRUE(world.path().IsPlaying());
    world.Frames(1);
    EXPECT_TRUE(world.path().IsPaused());

    // The index has to change before the resume, or the path would stop again at point 1 as it
    // just did.
    world.path().pauseIndex = 3;  // the last point of an open path: it ends paused
    world.path().ResumePath();
    world.Frames(300);
    EXPECT_FLOAT_EQ(world.At().x, 30.0f);
    EXPECT_TRUE(world.path().IsPaused());
    EXPECT_TRUE(world.path().Ended());
}

TEST(Path, TheDefaultPauseIndexIsNeverReached) {
    PathWorld world(3, 1.0f);
    world.Frames(100);
    EXPECT_FALSE(world.path().IsPaused());
    EXPECT_TRUE(world.path().Ended());
}

TEST(Path, NoPointsEndsAtOnceAndOnePointHoldsTheCamera) {
    PathWorld none(0, 2.0f);
    none.Frames(3);
    EXPECT_TRUE(none.path().Ended());
    EXPECT_EQ(none.engine.FaultCount(), 0u);

    PathWorld one(1, 2.0f);
    one.Frames(200);
    // The lone point's segment never runs out, so even after 4 s, twice the play time, the path
    // has not ended.
    EXPECT_FALSE(one.path().Ended());
    EXPECT_FLOAT_EQ(one.At().x, 0.0f);
}

TEST(Path, ALoopThatStopsComesBackToTheFirstPoint) {
    PathWorld world(3, 3.0f, {{"looped", true}, {"afterLoop", "Stop"}});
    world.Frames(200);
    EXPECT_TRUE(world.path().Ended());
    // The third segment leads from the last point back to the first, so the index reads 3, one
    // past the last point, while the camera is at x = 0 again.
    EXPECT_EQ(world.path().GetCurrentWayPoint(), 3);
    EXPECT_NEAR(world.At().x, 0.0f, 1e-4f);

    PathWorld forever(3, 3.0f, {{"looped", true}});
    // 8 s, more than two full rounds, without an end.
    forever.Frames(400);
    EXPECT_FALSE(forever.path().Ended());
}

TEST(Path, SetUpFaultsAreLoggedAndPlayGoesOnWithTheFallback) {
    PathWorld world(3, 1.0f, {{"selectedCamera", nullptr}, {"lookAtTarget", true}});
    world.Frames(100);
    EXPECT_TRUE(world.Logged("No camera selected for following path, defaulting to main camera"));
    EXPECT_TRUE(world.Logged("No target selected to look at, defaulting to normal rotation"));
    // The path switches the option off itself when it finds no target.
    EXPECT_FALSE(world.path().lookAtTarget);
    // No main camera either: the path's own camera flies.
    EXPECT_FLOAT_EQ(world.At().x, 20.0f);
}

TEST(Path, LooksAtItsTarget) {
    PathWorld world(2, 1.0f, {{"lookAtTarget", true}, {"target", "@mark"}}, {At(Obj("mark"), 10, 0, 10)});
    world.Frames(100);
    // The camera ends at x = 10 with the mark straight ahead along z. The last point's own
    // rotation is 10 degrees of yaw, which would give x about 0.17, so the check tells the two
    // apart.
    const glm::vec3 forward = world.Get("cam").transform().forward();
    EXPECT_NEAR(forward.x, 0.0f, 1e-4f);
    EXPECT_NEAR(forward.z, 1.0f, 1e-4f);
}

TEST(Path, AMainCameraSwitchedOffHandsTheMotionToThePathsOwnCamera) {
    Json follow = Obj("follow", {Comp("Camera")});
    follow["tag"] = "MainCamera";
    PathWorld world(3, 2.0f, {{"useMainCamera", true}}, {follow});
    world.Frames(25);  // half a segment on the follow camera
    EXPECT_NEAR(world.Get("follow").transform().position().x, 5.0f, 0.11f);
    // The path's own camera has not been moved so far. It must take over at the 1-s position, x =
    // 10, and not begin the path again from 0.
    world.Get("follow").SetActive(false);
    world.Frames(25);
    EXPECT_NEAR(world.At().x, 10.0f, 0.11f);  // the timing went on meanwhile
}

}  // namespace
}  // namespace mf::test
