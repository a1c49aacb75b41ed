// The world's modelled pieces as the play scene places them: every model the world names loads,
// each piece with a collider stands where its collider stands (on the same floor, turned so that
// the collider's footprint lies inside the model's), and nothing sinks below the ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "../support/TestWorld.h"
#include "platform/physics/Colliders.h"
#include "platform/render/Model.h"
#include "platform/render/RenderComponents.h"

namespace mf {
namespace {

struct Bounds {
    glm::vec3 min{1e9f}, max{-1e9f};
    void Add(const glm::vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
};

// A box's corners carried into the world by the object's pose.
Bounds WorldBounds(const glm::mat4& pose, const glm::vec3& lo, const glm::vec3& hi) {
    Bounds b;
    for (int i = 0; i < 8; ++i)
        b.Add(
            glm::vec3(pose * glm::vec4(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z, 1.0f)));
    return b;
}

struct Piece {
    std::string id, mesh;
    Bounds model;
    bool hasCollider = false;
    Bounds collider;
};

void Collect(const GameObject& g, std::vector<Piece>& out) {
    const MeshRenderer* renderer = g.GetComponent<MeshRenderer>();
    if (renderer && IsModelName(renderer->mesh)) {
        Piece p{g.sceneId, renderer->mesh, {}, false, {}};
        const FoundMesh found = FindModelMesh(test::SourceAssets(), renderer->mesh);
        const glm::mat4 pose = g.transform().localToWorldMatrix();
        if (found.mesh) p.model = WorldBounds(pose, found.mesh->data.boundsMin, found.mesh->data.boundsMax);
        if (const BoxCollider* box = g.GetComponent<BoxCollider>()) {
            p.hasCollider = true;
            p.collider = WorldBounds(pose, box->center - box->size * 0.5f, box->center + box->size * 0.5f);
        }
        out.push_back(p);
    }
    for (std::size_t i = 0; i < g.ChildCount(); ++i) Collect(g.Child(i), out);
}

std::vector<Piece> WorldPieces(test::TestWorld& world, const char* root = "World") {
    world.Open("MainScene");
    std::vector<Piece> pieces;
    if (GameObject* found = world.Find(root)) Collect(*found, pieces);
    return pieces;
}

TEST(WorldModels, EveryModelTheWorldNamesLoadsWithoutAMessage) {
    test::TestWorld world;
    const std::vector<Piece> pieces = WorldPieces(world);
    EXPECT_GE(pieces.size(), 100u) << "the world draws its furniture and buildings as models";
    for (const Piece& p : pieces) EXPECT_TRUE(FindModelMesh(test::SourceAssets(), p.mesh).mesh) << p.id;
    for (const std::string& line : world.log) EXPECT_EQ(line.find("models/"), std::string::npos) << line;
}

TEST(WorldModels, EachPieceStandsWhereItsColliderStands) {
    test::TestWorld world;
    constexpr float kFloorTolerance = 0.03f;  // no floating above the collider's floor, no sinking
    constexpr float kFootprintSlack = 0.05f;
    int checked = 0;
    for (const Piece& p : WorldPieces(world)) {
        SCOPED_TRACE(p.id + " (" + p.mesh + ")");
        if (!p.hasCollider) {
            EXPECT_GT(p.model.min.y, -kFloorTolerance) << "sinks below the ground";
            continue;
        }
        ++checked;
        EXPECT_NEAR(p.model.min.y, p.collider.min.y, kFloorTolerance) << "floats or sinks";
        for (int axis : {0, 2}) {
            EXPECT_LE(p.model.min[axis], p.collider.min[axis] + kFootprintSlack) << "axis " << axis;
            EXPECT_GE(p.model.max[axis], p.collider.max[axis] - kFootprintSlack) << "axis " << axis;
        }
    }
    EXPECT_GE(checked, 80);
}

// The rooms' floors, walls and fences are built for the boxes they draw: each fills its collider
// and stays within a few centimetres of it (trim, sills and caps), so a box changed in a level
// script without its piece being built again shows here.
TEST(WorldModels, EveryRoomPieceFillsItsBox) {
    test::TestWorld world;
    constexpr float kInside = 0.005f, kProud = 0.05f;
    int checked = 0;
    for (const Piece& p : WorldPieces(world, "Environment")) {
        if (p.mesh.rfind("models/rooms.glb#", 0) != 0) continue;
        SCOPED_TRACE(p.id + " (" + p.mesh + ")");
        ASSERT_TRUE(p.hasCollider);
        ++checked;
        EXPECT_NEAR(p.model.min.y, p.collider.min.y, kInside) << "floats or sinks";
        for (int axis : {0, 1, 2}) {
            EXPECT_LE(p.model.max[axis], p.collider.max[axis] + kProud) << "axis " << axis;
            EXPECT_GE(p.model.max[axis], p.collider.max[axis] - kInside) << "axis " << axis;
            EXPECT_LE(p.model.min[axis], p.collider.min[axis] + kInside) << "axis " << axis;
            EXPECT_GE(p.model.min[axis], p.collider.min[axis] - kProud) << "axis " << axis;
        }
    }
    EXPECT_GE(checked, 100) << "the rooms of the home, the town and the school";
}

// Floors, paths and steps: the world box of every flat collider under the play scene's environment.
void CollectSlabs(const GameObject& g, std::vector<std::pair<std::string, Bounds>>& out) {
    if (const BoxCollider* box = g.GetComponent<BoxCollider>(); box && !box->isTrigger) {
        const Bounds b = WorldBounds(g.transform().localToWorldMatrix(), box->center - box->size * 0.5f,
                                     box->center + box->size * 0.5f);
        if (b.max.y - b.min.y <= 0.3f) out.emplace_back(g.sceneId, b);
    }
    for (std::size_t i = 0; i < g.ChildCount(); ++i) CollectSlabs(g.Child(i), out);
}

// Two floors whose tops lie in one plane where they overlap fight over every pixel there; where
// one piece lies on another it stands a few millimetres higher, or they only meet at an edge.
TEST(WorldModels, NoTwoFloorsLieFlushWhereTheyOverlap) {
    test::TestWorld world;
    world.Open("MainScene");
    std::vector<std::pair<std::string, Bounds>> slabs;
    if (GameObject* root = world.Find("Environment")) CollectSlabs(*root, slabs);
    ASSERT_GE(slabs.size(), 30u);
    constexpr float kFlush = 0.002f, kTouch = 0.01f;
    for (std::size_t i = 0; i < slabs.size(); ++i)
        for (std::size_t j = i + 1; j < slabs.size(); ++j) {
            const Bounds &a = slabs[i].second, &b = slabs[j].second;
            const float x = std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x);
            const float z = std::min(a.max.z, b.max.z) - std::max(a.min.z, b.min.z);
            EXPECT_FALSE(x > kTouch && z > kTouch && std::abs(a.max.y - b.max.y) < kFlush)
                << slabs[i].first << " and " << slabs[j].first << " overlap " << x << " x " << z
                << " m flush";
        }
}

}  // namespace
}  // namespace mf
