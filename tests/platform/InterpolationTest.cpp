// The blends glides use, against values worked out by hand.
#include "platform/Interpolation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace mf {
namespace {

constexpr float kEps = 1e-4f;

float YawOf(const glm::quat& q) {
    const glm::vec3 f = q * glm::vec3(0, 0, 1);
    return glm::degrees(std::atan2(f.x, f.z));
}

TEST(InterpolationTest, LinearBlendsClampTheirFactor) {
    struct Case {
        float t;
        glm::vec3 expected;
    };
    const glm::vec3 a(1, 2, 3), b(5, -2, 3);
    for (const Case& c :
         {Case{0.0f, a}, Case{0.25f, {2, 1, 3}}, Case{1.0f, b}, Case{-3.0f, a}, Case{7.0f, b}}) {
        const glm::vec3 v = Lerp(a, b, c.t);
        EXPECT_NEAR(v.x, c.expected.x, kEps) << "t=" << c.t;
        EXPECT_NEAR(v.y, c.expected.y, kEps) << "t=" << c.t;
    }
    EXPECT_NEAR(LerpUnclamped(0.0f, 10.0f, 1.5f), 15.0f, kEps);
    EXPECT_NEAR(Lerp(0.0f, 10.0f, 1.5f), 10.0f, kEps);
    EXPECT_NEAR(InverseLerp(2.0f, 6.0f, 5.0f), 0.75f, kEps);
    EXPECT_EQ(InverseLerp(2.0f, 2.0f, 5.0f), 0.0f);
}

TEST(InterpolationTest, RotationBlendsTakeTheShortWayAndClamp) {
    const glm::quat a = glm::angleAxis(0.0f, glm::vec3(0, 1, 0));
    const glm::quat b = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    EXPECT_NEAR(YawOf(Lerp(a, b, 0.5f)), 45.0f, 1e-3f);  // symmetric, so nlerp lands on the middle
    EXPECT_NEAR(YawOf(Lerp(a, b, 2.0f)), 90.0f, 1e-3f);
    EXPECT_NEAR(YawOf(Slerp(a, b, 0.25f)), 22.5f, 1e-3f);
    // -b is the same rotation: the blend must not swing the long way round.
    EXPECT_NEAR(YawOf(Slerp(a, -b, 0.5f)), 45.0f, 1e-3f);
    EXPECT_NEAR(YawOf(Lerp(a, -b, 0.5f)), 45.0f, 1e-3f);
    // nlerp at a quarter of 90 degrees: the chord's quarter point, a little ahead of 22.5.
    const float expected = glm::degrees(2.0f * std::atan2(0.25f * std::sin(glm::radians(45.0f)),
                                                          0.75f + 0.25f * std::cos(glm::radians(45.0f))));
    EXPECT_NEAR(YawOf(Lerp(a, b, 0.25f)), expected, 1e-3f);
}

TEST(InterpolationTest, SphericalVectorBlendTurnsDirectionAndBlendsLength) {
    const glm::vec3 v = Slerp(glm::vec3(1, 0, 0), glm::vec3(0, 2, 0), 0.5f);
    const float half = 1.5f * std::sqrt(0.5f);  // length 1.5 at 45 degrees
    EXPECT_NEAR(v.x, half, kEps);
    EXPECT_NEAR(v.y, half, kEps);
    EXPECT_NEAR(v.z, 0.0f, kEps);
    const glm::vec3 end = Slerp(glm::vec3(1, 0, 0), glm::vec3(0, 2, 0), 3.0f);
    EXPECT_NEAR(end.y, 2.0f, kEps);
    // Opposite directions still give a vector of the blended length.
    EXPECT_NEAR(glm::length(Slerp(glm::vec3(1, 0, 0), glm::vec3(-3, 0, 0), 0.5f)), 2.0f, kEps);
}

TEST(InterpolationTest, MoveTowardsStepsAtMostTheDistanceAndNeverOvershoots) {
    struct Case {
        glm::vec3 from, to;
        float step;
        glm::vec3 expected;
    };
    for (const Case& c :
         {Case{{0, 0, 0}, {10, 0, 0}, 3.0f, {3, 0, 0}}, Case{{0, 0, 0}, {3, 4, 0}, 2.5f, {1.5f, 2, 0}},
          Case{{1, 1, 1}, {1, 1, 2}, 5.0f, {1, 1, 2}}, Case{{2, 2, 2}, {2, 2, 2}, 1.0f, {2, 2, 2}}}) {
        const glm::vec3 v = MoveTowards(c.from, c.to, c.step);
        EXPECT_NEAR(glm::length(v - c.expected), 0.0f, kEps);
    }
    EXPECT_EQ(MoveTowards(1.0f, 1.5f, 2.0f), 1.5f);
    EXPECT_EQ(MoveTowards(1.0f, -5.0f, 2.0f), -1.0f);
}

TEST(InterpolationTest, FrameFactorApproachNeverLandsExactly) {
    // The glides of the game: factor frame time / 0.75 each frame closes that share of the gap.
    glm::vec3 p(0);
    const glm::vec3 target(10, 0, 0);
    for (int i = 0; i < 60; ++i) p = Lerp(p, target, (1.0f / 60.0f) / 0.75f);
    const float expected = 10.0f * (1.0f - std::pow(1.0f - (1.0f / 60.0f) / 0.75f, 60.0f));
    EXPECT_NEAR(p.x, expected, 1e-3f);
    EXPECT_LT(p.x, 10.0f);
}

}  // namespace
}  // namespace mf
