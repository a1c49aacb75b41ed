/*
 * Casts lines through small scenes and checks which collider is met first and where, then feeds
 * colliders unusable shapes and expects a warning that names the object. Scenes are changed
 * through transforms, parents and switches, mostly with no Refresh and no frame before the next
 * cast, so a change has to be visible to a cast at once. The bad shapes must leave nothing for a
 * line to hit, yet must not keep a body from falling.
 */
#include <gtest/gtest.h>

#include "PhysicsFixtures.h"

namespace mf::test {
namespace {

TEST(Linecast, HitsTheNearerOfTwoWallsAndSkipsTriggers) {
    Engine engine;
    GameObject& far = MakeBox(engine, "far", {0, 0, 10}, {4, 4, 1});
    far.tag = "Far";
    GameObject& near = MakeBox(engine, "near", {0, 0, 5}, {4, 4, 1});
    near.tag = "Near";
    // The trigger fills z = 1.5 to 2.5, before both walls, so a cast that counted triggers would
    // return it first.
    MakeBox(engine, "zone", {0, 0, 2}, {4, 4, 1}, true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 20}, hit));
    EXPECT_EQ(hit.gameObject, &near);
    EXPECT_EQ(hit.gameObject->tag, "Near");
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    EXPECT_EQ(hit.collider, near.GetComponent<BoxCollider>());
    // From the other side the far wall is first; a segment ending short of both hits nothing.
    ASSERT_TRUE(Physics::Linecast({0, 0, 20}, {0, 0, 0}, hit));
    EXPECT_EQ(hit.gameObject, &far);
    // The segment ends at z = 4, half a metre before the near wall's face at 4.5.
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 4}, hit));
    // Ignoring the near wall's object finds the far one.
    ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 20}, hit, &near));
    EXPECT_EQ(hit.gameObject, &far);
}

TEST(Linecast, ShapesFollowMovesScaleAndSwitches) {
    Engine engine;
    GameObject& wall = MakeBox(engine, "wall", {0, 0, 5}, {4, 4, 1});
    RaycastHit hit;
    wall.transform().SetLocalScale({1, 1, 3});  // 3 m thick now: front face at z = 3.5
    ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 20}, hit));
    EXPECT_NEAR(hit.point.z, 3.5f, 1e-3f);
    wall.transform().SetPosition({0, 0, 8});  // a door sliding back
    ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 20}, hit));
    // The scale of 3 still holds after the move: 8 - 1.5 = 6.5.
    EXPECT_NEAR(hit.point.z, 6.5f, 1e-3f);
    wall.GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 20}, hit));
    // Switched on again first, so that the next miss can only come from the inactive object.
    wall.GetComponent<BoxCollider>()->SetEnabled(true);
    wall.SetActive(false);
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 20}, hit));
}

// A wall deep in a tree moves with every parent above it, also after it changed parents and the
// parent it left was destroyed.
TEST(Linecast, ShapesFollowEveryParentThroughAChangeOfParents) {
    Engine engine;
    GameObject& house = engine.CreateObject("house");
    GameObject& room = engine.CreateObject("room", &house);
    GameObject& cart = engine.CreateObject("cart");
    GameObject& wall = MakeBox(engine, "wall", {0, 0, 5}, {4, 4, 1});
    wall.transform().SetParent(&room.transform());
    RaycastHit hit;
    // A miss gives -1, which no hit on this line can give, since it runs from z = 0 to 40.
    const auto front = [&] { return Physics::Linecast({0, 0, 0}, {0, 0, 40}, hit) ? hit.point.z : -1.0f; };
    ASSERT_NEAR(front(), 4.5f, 1e-3f);
    house.transform().SetPosition({0, 0, 3});  // the grandparent moves
    EXPECT_NEAR(front(), 7.5f, 1e-3f);
    // The cart stands at the origin and the room keeps its place at z = 3, so that 3 becomes its
    // offset from the cart. With the cart at 10 the front is at 10 + 3 + 5 - 0.5 = 17.5.
    room.transform().SetParent(&cart.transform());  // the parent changes parents, staying put
    EXPECT_NEAR(front(), 7.5f, 1e-3f);
    cart.transform().SetPosition({0, 0, 10});
    EXPECT_NEAR(front(), 17.5f, 1e-3f);
    house.transform().SetPosition({0, 0, 0});  // no longer above the wall
    EXPECT_NEAR(front(), 17.5f, 1e-3f);
    // With the old grandparent gone the wall must still follow the cart: 5 + 3 + 5 - 0.5 = 12.5.
    engine.Destroy(house);
    engine.Frame(0.02f);
    cart.transform().SetPosition({0, 0, 5});
    EXPECT_NEAR(front(), 12.5f, 1e-3f);
}

