// How changes to a collider reach the physics world: poses and scales by themselves, shape
// fields through Refresh, a move of the object, or an animation track that writes them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "PhysicsFixtures.h"
#include "platform/Runtime.h"
#include "platform/animation/Animator.h"

namespace mf::test {
namespace {

// Where a line along +z from the origin first meets something, or -1.
float Front(const glm::vec3& from = {0, 0, 0}) {
    RaycastHit hit;
    return Physics::Linecast(from, from + glm::vec3(0, 0, 40), hit) ? hit.point.z : -1.0f;
}

struct ShapeChange {
    const char* name;
    std::function<void(GameObject& wall, BoxCollider& box)> pickUp;
    float front;  // where the 4 m deep wall's front face is seen afterwards
};

// The wall at z = 10 is first seen 1 m deep (front at 9.5); then its box is made 4 m deep.
TEST(ColliderSync, ShapeFieldsAreTakenWhenRefreshedMovedOrWritten) {
    const ShapeChange cases[] = {
        {"Refresh", [](GameObject&, BoxCollider& b) { b.Refresh(); }, 8.0f},
        {"ShapeFieldsWritten", [](GameObject&, BoxCollider& b) { b.ShapeFieldsWritten(); }, 8.0f},
        {"moved",
         [](GameObject& w, BoxCollider&) {
             w.transform().SetPosition({0, 0, 12});
         },
         10.0f},
        {"parent moved",
         [](GameObject& w, BoxCollider&) {
             w.transform().parent()->SetPosition({0, 0, 2});
         },
         10.0f},
        {"untouched", [](GameObject&, BoxCollider&) {}, 9.5f},
    };
    for (const ShapeChange& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        GameObject& room = engine.CreateObject("room");
        GameObject& wall = MakeBox(engine, "wall", {0, 0, 10}, {4, 4, 1});
        wall.transform().SetParent(&room.transform());
        MakeBox(engine, "far wall", {5, 0, 30}, {2, 4, 1});
        ASSERT_NEAR(Front(), 9.5f, 1e-3f);
        auto& box = *wall.GetComponent<BoxCollider>();
        box.size = {4, 4, 4};
        c.pickUp(wall, box);
        EXPECT_NEAR(Front(), c.front, 1e-3f);
        // A wall that was not touched keeps its place through every sync.
        EXPECT_NEAR(Front({5, 0, 0}), 29.5f, 1e-3f);
    }
}

// Writing the same fields again rebuilds nothing: a body inside a trigger stays inside.
TEST(ColliderSync, FieldsWrittenUnchangedKeepTheTriggerPairs) {
    Journal().clear();
    Engine engine;
    GameObject& zone = MakeBox(engine, "zone", {0, 0, 0}, {2, 2, 2}, true);
    zone.AddComponent<TriggerProbe>().label = "zone";
    GameObject& ball = engine.CreateObject("ball");
    ball.AddComponent<SphereCollider>().radius = 0.25f;
    ball.GetComponent<SphereCollider>()->Refresh();
    ball.AddComponent<Rigidbody>().isKinematic = true;
    for (int i = 0; i < 3; ++i) {
        zone.GetComponent<BoxCollider>()->ShapeFieldsWritten();
        engine.Frame(Clock::kFixedDeltaTime);
    }
    EXPECT_EQ(Journal(), (std::vector<std::string>{"zone:Enter:ball/Untagged", "zone:Stay:ball/Untagged",
                                                   "zone:Stay:ball/Untagged"}));
    // A real change does rebuild it: the pair is left and entered again.
    Journal().clear();
    zone.GetComponent<BoxCollider>()->size = {3, 3, 3};
    zone.GetComponent<BoxCollider>()->ShapeFieldsWritten();
    engine.Frame(Clock::kFixedDeltaTime);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"zone:Exit:ball/Untagged", "zone:Enter:ball/Untagged"}));
}

// A clip that grows a box collider's depth: the line meets the new face without a Refresh.
TEST(ColliderSync, AnAnimatedColliderFieldIsTaken) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("mf_collider_sync_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "grow.json") << R"({ "clips": {
      "Grow": { "length": 0.1, "tracks": [ { "path": "", "property": "BoxCollider.size.z", "keys": [[0, 1], [0.1, 5]] } ] }
    } })";
    {
        RuntimeOptions options;
        options.engine.assetsDir = dir;
        Runtime runtime(options);
        Engine& engine = runtime.engine();
        GameObject& wall = MakeBox(engine, "wall", {0, 0, 10}, {4, 4, 1});
        auto& player = wall.AddComponent<Animation>();
        player.clips = "grow.json";
        engine.Frame(Clock::kFixedDeltaTime);
        ASSERT_NEAR(Front(), 9.5f, 1e-3f);
        player.Play("Grow");
        for (int i = 0; i < 10; ++i) engine.Frame(Clock::kFixedDeltaTime);
        EXPECT_NEAR(wall.GetComponent<BoxCollider>()->size.z, 5.0f, 1e-3f);
        EXPECT_NEAR(Front(), 7.5f, 1e-3f);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
}  // namespace mf::test
