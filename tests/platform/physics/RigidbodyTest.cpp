/*
 * Steps a ball through short scenes and compares its position and velocity with simple mechanics.
 * Each test gets a ball with a sphere collider and a body from MakeBall, then sets fields on the
 * body, pushes it or writes its transform, and runs frames of 0.02 s. Gravity is switched off
 * where only the push or the drag should show.
 */
#include <gtest/gtest.h>

#include "PhysicsFixtures.h"

namespace mf::test {
namespace {

GameObject& MakeBall(Engine& engine, const glm::vec3& at, float mass = 1.0f) {
    GameObject& o = engine.CreateObject("ball");
    o.transform().SetPosition(at);
    o.AddComponent<SphereCollider>().radius = 0.5f;
    o.GetComponent<SphereCollider>()->Refresh();
    o.AddComponent<Rigidbody>().mass = mass;
    return o;
}

TEST(Rigidbody, FallsAndComesToRestOnTheFloor) {
    Engine engine;
    MakeBox(engine, "floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& ball = MakeBall(engine, {0, 5, 0});
    StepFrames(engine, 10, 0.02f);
    EXPECT_LT(ball.transform().position().y, 4.9f);  // it is falling, and the transform follows
    // The fall of 4.5 m takes about 0.96 s; the remaining two seconds or so let the ball settle.
    StepFrames(engine, 150, 0.02f);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
    EXPECT_LT(glm::length(ball.GetComponent<Rigidbody>()->velocity()), 0.1f);
}

TEST(Rigidbody, KinematicIgnoresGravityUntilSwitchedOff) {
    Engine engine;
    GameObject& ball = MakeBall(engine, {0, 10, 0});
    auto& rb = *ball.GetComponent<Rigidbody>();
    rb.isKinematic = true;
    StepFrames(engine, 25, 0.02f);
    EXPECT_EQ(ball.transform().position(), glm::vec3(0, 10, 0));
    rb.isKinematic = false;
    StepFrames(engine, 25, 0.02f);  // half a second of fall: about g t^2 / 2
    // The formula gives 1.23 m. Stepping that updates the speed before the position falls slightly
    // further, 1.28 m in 25 steps, and the margin covers that.
    EXPECT_NEAR(ball.transform().position().y, 10.0f - 0.5f * 9.81f * 0.25f, 0.15f);
}

TEST(Rigidbody, RelativeImpulseUsesTheBodysOwnAxesAfterARotation) {
    Engine engine;
    GameObject& ball = MakeBall(engine, {0, 0, 0}, 2.0f);
    auto& rb = *ball.GetComponent<Rigidbody>();
    rb.useGravity = false;
    ball.transform().SetEulerAngles({0, 90, 0});  // forward (+Z) now points along +X
    engine.Frame(0.02f);
    rb.AddRelativeImpulse({0, 0, 4});  // 4 N s on 2 kg: 2 m/s along the body's forward
    // Read before another frame runs, so the impulse must show in the velocity at once.
    EXPECT_NEAR(rb.velocity().x, 2.0f, 1e-3f);
    EXPECT_NEAR(rb.velocity().z, 0.0f, 1e-3f);
    StepFrames(engine, 50, 0.02f);
    EXPECT_NEAR(ball.transform().position().x, 2.0f, 0.05f);
    EXPECT_NEAR(ball.transform().position().z, 0.0f, 1e-3f);
}

TEST(Rigidbody, ForceModesScaleWithMassAsDocumented) {
    struct Case {
        ForceMode mode;
        float expectedSpeed;  // after one 0.02 s step, pushing 10 along +X on a 2 kg body
    };
    // Force gives 10 * 0.02 / 2 = 0.1 and Acceleration leaves out the mass, 10 * 0.02 = 0.2.
    // Impulse leaves out the time, 10 / 2 = 5, and VelocityChange leaves out both.
    for (Case c : {Case{ForceMode::Force, 0.1f}, Case{ForceMode::Acceleration, 0.2f},
                   Case{ForceMode::Impulse, 5.0f}, Case{ForceMode::VelocityChange, 10.0f}}) {
        Engine engine;
        GameObject& ball = MakeBall(engine, {0, 0, 0}, 2.0f);
        auto& rb = *ball.GetComponent<Rigidbody>();
        rb.useGravity = false;
        rb.angularDrag = 0;
        rb.AddForce({10, 0, 0}, c.mode);
        engine.Frame(0.02f);
        EXPECT_NEAR(rb.velocity().x, c.expectedSpeed, 1e-3f) << static_cast<int>(c.mode);
    }
}

TEST(Rigidbody, TransformWriteTeleportsAndKeepsVelocity) {
    Engine engine;
    GameObject& ball = MakeBall(engine, {0, 0, 0});
    auto& rb = *ball.GetComponent<Rigidbody>();
    rb.useGravity = false;
    rb.SetVelocity({1, 0, 0});
    engine.Frame(0.02f);
    ball.transform().SetPosition({50, 3, 0});
    engine.Frame(0.02f);
    // The extra 0.02 is one frame at 1 m/s, which shows that the velocity outlived the teleport.
    EXPECT_NEAR(ball.transform().position().x, 50.02f, 1e-3f);
    EXPECT_NEAR(ball.transform().position().y, 3.0f, 1e-4f);
}

TEST(Rigidbody, DragSlowsAndFrozenRotationStaysPut) {
    Engine engine;
    GameObject& ball = MakeBall(engine, {0, 0, 0});
    auto& rb = *ball.GetComponent<Rigidbody>();
    rb.useGravity = false;
    rb.drag = 1.0f;
    rb.freezeRotation = true;
    engine.Frame(0.02f);
    rb.SetVelocity({10, 0, 0});
    rb.AddTorque({0, 50, 0}, ForceMode::Impulse);
    StepFrames(engine, 50, 0.02f);
    // Each step divides the speed by 1 + drag * dt = 1.02, so 50 steps leave about 3.72 of the 10
    // m/s.
    EXPECT_NEAR(rb.velocity().x, 10.0f * std::pow(1.0f / 1.02f, 50.0f), 0.05f);
    EXPECT_NEAR(glm::length(rb.angularVelocity()), 0.0f, 1e-5f);
    // The dot product of two unit quaternions is the cosine of half the angle between them, so 1
    // means no turn at all.
    EXPECT_NEAR(glm::dot(ball.transform().rotation(), glm::quat(1, 0, 0, 0)), 1.0f, 1e-5f);
}

TEST(Rigidbody, SwitchedOffBodyStopsMovingItsObject) {
    Engine engine;
    GameObject& ball = MakeBall(engine, {0, 10, 0});
    auto& rb = *ball.GetComponent<Rigidbody>();
    StepFrames(engine, 10, 0.02f);
    rb.SetEnabled(false);
    // Taken after the switch-off and compared exactly below, as not even a small drift is allowed.
    const glm::vec3 at = ball.transform().position();
    StepFrames(engine, 10, 0.02f);
    EXPECT_EQ(ball.transform().position(), at);
    rb.SetEnabled(true);  // carries on with the speed it had
    StepFrames(engine, 1, 0.02f);
    // After 0.2 s of fall the speed is near 2 m/s, or 0.04 m a frame. A body starting again from
    // rest would fall only about 0.004 m, so 0.02 tells the two apart.
    EXPECT_LT(ball.transform().position().y, at.y - 0.02f);
}

}  // namespace
}  // namespace mf::test
