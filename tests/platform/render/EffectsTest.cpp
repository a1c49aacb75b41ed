// Particle systems switched through their objects, and line renderers.
#include <gtest/gtest.h>

#include "../Fixtures.h"
#include "platform/Engine.h"
#include "platform/render/RenderComponents.h"

namespace mf {
namespace {

TEST(ParticleSystemTest, EmitsWhileActiveAndStopsWithItsObject) {
    Engine engine;
    GameObject& o = engine.CreateObject("Sparks");
    o.SetActive(false);
    ParticleSystem& ps = o.AddComponent<ParticleSystem>();
    ps.rateOverTime = 10;
    ps.burstCount = 5;
    // Long enough that no particle dies during the test, so each count below is purely what was
    // emitted.
    ps.startLifetime = 100;
    test::StepFrames(engine, 3);
    EXPECT_EQ(ps.particleCount(), 0);  // inactive: nothing at all
    o.SetActive(true);
    EXPECT_EQ(ps.particleCount(), 5);  // the burst comes as it starts
    test::StepFrames(engine, 9);       // 0.9 s at ten a second
    EXPECT_EQ(ps.particleCount(), 14);
    test::StepFrames(engine, 1);  // the next one-second cycle starts with its own burst
    // This tenth frame adds one particle by rate and five by the new burst: 14 + 1 + 5 = 20.
    EXPECT_EQ(ps.particleCount(), 20);
    o.SetActive(false);
    // Switching the object off drops the live particles at once, without waiting for a frame.
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
}

TEST(ParticleSystemTest, ParticlesFlyUpAgainstGravityAndDieAtTheirLifetime) {
    Engine engine;
    GameObject& o = engine.CreateObject("Fountain");
    ParticleSystem& ps = o.AddComponent<ParticleSystem>();
    // Stopped, so that only the Emit calls add particles and the counts are exact; Simulate still
    // ages and moves them.
    ps.Stop();
    ps.spread = 0;
    ps.startSpeed = 10;
    ps.gravity = 1;
    ps.startLifetime = 1.0f;  // each particle lives 0.8 to 1.2 s
    ps.Emit(20);
    // One step, shorter than the shortest life of 0.8 s, so all twenty must survive it.
    ps.Simulate(0.5f);
    ASSERT_EQ(ps.particleCount(), 20);
    for (const auto& p : ps.particles()) {
        // Gravity slows the particle before it moves: (10 - 9.81 * 0.5) * 0.5 = 2.5475. Splitting
        // the half second into smaller steps would give another height.
        EXPECT_NEAR(p.position.y, 10 * 0.5f - 9.81f * 0.25f, 1e-3f);  // explicit Euler, one step
        EXPECT_NEAR(p.position.x, 0.0f, 1e-4f);
    }
    // The age is now 0.5 + 0.75 = 1.25 s, past the longest life of 1.2 s.
    ps.Simulate(0.75f);
    EXPECT_EQ(ps.particleCount(), 0);
    ps.maxParticles = 3;
    ps.Emit(10);
    EXPECT_EQ(ps.particleCount(), 3);
}

TEST(LineRendererTest, PositionsByCountAndIndex) {
    Engine engine;
    GameObject& o = engine.CreateObject("Line");
    o.transform().SetPosition({10, 0, 0});
    LineRenderer& line = o.AddComponent<LineRenderer>();
    line.SetPositionCount(3);
    line.SetPosition(0, {0, 0, 0});
    line.SetPosition(2, {0, 0, 4});
    line.SetPosition(7, {9, 9, 9});  // out of range: ignored
    EXPECT_EQ(line.positionCount(), 3);
    EXPECT_EQ(line.GetPosition(2), glm::vec3(0, 0, 4));
    EXPECT_EQ(line.GetPosition(-1), glm::vec3(0));
    // In world space the points come back as they were set, and the object's own place at x = 10
    // plays no part.
    EXPECT_EQ(line.WorldPositions()[2], glm::vec3(0, 0, 4));
    line.useWorldSpace = false;
    // Now the points are local to the object, so its position is added: 0 + 10 in x.
    EXPECT_EQ(line.WorldPositions()[2], glm::vec3(10, 0, 4));
    line.SetPositionCount(1);
    EXPECT_EQ(line.positionCount(), 1);
}

TEST(MinimapTest, FollowsItsTargetFromAbove) {
    Engine engine;
    GameObject& player = engine.CreateObject("Player");
    player.transform().SetPosition({3, 0, -2});
    player.transform().SetEulerAngles({0, 90, 0});
    GameObject& map = engine.CreateObject("Map");
    MinimapController& controller = map.AddComponent<MinimapController>();
    controller.target = player;
    controller.height = 25;
    Camera* cam = map.GetComponent<Camera>();
    ASSERT_NE(cam, nullptr);  // the map brings its own camera
    EXPECT_TRUE(cam->orthographic);
    ASSERT_NE(controller.picture(), nullptr);
    // The camera draws into the same target that the picture shows; if the ids differed, the map
    // on screen would not be this camera's view.
    EXPECT_EQ(controller.picture()->renderTarget, RenderTargetId(cam->targetTexture));
    EXPECT_NE(controller.picture()->renderTarget, 0u);
    test::StepFrames(engine, 1);
    EXPECT_NEAR(glm::length(map.transform().position() - glm::vec3(3, 25, -2)), 0.0f, 1e-4f);
    EXPECT_NEAR(map.transform().forward().y, -1.0f, 1e-4f);
    controller.rotateWithTarget = true;
    test::StepFrames(engine, 1);
    // A yaw of 90 degrees turns the player's heading from +Z to +X, so the map's up must point
    // along +X.
    EXPECT_NEAR(map.transform().up().x, 1.0f, 1e-4f);  // the map's top is the player's heading
    const glm::vec4 r = controller.ScreenRect(1280, 720);
    // The rectangle is x, y, width, height, so x + z is its right edge.
    EXPECT_NEAR(r.x + r.z, 1280 - controller.margin, 1e-3f);  // top right corner
    EXPECT_NEAR(r.y, controller.margin, 1e-3f);
}

}  // namespace
}  // namespace mf
