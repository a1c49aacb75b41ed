/*
 * Walks a capsule character through small scenes built from boxes and checks where it ends up,
 * whether it counts as grounded and which sides it reports as touched. Most tests build a Walk,
 * add obstacles to its engine and call Go, which alternates one Move with one engine frame. The
 * fall speed is kept between Go calls, so a fall begun in one call goes on in the next.
 */
#include <gtest/gtest.h>

#include "PhysicsFixtures.h"

namespace mf::test {
namespace {

constexpr float kDt = 0.02f;
constexpr float kGravity = 9.81f;

// A 40 m floor whose top is at y = 0, and a hero standing on it at the origin.
struct Walk {
    Engine engine;
    GameObject* hero = nullptr;
    CharacterController* cc = nullptr;
    float fallSpeed = 0;
    Walk() {
        MakeBox(engine, "floor", {0, -0.5f, 0}, {40, 1, 40});
        hero = &engine.CreateObject("hero");
        cc = &hero->AddComponent<CharacterController>();
        cc->radius = 0.4f;
        cc->height = 1.8f;
        // The centre is half the height, so the capsule's lowest point is the object's own origin
        // (0.9 - 1.8 / 2 = 0) and At().y reads as the height of the feet.
        cc->center = {0, 0.9f, 0};
    }
    // Walks at speed along dir for seconds, with gravity, the way the player script does.
    void Go(glm::vec3 dir, float seconds, float speed = 3.0f) {
        // Rounded because the float quotient can land just under a whole number, and the cast
        // alone would then drop a frame.
        const int frames = static_cast<int>(std::round(seconds / kDt));
        for (int i = 0; i < frames; ++i) {
            // On the ground the speed goes back to 1 m/s, not 0, so each Move still has a downward
            // part of 0.02 m to meet the floor with. In the air it grows by about 0.196 m/s a
            // frame.
            fallSpeed = cc->isGrounded() ? 1.0f : fallSpeed + kGravity * kDt;
            cc->Move(dir * speed * kDt + glm::vec3(0, -fallSpeed * kDt, 0));
            engine.Frame(kDt);
        }
    }
    glm::vec3 At() const { return hero->transform().position(); }
};

TEST(CharacterController, WalksOnFlatGroundAndStaysGrounded) {
    Walk w;
    w.Go({1, 0, 0}, 1.0f);
    EXPECT_NEAR(w.At().x, 3.0f, 0.02f);
    EXPECT_NEAR(w.At().y, 0.0f, 0.05f);
    EXPECT_TRUE(w.cc->isGrounded());
    EXPECT_TRUE(w.cc->collisionFlags() & kCollidedBelow);
}

TEST(CharacterController, ClimbsStepsUpToStepOffsetOnly) {
    struct Case {
        float stepHeight;
        bool climbs;
    };
    // The step offset keeps its default here; the heights bracket it, with 0.28 to be climbed and
    // 0.45 refused.
    for (Case c : {Case{0.2f, true}, Case{0.28f, true}, Case{0.45f, false}}) {
        Walk w;
        MakeBox(w.engine, "step", {5, c.stepHeight / 2, 0}, {6, c.stepHeight, 4});  // front face at x = 2
        w.Go({1, 0, 0}, 1.5f);
        if (c.climbs) {
            EXPECT_NEAR(w.At().y, c.stepHeight, 0.05f) << c.stepHeight;
            // Unhindered the hero would cover 4.5 m, so 3.5 leaves room for what the climb costs.
            EXPECT_GT(w.At().x, 3.5f) << c.stepHeight;
        } else {
            EXPECT_NEAR(w.At().y, 0.0f, 0.05f) << c.stepHeight;
            EXPECT_NEAR(w.At().x, 2.0f - 0.4f, 0.05f) << c.stepHeight;
            EXPECT_TRUE(w.cc->collisionFlags() & kCollidedSides);
        }
        EXPECT_TRUE(w.cc->isGrounded()) << c.stepHeight;
    }
}

TEST(CharacterController, IsStoppedByAWallAndSlidesAlongIt) {
    Walk w;
    MakeBox(w.engine, "wall", {2.5f, 1.5f, 0}, {1, 3, 20});  // face at x = 2
    w.Go({1, 0, 0}, 1.5f);
    EXPECT_NEAR(w.At().x, 2.0f - 0.4f, 0.05f);  // radius and skin from the face
    EXPECT_NEAR(w.At().z, 0.0f, 1e-3f);
    // Into the wall at 45 degrees: the part along the wall remains.
    w.Go(glm::normalize(glm::vec3(1, 0, 1)), 1.0f);
    EXPECT_NEAR(w.At().x, 2.0f - 0.4f, 0.05f);
    // At 45 degrees each axis gets 3 * sqrt(0.5) = 2.12 m/s, so one second along the wall gives
    // 2.12 m.
    EXPECT_NEAR(w.At().z, 3.0f * std::sqrt(0.5f), 0.1f);
}

TEST(CharacterController, RefusesSlopesSteeperThanTheLimit) {
    struct Case {
        float degrees;
        bool climbs;
    };
    for (Case c : {Case{25.0f, true}, Case{60.0f, false}}) {
        Walk w;
        w.cc->slopeLimit = 45.0f;
        // A long thin slab tilted about Z, rising toward +X from x = 2.
        const float len = 8.0f, rad = glm::radians(c.degrees);
        const glm::vec3 middle(2 + std::cos(rad) * len / 2, std::sin(rad) * len / 2, 0);
        // The middle lies on the line of the slope, so the slab is lowered by half its thickness
        // along its normal. That puts its top face on the line, starting at floor level at x = 2.
        MakeBox(w.engine, "ramp", middle - glm::vec3(-std::sin(rad), std::cos(rad), 0) * 0.25f,
                {len, 0.5f, 6}, false, {0, 0, c.degrees});
        w.Go({1, 0, 0}, 2.0f);
        if (c.climbs)
            EXPECT_GT(w.At().y, 1.0f) << c.degrees;
        else
            EXPECT_LT(w.At().y, 0.35f) << c.degrees;
    }
}

TEST(CharacterController, FallsOffALedgeUngroundedThenLands) {
    Walk w;
    MakeBox(w.engine, "ledge", {0, 1, 0}, {4, 2, 4});  // top at y = 2, edge at x = 2
    // The hero starts at the origin, inside the ledge's box, so it has to be lifted onto the top
    // before the first Move.
    w.hero->transform().SetPosition({0, 2, 0});
    w.Go({1, 0, 0}, 0.2f);
    EXPECT_TRUE(w.cc->isGrounded());
    EXPECT_NEAR(w.At().y, 2.0f, 0.05f);
    bool airborne = false;
    // One frame per turn, to stop at the first ungrounded one. Thirty frames of 0.06 m lead from x
    // = 0.6 to 2.4, a full radius past the edge.
    for (int i = 0; i < 30 && !airborne; ++i) {
        w.Go({1, 0, 0}, kDt);
        airborne = !w.cc->isGrounded();
    }
    ASSERT_TRUE(airborne);
    EXPECT_GT(w.At().x, 2.0f);  // past the edge
    EXPECT_FALSE(w.cc->collisionFlags() & kCollidedBelow);
    w.Go({1, 0, 0}, 0.1f);
    EXPECT_LT(w.At().y, 2.0f);  // falling
    w.Go({1, 0, 0}, 1.0f);
    EXPECT_TRUE(w.cc->isGrounded());
    EXPECT_NEAR(w.At().y, 0.0f, 0.05f);
}

TEST(CharacterController, HitsItsHeadOnALowCeiling) {
    Walk w;
    MakeBox(w.engine, "ceiling", {0, 2.5f, 0}, {4, 1, 4});  // underside at y = 2
    // A single direct Move without gravity: the head is at 1.8 and the ceiling at 2, so only 0.2 m
    // of the metre can be used.
    const uint8_t flags = w.cc->Move({0, 1, 0});
    EXPECT_TRUE(flags & kCollidedAbove);
    EXPECT_NEAR(w.At().y, 2.0f - 1.8f, 0.05f);
}

TEST(CharacterController, BadCapsuleWarnsAndDoesNotMove) {
    WarningLog log;
    Engine engine;
    GameObject& o = engine.CreateObject("ghost");
    auto& cc = o.AddComponent<CharacterController>();
    cc.SetEnabled(false);
    cc.radius = 0;
    // The warning is due on switching on, before any Move.
    cc.SetEnabled(true);
    EXPECT_TRUE(log.Contains("\"ghost\"", "no capsule"));
    cc.Move({1, 0, 0});
    EXPECT_EQ(o.transform().position(), glm::vec3(0.0f));
}

TEST(CharacterController, LineCastsSeeTheCapsule) {
    Walk w;
    w.hero->transform().SetPosition({0, 0, 5});
    w.engine.Frame(kDt);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Linecast({0, 1, 0}, {0, 1, 10}, hit));
    EXPECT_EQ(hit.gameObject, w.hero);
    // The line at y = 1 meets the straight part of the capsule, one radius before its axis: 5 -
    // 0.4.
    EXPECT_NEAR(hit.point.z, 4.6f, 0.01f);
    EXPECT_FALSE(Physics::Linecast({0, 1, 0}, {0, 1, 10}, hit, w.hero));
}

}  // namespace
}  // namespace mf::test
