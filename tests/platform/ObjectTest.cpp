/*
 * Exercises the object model on a real Engine: handles that empty when their target goes,
 * parenting, lookup, cloning and transform arithmetic. Destruction is a request that takes effect
 * at the end of a frame, so the handle tests look both before and after Engine::Frame. Tests that
 * care about lifecycle callbacks read them from the shared Journal and clear it first. The
 * transform tests compare directions and positions within a tolerance, since the values pass
 * through quaternions.
 */
#include <gtest/gtest.h>

#include "Fixtures.h"

namespace mf::test {
namespace {

TEST(Handles, ReadEmptyOnceTheTargetIsDestroyedAtTheEndOfTheFrame) {
    Engine engine;
    GameObject& object = engine.CreateObject("door");
    Ref<GameObject> ref(object);
    Ref<Idle> component(object.AddComponent<Idle>());
    engine.Destroy(object);
    // Still there until the frame ends, but flagged.
    ASSERT_TRUE(ref);
    EXPECT_TRUE(ref->IsDestroyRequested());
    engine.Frame(0.1f);
    EXPECT_FALSE(ref);
    // The component's handle empties too, although only its object was destroyed.
    EXPECT_FALSE(component);
    EXPECT_EQ(ref.Get(), nullptr);
    // A new object in the freed slot is not mistaken for the old one.
    GameObject& next = engine.CreateObject("next");
    EXPECT_NE(ref.Get(), &next);
    // Get() gives null for an empty handle, while the arrow throws, so code that may hold a dead
    // handle tests it first.
    EXPECT_THROW(ref->name, EmptyRefError);
}

TEST(Handles, AFaultInUpdateIsReportedOnceAndOthersGoOn) {
    Journal().clear();
    Engine engine;
    std::vector<std::string> errors;
    LogSink previous = SetLogSink([&](LogLevel l, std::string_view m) {
        if (l == LogLevel::Error) errors.emplace_back(m);
    });
    // The handle is left unassigned, so Update faults on its first use of the arrow.
    class Faulty : public Component {
    public:
        Ref<GameObject> missing;
        void Update() override { missing->SetActive(false); }
    };
    engine.CreateObject("bad").AddComponent<Faulty>();
    Recorder& good = engine.CreateObject("good").AddComponent<Recorder>();
    good.recordFrames = false;
    StepFrames(engine, 3);
    SetLogSink(previous);
    // The faulty object was created first, yet the recorder still counts one update in each of the
    // three frames; the fault itself is logged once.
    EXPECT_EQ(good.count, 3);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(
        errors[0].find("object \"bad\", component Faulty, operation Update: empty reference to GameObject"),
        std::string::npos);
}

TEST(Objects, ParentChangeKeepsTheWorldPose) {
    Engine engine;
    GameObject& parent = engine.CreateObject("parent");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    GameObject& child = engine.CreateObject("child");
    child.transform().SetPosition({10, 0, 5});
    child.transform().SetEulerAngles({0, 45, 0});
    // SetParent rewrites the local values so that the world pose stays put under a parent that is
    // moved, turned and scaled.
    child.transform().SetParent(&parent.transform());
    EXPECT_EQ(child.Parent(), &parent);
    EXPECT_NEAR(child.transform().position().x, 10, 1e-4);
    EXPECT_NEAR(child.transform().position().z, 5, 1e-4);
    EXPECT_NEAR(child.transform().eulerAngles().y, 45, 1e-3);
    EXPECT_NEAR(child.transform().localPosition().x, -2.5, 1e-4);  // 5 m ahead is 2.5 units to the left
    // The parent's scale of 2 must be cancelled by a local scale of 0.5 for the world scale to
    // stay 1.
    EXPECT_NEAR(child.transform().lossyScale().x, 1, 1e-5);
    // And back to the root.
    child.transform().SetParent(nullptr);
    EXPECT_NEAR(child.transform().position().z, 5, 1e-4);
    EXPECT_EQ(engine.Roots().size(), 2u);
}

TEST(Objects, ReparentingUnderAnInactiveParentSwitchesTheChildOff) {
    Journal().clear();
    Engine engine;
    GameObject& off = engine.CreateObject("off");
    off.SetActive(false);
    GameObject& child = engine.CreateObject("child");
    child.AddComponent<Recorder>().recordFrames = false;
    child.transform().SetParent(&off.transform());
    EXPECT_FALSE(child.activeInHierarchy());
    // The child itself was not switched off; moving it under an inactive parent is enough to
    // disable its components.
    EXPECT_EQ(Journal().back(), "r:OnDisable");
    // Refused: a cycle.
    LogSink previous = SetLogSink([](LogLevel, std::string_view) {});
    off.transform().SetParent(&child.transform());
    SetLogSink(previous);
    EXPECT_EQ(off.Parent(), nullptr);
}

TEST(Objects, ChildrenByIndexAndFindSkipsInactiveObjects) {
    Engine engine;
    GameObject& root = engine.CreateObject("root");
    GameObject& a = engine.CreateObject("a", &root);
    GameObject& b = engine.CreateObject("b", &root);
    b.tag = "Player";
    engine.CreateObject("c", &b);
    EXPECT_EQ(root.ChildCount(), 2u);
    EXPECT_EQ(&root.Child(1), &b);
    EXPECT_EQ(b.transform().GetSiblingIndex(), 1u);
    // Paths are relative to the object searched and use a slash for each level down.
    EXPECT_EQ(root.FindChild("b/c"), &b.Child(0));
    EXPECT_EQ(engine.FindWithTag("Player"), &b);
    b.SetActive(false);
    EXPECT_EQ(engine.FindWithTag("Player"), nullptr);
    // c is still active itself, but its parent b is off, and the search goes by the state of the
    // whole chain.
    EXPECT_EQ(engine.Find("c"), nullptr);
    EXPECT_EQ(engine.Find("a"), &a);
}

TEST(Instantiate, CopiesTheHierarchyAndRemapsInternalReferences) {
    Journal().clear();
    Engine engine;
    GameObject& outside = engine.CreateObject("outside");
    GameObject& original = engine.CreateObject("ball");
    original.SetActive(false);  // a template kept switched off
    original.transform().SetPosition({1, 2, 3});
    GameObject& inner = engine.CreateObject("inner", &original);
    Recorder& rec = original.AddComponent<Recorder>();
    rec.label = "tpl";
    rec.count = 7;
    rec.target = &inner;
    // The list covers the three kinds of reference a copy can meet: into the copied hierarchy, out
    // of it, and empty.
    rec.targets = {&inner, &outside, Ref<GameObject>()};

    GameObject& copy = engine.Instantiate(original);
    EXPECT_EQ(copy.name, "ball(Clone)");
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_EQ(copy.transform().position(), glm::vec3(1, 2, 3));
    Recorder& copied = *copy.GetComponent<Recorder>();
    EXPECT_EQ(copied.label, "tpl");
    EXPECT_EQ(copied.count, 7);
    // A reference to the template's child must point to the copy's own child, or the clone would
    // act on the template.
    EXPECT_EQ(copied.target.Get(), &copy.Child(0));
    ASSERT_EQ(copied.targets.size(), 3u);
    EXPECT_EQ(copied.targets[0].Get(), &copy.Child(0));
    // An object outside the copied hierarchy has no counterpart, so the reference is kept as it
    // is.
    EXPECT_EQ(copied.targets[1].Get(), &outside);
    EXPECT_FALSE(copied.targets[2]);
    // The template itself is untouched and neither was awoken while off.
    EXPECT_EQ(rec.target.Get(), &inner);
    EXPECT_TRUE(Journal().empty());
    copy.SetActive(true);
    // Awake waits for the first activation and comes before OnEnable.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"tpl:Awake", "tpl:OnEnable"}));
}

TEST(Transforms, EulerAnglesApplyRollThenPitchThenYaw) {
    struct Case {
        glm::vec3 euler;
        glm::vec3 forward;
    };
    // In the last case pitch 45 first tips forward to (0, -0.7071, 0.7071), then yaw 90 swings its
    // z part onto x, giving (0.7071, -0.7071, 0). The reverse order would give another vector.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}},
        {{0, 90, 0}, {1, 0, 0}},   // yaw turns forward toward +X
        {{90, 0, 0}, {0, -1, 0}},  // pitch down
        {{0, 0, 90}, {0, 0, 1}},   // roll keeps forward
        {{45, 90, 0}, {0.7071f, -0.7071f, 0}},
    };
    for (const Case& c : cases) {
        glm::vec3 f = QuatFromEuler(c.euler) * glm::vec3(0, 0, 1);
        EXPECT_NEAR(f.x, c.forward.x, 1e-4) << c.euler.x << "," << c.euler.y << "," << c.euler.z;
        EXPECT_NEAR(f.y, c.forward.y, 1e-4);
        EXPECT_NEAR(f.z, c.forward.z, 1e-4);
        // Different angles can describe one rotation, as at pitch 90, so the round trip is
        // compared by the up direction it produces and not angle by angle.
        glm::vec3 back = EulerFromQuat(QuatFromEuler(c.euler));
        glm::vec3 again = QuatFromEuler(back) * glm::vec3(0, 1, 0);
        glm::vec3 expectedUp = QuatFromEuler(c.euler) * glm::vec3(0, 1, 0);
        EXPECT_NEAR(glm::distance(again, expectedUp), 0, 1e-4);
    }
    // Angles read back from 0 up to 360, so a yaw of -30 returns as 330.
    EXPECT_NEAR(EulerFromQuat(QuatFromEuler({10, -30, 20})).y, 330, 1e-3);
}

TEST(Transforms, TranslateRotateAndLookAtInLocalAxes) {
    Engine engine;
    Transform& t = engine.CreateObject("walker").transform();
    t.SetEulerAngles({0, 90, 0});
    t.Translate({0, 0, 2});  // two metres forward in its own axes: +X in the world
    EXPECT_NEAR(t.position().x, 2, 1e-5);
    t.Translate({0, 0, 1}, Space::World);
    EXPECT_NEAR(t.position().z, 1, 1e-5);
    t.Rotate({0, 90, 0});
    // Yaw 90 plus another 90 faces backward, along -Z.
    EXPECT_NEAR(t.forward().z, -1, 1e-5);
    // The walker stands at (2, 0, 1), so this target is straight overhead. Forward is then
    // parallel to world up, which leaves the sideways axis undefined, and LookAt still has to face
    // it.
    t.LookAt(glm::vec3(2, 5, 1));
    EXPECT_NEAR(t.forward().y, 1, 1e-4);
    t.LookAt(glm::vec3(12, 0, 1));
    EXPECT_NEAR(t.forward().x, 1, 1e-5);
    EXPECT_NEAR(t.up().y, 1, 1e-5);
    // Facing +X, the walker's own right-hand axis points along -Z.
    EXPECT_NEAR(t.TransformDirection({1, 0, 0}).z, -1, 1e-5);
}

}  // namespace
}  // namespace mf::test
