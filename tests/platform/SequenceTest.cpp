/*
 * Checks on which frame each step of a coroutine runs. The sequences of a Stepper write entries
 * such as "after@2" into its steps, and the tests compare that list after driving the engine frame
 * by frame. StartSequence runs a sequence at once up to its first wait; Frame or StepFrames then
 * carries it on. Frames last 0.1 s, so a wait in seconds can be read as a number of frames.
 */
#include <gtest/gtest.h>

#include "Fixtures.h"

namespace mf::test {
namespace {

// A component whose sequences write down the frame on which each step ran.
class Stepper : public Component {
public:
    std::vector<std::string> steps;
    static void Describe(Schema<Stepper>&) {}

    // The frame count is 0 until the first Frame call, so a step that runs inside StartSequence
    // before any frame is marked "@0".
    void Mark(const std::string& what) {
        steps.push_back(what + "@" + std::to_string(gameObject().OwnerEngine()->clock().frameCount));
    }
    Sequence Waits(double seconds) {
        Mark("begin");
        co_await Wait(seconds);
        Mark("after");
    }
    Sequence Unscaled(double seconds) {
        co_await WaitUnscaled(seconds);
        Mark("unscaled");
    }
    Sequence Forever() {
        for (;;) {
            co_await NextFrame();
            Mark("tick");
        }
    }
    Sequence Inner() {
        Mark("inner begin");
        co_await Wait(0.2);
        Mark("inner end");
    }
    Sequence Outer() {
        Mark("outer begin");
        co_await Inner();
        Mark("outer end");
    }
    Sequence Instant() {
        Mark("instant");
        // Makes the function a coroutine; without a co_ keyword in the body it would be a plain
        // function that returns no Sequence.
        co_return;
    }
    Sequence OuterOfInstant() {
        co_await Instant();
        Mark("after instant");
    }
    Sequence StopsItself() {
        Mark("before stop");
        // Stops the sequence that is running this very line. The body still goes on to the next
        // co_await, and from there it is not resumed.
        StopAllSequences();
        co_await NextFrame();
        Mark("never");
    }
    // Taken by value, so the coroutine keeps its own copy; a reference would dangle after the
    // first wait, when the caller's temporary is gone.
    Sequence Faulty(Ref<GameObject> empty) {
        co_await NextFrame();
        Mark("before fault");
        Mark(empty->name);
        Mark("never");
    }
};

struct SequenceTest : ::testing::Test {
    // The order matters: members are built from top to bottom, and each of the next two uses the
    // one before it.
    Engine engine;
    GameObject& object = engine.CreateObject("stepper");
    Stepper& s = object.AddComponent<Stepper>();
};

TEST_F(SequenceTest, WaitOfZeroLastsExactlyOneFrame) {
    engine.Frame(0.1f);  // frame 1
    s.StartSequence(s.Waits(0.0));
    engine.Frame(0.1f);
    EXPECT_EQ(s.steps, (std::vector<std::string>{"begin@1", "after@2"}));
}

TEST_F(SequenceTest, WaitsCountScaledSecondsAndStandStillAtTimeScaleZero) {
    s.StartSequence(s.Waits(0.3));
    s.StartSequence(s.Unscaled(0.3));
    StepFrames(engine, 2);  // 0.2 s
    EXPECT_EQ(s.steps, (std::vector<std::string>{"begin@0"}));
    engine.clock().timeScale = 0.0f;
    StepFrames(engine, 5);  // real time goes on, scaled time does not
    EXPECT_EQ(s.steps, (std::vector<std::string>{"begin@0", "unscaled@3"}));
    engine.clock().timeScale = 1.0f;
    engine.Frame(0.1f);
    // The scaled wait had 0.2 s behind it after frame 2, gained nothing in frames 3 to 7, and got
    // its last 0.1 s in frame 8.
    EXPECT_EQ(s.steps.back(), "after@8");
}

TEST_F(SequenceTest, NestedSequenceRunsToItsEndBeforeTheOuterGoesOn) {
    s.StartSequence(s.Outer());
    StepFrames(engine, 3);
    EXPECT_EQ(s.steps,
              (std::vector<std::string>{"outer begin@0", "inner begin@0", "inner end@2", "outer end@2"}));
    s.steps.clear();
    s.StartSequence(s.OuterOfInstant());
    // Neither sequence waits, so both finish inside StartSequence, still on frame 3, and none is
    // left in the scheduler.
    EXPECT_EQ(s.steps, (std::vector<std::string>{"instant@3", "after instant@3"}));
    EXPECT_EQ(engine.scheduler().SequenceCount(), 0u);
}

TEST_F(SequenceTest, StopOneStopAllAndStoppingFromInside) {
    SequenceId a = s.StartSequence(s.Forever());
    s.StartSequence(s.Forever());
    engine.Frame(0.1f);
    EXPECT_EQ(s.steps.size(), 2u);
    s.StopSequence(a);
    engine.Frame(0.1f);
    // Two ticks from the first frame plus one from the sequence that was not stopped.
    EXPECT_EQ(s.steps.size(), 3u);
    s.StopAllSequences();
    engine.Frame(0.1f);
    EXPECT_EQ(s.steps.size(), 3u);
    s.StartSequence(s.StopsItself());
    StepFrames(engine, 2);
    EXPECT_EQ(s.steps.back(), "before stop@3");
    EXPECT_EQ(engine.scheduler().SequenceCount(), 0u);
}

TEST_F(SequenceTest, DeactivationStopsSequencesForGood) {
    s.StartSequence(s.Forever());
    engine.Frame(0.1f);
    object.SetActive(false);
    StepFrames(engine, 2);
    object.SetActive(true);
    StepFrames(engine, 2);
    EXPECT_EQ(s.steps, (std::vector<std::string>{"tick@1"}));
    // And none can start while the object is off.
    object.SetActive(false);
    EXPECT_FALSE(s.StartSequence(s.Forever()));
}

TEST_F(SequenceTest, DestroyRemovesSequencesAtOnce) {
    s.StartSequence(s.Forever());
    s.StartSequence(s.Waits(0.05));
    engine.Destroy(object);
    // The sequences go during the Destroy call itself, while the object's removal is checked only
    // after the next frame.
    EXPECT_EQ(engine.scheduler().SequenceCount(), 0u);
    engine.Frame(0.1f);
    EXPECT_EQ(engine.Roots().size(), 0u);
}

TEST_F(SequenceTest, AnEmptyHandleAbandonsOnlyThatSequenceAndIsReportedOnce) {
    std::vector<std::string> errors;
    LogSink previous = SetLogSink([&](LogLevel level, std::string_view m) {
        if (level == LogLevel::Error) errors.emplace_back(m);
    });
    s.StartSequence(s.Faulty(Ref<GameObject>()));
    s.StartSequence(s.Faulty(Ref<GameObject>()));
    s.StartSequence(s.Forever());
    StepFrames(engine, 3);
    // The sink refers to the local errors list, so it must be replaced before that list goes out
    // of scope.
    SetLogSink(previous);
    EXPECT_EQ(std::count(s.steps.begin(), s.steps.end(), "before fault@1"), 2);
    EXPECT_EQ(std::count(s.steps.begin(), s.steps.end(), "never@1"), 0);
    EXPECT_EQ(std::count_if(s.steps.begin(), s.steps.end(), [](auto& x) { return x.rfind("tick", 0) == 0; }),
              3);
    // Both faulty sequences fail in the same way on frame 1, yet only one line is logged; the
    // third sequence still ticks on all three frames.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0],
              "scene \"(none)\", object \"stepper\", component Stepper, operation sequence: empty reference "
              "to GameObject "
              "(a scene set-up fault; the step was skipped)");
}

}  // namespace
}  // namespace mf::test