TEST(Linecast, FindsEachShapeKindWhereItStands) {
    Engine engine;
    GameObject& s = engine.CreateObject("sphere");
    s.transform().SetPosition({0, 0, 5});
    s.AddComponent<SphereCollider>().radius = 1.0f;
    s.GetComponent<SphereCollider>()->Refresh();
    GameObject& c = engine.CreateObject("capsule");
    c.transform().SetPosition({3, 0, 5});
    auto& cap = c.AddComponent<CapsuleCollider>();
    cap.radius = 0.5f;
    // The height includes the round ends, so the tip is 4 / 2 = 2 m from the middle, not 2.5.
    cap.height = 4.0f;
    cap.direction = 2;  // lying along Z: its tip is 2 m before its middle
    cap.Refresh();
    GameObject& m = engine.CreateObject("ramp");
    m.transform().SetPosition({6, 0, 5});
    auto& mesh = m.AddComponent<MeshCollider>();
    mesh.vertices = {{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}};
    // The line at x = 6, y = 0 passes through the inside of this triangle. By the right-hand rule
    // its normal points along +Z, the way the line travels, so the hit comes from behind.
    mesh.indices = {0, 1, 2};
    mesh.Refresh();
    struct Case {
        float x;
        GameObject* expected;
        float hitZ;
    };
    // The shapes stand 3 m apart along X and none reaches further than 1 m sideways, so each line
    // can meet just one.
    for (Case k : {Case{0, &s, 4.0f}, Case{3, &c, 3.0f}, Case{6, &m, 5.0f}}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Linecast({k.x, 0, 0}, {k.x, 0, 20}, hit)) << k.expected->name;
        EXPECT_EQ(hit.gameObject, k.expected);
        EXPECT_NEAR(hit.point.z, k.hitZ, 1e-2f) << k.expected->name;
    }
}

TEST(Colliders, BadShapesWarnByNameAndStayOutOfTheWorld) {
    struct Case {
        const char* object;
        std::function<void(GameObject&)> build;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"flatBox",
         [](GameObject& o) {
             o.AddComponent<BoxCollider>().size = {1, 0, 1};
         },
         "no volume"},
        {"squashedBox",
         [](GameObject& o) {
             // The box fields stay at their defaults here; it is the object's scale that takes the
             // volume away.
             o.transform().SetLocalScale({1, 1, 0});
             o.AddComponent<BoxCollider>();
         },
         "no volume"},
        {"pointSphere", [](GameObject& o) { o.AddComponent<SphereCollider>().radius = 0; }, "no volume"},
        {"thinCapsule", [](GameObject& o) { o.AddComponent<CapsuleCollider>().radius = -1; }, "no volume"},
        {"emptyMesh", [](GameObject& o) { o.AddComponent<MeshCollider>(); }, "empty"},
        {"brokenMesh",
         [](GameObject& o) {
             auto& m = o.AddComponent<MeshCollider>();
             m.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
             // Three vertices allow indices 0 to 2, so 7 points outside the list.
             m.indices = {0, 1, 7};
         },
         "outside"},
    };
    for (const Case& c : cases) {
        WarningLog log;
        Engine engine;
        GameObject& o = engine.CreateObject(c.object);
        o.transform().SetPosition({0, 0, 5});
        c.build(o);
        // The builders write fields after adding the component, so each collider is refreshed here
        // to take them. The list holds components by their base type, hence the cast to pick out
        // colliders.
        for (auto& comp : o.Components())
            if (auto* col = dynamic_cast<Collider*>(comp.get())) col->Refresh();
        engine.Frame(0.02f);
        // The name is searched with its quotes and must share a message with the reason.
        EXPECT_TRUE(log.Contains(std::string("\"") + c.object + "\"", c.reason)) << c.object;
        RaycastHit hit;
        // The object stands at z = 5, right on the line, so a miss shows that its shape stayed
        // out.
        EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 20}, hit)) << c.object;
    }
}

TEST(Colliders, ABodyWithABadColliderStillFallsAndWarns) {
    WarningLog log;
    Engine engine;
    GameObject& o = engine.CreateObject("crate");
    o.transform().SetPosition({0, 10, 0});
    o.AddComponent<BoxCollider>().size = {0, 0, 0};
    o.GetComponent<BoxCollider>()->Refresh();
    o.AddComponent<Rigidbody>();
    StepFrames(engine, 10, 0.02f);
    EXPECT_TRUE(log.Contains("\"crate\"", "no volume"));
    // Ten frames are 0.2 s of fall, about 0.2 m, enough to tell a falling body from one left out
    // of the simulation.
    EXPECT_LT(o.transform().position().y, 10.0f);
}

}  // namespace
}  // namespace mf::test
