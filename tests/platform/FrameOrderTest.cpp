/*
 * Pins the order in which an engine frame runs its work and the moments at which lifecycle calls
 * arrive. Components write each step into the shared Journal, and the tests compare the whole
 * list, so an extra step fails as surely as a missing one. The Journal outlives each test, so it
 * is cleared before an engine is built and between frames that are checked apart.
 */
#include <gtest/gtest.h>

#include "Fixtures.h"

namespace mf::test {
namespace {

// Runs one of each kind of scheduled work and writes down when it ran.
class OrderProbe : public Component {
public:
    static void Describe(Schema<OrderProbe>& s) { s.Operation("Delayed", &OrderProbe::Delayed); }
    void Delayed() { Journal().push_back("delayed call"); }
    void Start() override {
        Journal().push_back("Start");
        // With no delay the call still waits its turn: it runs later in this same frame, after
        // Update.
        Invoke("Delayed", 0.0f);
        // Both sequences start in the first frame but resume at different points: this one in the
        // second frame between Update and LateUpdate, the other at the end of the first.
        StartSequence(NextFrameSteps());
        StartSequence(EndOfFrameSteps());
    }
    void FixedUpdate() override { Journal().push_back("FixedUpdate"); }
    void Update() override { Journal().push_back("Update"); }
    void LateUpdate() override { Journal().push_back("LateUpdate"); }
    Sequence NextFrameSteps() {
        co_await NextFrame();
        Journal().push_back("sequence");
    }
    Sequence EndOfFrameSteps() {
        co_await EndOfFrame();
        Journal().push_back("end of frame");
    }
};

TEST(FrameOrder, OneFrameRunsEveryStepInItsPlace) {
    Journal().clear();
    Engine engine;
    GameObject& object = engine.CreateObject("probe");
    object.AddComponent<OrderProbe>();
    engine.Frame(0.02f);  // Start, one fixed step, the frame's own steps
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Start", "FixedUpdate", "Update", "delayed call",
                                                   "LateUpdate", "end of frame"}));
    Journal().clear();
    engine.Frame(0.02f);
    // Start, the delayed call and the end-of-frame step were one-time work, so the second frame
    // shows only the repeating phases and the resumed sequence.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"FixedUpdate", "Update", "sequence", "LateUpdate"}));
}

TEST(FrameOrder, FixedStepsFollowScaledTime) {
    Journal().clear();
    Engine engine;
    GameObject& object = engine.CreateObject("probe");
    Recorder& r = object.AddComponent<Recorder>();
    r.recordFrames = true;
    auto fixedSteps = [] {
        return std::count(Journal().begin(), Journal().end(), std::string("r:FixedUpdate"));
    };
    engine.Frame(0.1f);
    // A fixed step is 0.02 s long, so 0.1 s holds five.
    EXPECT_EQ(fixedSteps(), 5);
    Journal().clear();
    engine.clock().timeScale = 0.5f;
    engine.Frame(0.1f);
    EXPECT_EQ(fixedSteps(), 2);  // 0.05 scaled seconds; 0.01 is carried over
    Journal().clear();
    engine.clock().timeScale = 0.0f;
    engine.Frame(0.1f);
    // At scale 0 no time is added, yet the 0.01 left over stays for the next frame.
    EXPECT_EQ(fixedSteps(), 0);
    Journal().clear();
    engine.clock().timeScale = 1.0f;
    engine.Frame(5.0f);  // a stall is capped at 0.333 s: 0.343 with the carried 0.01
    // 0.343 / 0.02 gives 17 whole steps. Without the carried 0.01 it would be 0.333 / 0.02, only
    // 16, so this also proves that the remainder survived the pause.
    EXPECT_EQ(fixedSteps(), 17);
    EXPECT_FLOAT_EQ(engine.clock().unscaledDeltaTime, Clock::kMaxDeltaTime);
}

TEST(FrameOrder, StartRunsOnceBeforeTheFirstUpdateEvenAfterReenabling) {
    Journal().clear();
    Engine engine;
    ASSERT_EQ(LoadSceneText(engine, R"({"objects": [{"id": "o", "components": [
        {"type": "Recorder", "enabled": false, "fields": {"recordFrames": false}}]}]})"),
              "");
    Recorder& r = *engine.Roots()[0]->GetComponent<Recorder>();
    engine.Frame(0.1f);
    // A disabled component on an active object is awoken all the same; OnEnable and Start wait
    // until it is enabled.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"r:Awake"}));
    r.SetEnabled(true);
    engine.Frame(0.1f);
    r.SetEnabled(false);
    r.SetEnabled(true);
    engine.Frame(0.1f);
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:Start", "r:OnDisable", "r:OnEnable"}));
    // The first frame ran while it was disabled, so only the last two count.
    EXPECT_EQ(r.count, 2);
}

TEST(FrameOrder, ComponentsThatDoNotUpdateLeaveThePhaseLists) {
    Engine engine;
    GameObject& object = engine.CreateObject("o");
    for (int i = 0; i < 100; ++i) object.AddComponent<Idle>();
    engine.Frame(0.1f);
    engine.Frame(0.1f);
    // Once the type is known not to update, new instances are never put on a list.
    Idle& late = object.AddComponent<Idle>();
    engine.Frame(0.1f);
    // The mark sits on the type, not the instance. All three bits are set because Idle overrides
    // none of FixedUpdate, Update and LateUpdate.
    EXPECT_EQ(late.Type().skippedPhases, 0b111);
}

TEST(FrameOrder, DeactivatingAParentSwitchesItsChildrenOffAndOn) {
    Journal().clear();
    Engine engine;
    GameObject& parent = engine.CreateObject("parent");
    GameObject& child = engine.CreateObject("child", &parent);
    Recorder& r = child.AddComponent<Recorder>();
    r.recordFrames = false;
    engine.Frame(0.1f);
    parent.SetActive(false);
    // The child's own switch is untouched; only the combined state follows the parent, which is
    // how the child comes back when the parent does.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    engine.Frame(0.1f);
    EXPECT_EQ(r.count, 1);
    parent.SetActive(true);
    engine.Frame(0.1f);
    EXPECT_EQ(r.count, 2);
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:Start", "r:OnDisable", "r:OnEnable"}));
}

TEST(FrameOrder, ObjectsMadeInactiveAreNotAwokenUntilSwitchedOn) {
    Journal().clear();
    Engine engine;
    std::string err = LoadSceneText(engine, R"({"objects": [
        {"id": "off", "active": false, "components": [{"type": "Recorder", "fields": {"label": "off"}}]},
        {"id": "on", "components": [{"type": "Recorder", "fields": {"label": "on", "recordFrames": false}}]}
    ]})");
    ASSERT_EQ(err, "");
    engine.Frame(0.1f);
    // "off" keeps recordFrames at its default of true, so even a stray Update from it would show
    // up here.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"on:Awake", "on:OnEnable", "on:Start"}));
}

}  // namespace
}  // namespace mf::test
