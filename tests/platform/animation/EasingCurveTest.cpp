// Keyed curves: the built-in easings, slopes between keys, and the ends held beyond the keys.
#include "platform/animation/EasingCurve.h"

#include <gtest/gtest.h>

namespace mf {
namespace {

struct FailingContext : ReadContext {
    std::string error;
    bool Fail(const std::string& reason) override {
        if (error.empty()) error = reason;
        return false;
    }
    void Push(std::string_view) override {}
    void Push(std::size_t) override {}
    void Pop() override {}
    void Reference(std::string_view, void*, Assign) override {}
};

TEST(EasingCurveTest, EaseInOutIsTheSmoothStepAndHoldsItsEnds) {
    const EasingCurve ease = EasingCurve::EaseInOut();
    for (float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.8f, 1.0f})
        EXPECT_NEAR(ease.Evaluate(t), 3 * t * t - 2 * t * t * t, 1e-5f) << "t=" << t;
    EXPECT_EQ(ease.Evaluate(-2.0f), 0.0f);
    EXPECT_EQ(ease.Evaluate(1.5f), 1.0f);
    // Zero slope at both ends.
    EXPECT_NEAR((ease.Evaluate(0.001f) - ease.Evaluate(0.0f)) / 0.001f, 0.0f, 0.01f);
    EXPECT_NEAR((ease.Evaluate(1.0f) - ease.Evaluate(0.999f)) / 0.001f, 0.0f, 0.01f);
}

TEST(EasingCurveTest, LinearIsTheIdentityInsideAndHeldOutside) {
    const EasingCurve linear = EasingCurve::Linear();
    for (float t : {0.0f, 0.3f, 0.5f, 0.9f, 1.0f}) EXPECT_NEAR(linear.Evaluate(t), t, 1e-5f);
    EXPECT_EQ(linear.Evaluate(-1.0f), 0.0f);
    EXPECT_EQ(linear.Evaluate(1.2f), 1.0f);  // the path follower relies on this above 1
}

TEST(EasingCurveTest, KeyedSlopesShapeTheHermitePieces) {
    // From (0, 0) leaving at slope 2 to (1, 1) arriving flat: h10(0.5)·2 + h01(0.5) = 0.25 + 0.5.
    const EasingCurve c({{0, 0, 0, 2}, {1, 1, 0, 0}});
    EXPECT_NEAR(c.Evaluate(0.5f), 0.75f, 1e-5f);
    // Three keys: a piece per gap, each key passed exactly.
    const EasingCurve three({{0, 0, 0, 0}, {2, 10, 0, 0}, {4, 0, 0, 0}});
    EXPECT_NEAR(three.Evaluate(2.0f), 10.0f, 1e-5f);
    EXPECT_NEAR(three.Evaluate(1.0f), 5.0f, 1e-5f);
    EXPECT_NEAR(three.Evaluate(3.0f), 5.0f, 1e-5f);
    EXPECT_EQ(three.Evaluate(9.0f), 0.0f);
    EXPECT_EQ(EasingCurve().Evaluate(0.5f), 0.0f);  // no keys: a flat zero, not a crash
}

TEST(EasingCurveTest, SceneFileFormsAndTheirFaults) {
    FailingContext ctx;
    EasingCurve c;
    ASSERT_TRUE(FieldCodec<EasingCurve>::Read(Json("easeInOut"), c, ctx));
    EXPECT_NEAR(c.Evaluate(0.25f), 0.15625f, 1e-5f);
    ASSERT_TRUE(FieldCodec<EasingCurve>::Read(Json::parse(R"({"keys": [[0, 1], [1, 3], [2, 1]]})"), c, ctx));
    EXPECT_NEAR(c.Evaluate(1.0f), 3.0f, 1e-5f);
    struct Bad {
        const char* json;
        const char* fault;
    };
    for (const Bad& b :
         {Bad{R"("bouncy")", "unknown curve"}, Bad{R"({"keys": [[1, 0], [0, 1]]})", "time order"},
          Bad{R"({"keys": [[0, 0, 1, 1], [1, 1]]})", "either every key"},
          Bad{R"({"keys": [[0, "a"]]})", "expected numbers"}, Bad{R"({"points": []})", "expected a curve"}}) {
        FailingContext bad;
        EXPECT_FALSE(FieldCodec<EasingCurve>::Read(Json::parse(b.json), c, bad)) << b.json;
        EXPECT_NE(bad.error.find(b.fault), std::string::npos) << b.json << " gave: " << bad.error;
    }
}

}  // namespace
}  // namespace mf
