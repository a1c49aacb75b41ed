// The world's modelled pieces as the play scene places them: every model the world names loads,
// each piece with a collider stands where its collider stands (on the same floor, turned so that
// the collider's footprint lies inside the model's), and nothing sinks below the ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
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

std::vector<Piece> WorldPieces(test::TestWorld& world) {
    world.Open("MainScene");
    std::vector<Piece> pieces;
    if (GameObject* root = world.Find("World")) Collect(*root, pieces);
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
        EXPECT_GT(p.model.min.y, -kFloorTolerance) << "sinks below the ground";
        if (!p.hasCollider) continue;
        ++checked;
        EXPECT_NEAR(p.model.min.y, p.collider.min.y, kFloorTolerance) << "floats or sinks";
        for (int axis : {0, 2}) {
            EXPECT_LE(p.model.min[axis], p.collider.min[axis] + kFootprintSlack) << "axis " << axis;
            EXPECT_GE(p.model.max[axis], p.collider.max[axis] - kFootprintSlack) << "axis " << axis;
        }
    }
    EXPECT_GE(checked, 80);
}

}  // namespace
}  // namespace mf
