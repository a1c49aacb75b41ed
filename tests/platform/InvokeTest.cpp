/*
 * Checks calls scheduled by name on a component: when they fire as frames advance, in what order
 * they run, and what drops them. The Recorder component leaves its trace in a Journal shared
 * between tests, and Calls() reduces that to the Ping and Pong entries the assertions compare. The
 * fixture builds engine, object and recorder first and clears the Journal afterwards in SetUp, so
 * entries made while building do not reach a test.
 */
#include <gtest/gtest.h>

#include "Fixtures.h"

namespace mf::test {
namespace {

struct InvokeTest : ::testing::Test {
    void SetUp() override { Journal().clear(); }
    Engine engine;
    GameObject& object = engine.CreateObject("caller");
    // Built from object in the initializer, so engine and object must stay declared above it.
    Recorder& r = [this]() -> Recorder& {
        Recorder& rec = object.AddComponent<Recorder>();
        rec.recordFrames = false;
        return rec;
    }();
    std::vector<std::string> Calls() {
        std::vector<std::string> out;
        for (auto& j : Journal())
            if (j == "r:Ping" || j == "r:Pong") out.push_back(j);
        return out;
    }
};

TEST_F(InvokeTest, CallsDueAtOnceRunInSchedulingOrder) {
    r.Invoke("Pong", 0.2f);
    r.Invoke("Ping", 0.2f);
    r.Invoke("Pong", 0.1f);
    engine.Frame(0.1f);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"r:Pong"}));
    engine.Frame(0.1f);
    // The second frame brings both 0.2 s calls due together; Pong was scheduled before Ping, so it
    // runs first.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"r:Pong", "r:Pong", "r:Ping"}));
}

TEST_F(InvokeTest, TimeScaleZeroFreezesDelayedCalls) {
    r.Invoke("Ping", 0.15f);
    engine.clock().timeScale = 0.0f;
    StepFrames(engine, 10);
    EXPECT_TRUE(Calls().empty());
    // Ten frames at scale zero add no scaled time, so the 0.15 s wait is still whole and the call
    // still pending.
    EXPECT_TRUE(r.IsInvoking("Ping"));
    engine.clock().timeScale = 1.0f;
    StepFrames(engine, 2);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"r:Ping"}));
    EXPECT_FALSE(r.IsInvoking("Ping"));
}

TEST_F(InvokeTest, DeactivationKeepsDelayedCallsButDestroyCancelsThem) {
    r.Invoke("Ping", 0.1f);
    object.SetActive(false);
    engine.Frame(0.1f);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"r:Ping"}));

    object.SetActive(true);
    r.Invoke("Pong", 0.1f);
    engine.Destroy(object);
    engine.Frame(0.1f);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"r:Ping"}));
}

TEST_F(InvokeTest, CancelInvokeRemovesPendingCalls) {
    r.Invoke("Ping", 0.1f);
    r.Invoke("Pong", 0.1f);
    r.CancelInvoke("Ping");
    engine.Frame(0.1f);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"r:Pong"}));
    r.Invoke("Ping", 0.1f);
    r.CancelInvoke();
    engine.Frame(0.1f);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"r:Pong"}));
}

TEST_F(InvokeTest, UnknownNameIsReportedClearly) {
    std::vector<std::string> errors;
    LogSink previous = SetLogSink([&](LogLevel, std::string_view m) { errors.emplace_back(m); });
    r.Invoke("OnNextCheckpoint", 1.0f);
    // The sink writes to a local vector, so it is taken out before an ASSERT can leave the test
    // early.
    SetLogSink(previous);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0],
              "Invoke(\"OnNextCheckpoint\") on Recorder on \"caller\": Recorder has no operation of that "
              "name without "
              "arguments");
    EXPECT_EQ(engine.scheduler().PendingCalls(), 0u);
}

TEST_F(InvokeTest, DelayedDestroyWaitsScaledTime) {
    engine.Destroy(object, 0.25f);
    StepFrames(engine, 2);
    EXPECT_EQ(engine.Roots().size(), 1u);
    engine.Frame(0.1f);
    EXPECT_EQ(engine.Roots().size(), 0u);
    EXPECT_EQ(Journal().back(), "r:OnDestroy");
}

TEST_F(InvokeTest, AFaultInADelayedCallSkipsOnlyThatCall) {
    LogSink previous = SetLogSink([](LogLevel, std::string_view) {});
    r.Invoke("Touch", 0.0f);
    r.Invoke("Ping", 0.0f);
    // Both calls are due in this frame; Touch faults first, and Ping must still get its turn.
    engine.Frame(0.1f);
    SetLogSink(previous);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"r:Ping"}));
    EXPECT_EQ(engine.FaultCount(), 1u);
}

}  // namespace
}  // namespace mf::test
