// Skinned meshes: the bones are scene objects, a pose bends the vertices as the bones move them,
// and a clip keyed on bones moves a skinned body exactly as it moves a figure of rigid parts.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "../../support/TestWorld.h"
#include "ModelFixtures.h"
#include "platform/animation/Animator.h"
#include "platform/render/Model.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Skinning.h"

namespace mf {
namespace {

using test::Comp;
using test::Obj;

glm::quat AboutZ(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)); }

void ExpectNear(glm::vec3 a, glm::vec3 b, const std::string& what) {
    EXPECT_NEAR(glm::length(a - b), 0.0f, 1e-4f) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ")";
}

struct ArmWorld {
    test::ModelFolder folder;
    test::TestWorld world{{.assets = folder.assets}};
    SkinnedMeshRenderer* arm = nullptr;
    // The arm, with any other objects of the scene beside it.
    explicit ArmWorld(Json others = Json::array()) {
        others.push_back(
            Obj("Arm", Json::array({Comp("SkinnedMeshRenderer", {{"mesh", "two_bone.gltf#Arm"}})})));
        world.Load(others);
        arm = &world.Get<SkinnedMeshRenderer>("Arm");
    }
    GameObject& Bone(const char* path) {
        GameObject* b = world.Get("Arm").FindChild(path);
        if (!b) throw std::runtime_error(std::string("no bone ") + path);
        return *b;
    }
};

TEST(SkinningTest, TheModelsBonesBecomeObjectsBelowTheRenderer) {
    ArmWorld w;
    const std::vector<GameObject*> bones = w.arm->bones();
    ASSERT_EQ(bones.size(), 2u);
    EXPECT_EQ(bones[0], &w.Bone("Shoulder"));
    EXPECT_EQ(bones[1], &w.Bone("Shoulder/Elbow"));
    EXPECT_NEAR(bones[1]->transform().localPosition().x, 1.0f, 1e-6f);
    // At rest every bone matrix is the identity, and the mesh is as the file has it.
    for (const glm::mat4& m : w.arm->BoneMatrices())
        for (int c = 0; c < 4; ++c)
            ExpectNear(glm::vec3(m[c] - glm::mat4(1.0f)[c]), glm::vec3(0), "bone at rest");
    const std::vector<glm::vec3> posed = w.arm->PosedPositions();
    ASSERT_EQ(posed.size(), w.arm->modelMesh()->data.vertices.size());
    for (std::size_t i = 0; i < posed.size(); ++i)
        ExpectNear(posed[i], w.arm->modelMesh()->data.vertices[i].position, "rest " + std::to_string(i));
}

TEST(SkinningTest, ABentElbowMovesTheForearmAndHalfTheElbowRing) {
    // Vertices of the arm (y, z = +-0.1) for the shoulder and elbow turned about Z, worked out by
    // hand: past the elbow a vertex turns about (1, 0, 0); at the elbow it is half turned.
    struct Case {
        float shoulder, elbow;
        glm::vec3 rest, posed;
    };
    const Case cases[] = {
        {0, 90, {2, 0.1f, 0.1f}, {0.9f, 1, 0.1f}},
        {0, 90, {1.5f, -0.1f, 0.1f}, {1.1f, 0.5f, 0.1f}},
        {0, 90, {1, 0.1f, -0.1f}, {0.95f, 0.05f, -0.1f}},  // (1, 0.1) and (0.9, 0) half and half
        {0, 90, {0.5f, 0.1f, 0.1f}, {0.5f, 0.1f, 0.1f}},   // the upper arm stays
        {90, 0, {2, 0.1f, 0.1f}, {-0.1f, 2, 0.1f}},        // the whole arm turns about the shoulder
        {90, 90, {2, 0.1f, 0.1f}, {-1, 0.9f, 0.1f}},
        {0, 180, {2, 0.1f, 0.1f}, {0, -0.1f, 0.1f}},  // folded back onto the upper arm
    };
    for (const Case& c : cases) {
        ArmWorld w;
        // Moving the whole figure changes nothing in its own space.
        w.world.Get("Arm").transform().SetPosition({5, 0, -3});
        w.world.Get("Arm").transform().SetRotation(glm::angleAxis(1.0f, glm::vec3(0, 1, 0)));
        w.Bone("Shoulder").transform().SetLocalRotation(AboutZ(c.shoulder));
        w.Bone("Shoulder/Elbow").transform().SetLocalRotation(AboutZ(c.elbow));
        const MeshData& mesh = w.arm->modelMesh()->data;
        const std::vector<glm::vec3> posed = w.arm->PosedPositions();
        int seen = 0;
        for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
            if (glm::length(mesh.vertices[i].position - c.rest) > 1e-5f) continue;
            ExpectNear(posed[i], c.posed,
                       "shoulder " + std::to_string(c.shoulder) + " elbow " + std::to_string(c.elbow));
            ++seen;
        }
        EXPECT_GT(seen, 0) << "no vertex at the rest position";
    }
}

TEST(SkinningTest, TheCpuSumIgnoresJointsPastThePalette) {
    const std::vector<glm::mat4> palette{glm::translate(glm::mat4(1.0f), glm::vec3(1, 0, 0))};
    // Joint 3 is past the palette: it counts as a bone that does not move.
    ExpectNear(SkinPoint({0, 0, 0}, {0, 3, 0, 0}, {0.5f, 0.5f, 0, 0}, palette), {0.5f, 0, 0},
               "clamped joint");
}

// Both figures nod the elbow with the same clip; the rigid hand sits where the skinned forearm's
// tip is.
const char* const kNod = R"({
  "clips": { "clips": {
    "Nod": { "length": 1, "loop": false, "tracks": [
        { "path": "Shoulder", "property": "rotation.y", "keys": [[0, 0], [1, 30]] },
        { "path": "Shoulder/Elbow", "property": "rotation.z", "keys": [[0, 0], [1, 90]] } ] } } },
  "defaultState": "Nod",
  "states": [ { "name": "Nod", "clip": "Nod" } ]
})";

TEST(SkinningTest, AClipKeyedOnBonesBendsTheSkinnedBodyAsItMovesAJointedFigure) {
    // A jointed figure of the same bones, with a rigid hand where the forearm ends.
    const Json hand = test::At(Obj("Hand"), 1, 0, 0);
    const Json elbow = test::At(Obj("Elbow", Json::array(), Json::array({hand})), 1, 0, 0);
    ArmWorld w(Json::array(
        {Obj("Figure", Json::array(), Json::array({Obj("Shoulder", Json::array(), Json::array({elbow}))}))}));
    auto controller = std::make_shared<AnimatorController>();
    ASSERT_EQ(AnimatorController::Parse(Json::parse(kNod), ".", *controller), "");
    GameObject& figure = w.world.Get("Figure");
    GameObject& skinned = w.world.Get("Arm");
    figure.AddComponent<Animator>().SetController(controller);
    skinned.AddComponent<Animator>().SetController(controller);
    const MeshData& mesh = w.arm->modelMesh()->data;
    for (int step = 0; step < 4; ++step) {
        w.world.Seconds(0.25f);
        const GameObject* elbow = figure.FindChild("Shoulder/Elbow");
        ASSERT_TRUE(elbow);
        // The same local pose on both figures' bones...
        const glm::quat a = elbow->transform().localRotation(),
                        b = w.Bone("Shoulder/Elbow").transform().localRotation();
        EXPECT_NEAR(std::fabs(glm::dot(a, b)), 1.0f, 1e-5f) << "step " << step;
        // ...and the forearm's tip ring, centred on (2, 0, 0) at rest, around the rigid hand.
        const glm::vec3 hand = figure.FindChild("Shoulder/Elbow/Hand")->transform().position();
        const std::vector<glm::vec3> posed = w.arm->PosedPositions();
        glm::vec3 tip(0);
        int n = 0;
        for (std::size_t i = 0; i < mesh.vertices.size(); ++i)
            if (mesh.vertices[i].position.x > 1.99f) {
                tip += posed[i];
                ++n;
            }
        ASSERT_GT(n, 0);
        ExpectNear(tip / static_cast<float>(n), hand, "step " + std::to_string(step));
    }
    // The clip has played to its end: the elbow is bent.
    EXPECT_NEAR(glm::degrees(glm::angle(w.Bone("Shoulder/Elbow").transform().localRotation())), 90.0f, 0.5f);
}

TEST(SkinningTest, ASkinOfMoreBonesThanTheShaderTakesIsDrawnAtRestAndSaidOnce) {
    test::ModelFolder folder;
    test::TestWorld world({.assets = folder.assets});
    world.Load(
        Json::array({Obj("A", Json::array({Comp("SkinnedMeshRenderer", {{"mesh", "many_bones.gltf"}})})),
                     Obj("B", Json::array({Comp("SkinnedMeshRenderer", {{"mesh", "many_bones.gltf"}})}))}));
    world.Frames(2);
    SkinnedMeshRenderer& a = world.Get<SkinnedMeshRenderer>("A");
    EXPECT_TRUE(a.BoneMatrices().empty());
    const std::vector<glm::vec3> posed = a.PosedPositions();
    ASSERT_EQ(posed.size(), 3u);
    ExpectNear(posed[1], {1, 0, 0}, "at rest");
    int said = 0;
    for (const std::string& line : world.log) said += line.find("more than the 48") != std::string::npos;
    EXPECT_EQ(said, 1);
}

TEST(SkinningTest, ABrokenOrMissingModelLeavesTheFigureWithoutBonesAndSaysSoOnce) {
    test::ModelFolder folder;
    test::TestWorld world({.assets = folder.assets});
    world.Load(
        Json::array({Obj("A", Json::array({Comp("SkinnedMeshRenderer", {{"mesh", "broken.glb#Body"}})})),
                     Obj("B", Json::array({Comp("SkinnedMeshRenderer", {{"mesh", "broken.glb#Body"}})})),
                     Obj("C", Json::array({Comp("SkinnedMeshRenderer", {{"mesh", "two_bone.gltf#Leg"}})}))}));
    world.Frames(3);
    EXPECT_TRUE(world.Get<SkinnedMeshRenderer>("A").BoneMatrices().empty());
    EXPECT_TRUE(world.Get<SkinnedMeshRenderer>("C").PosedPositions().empty());
    int broken = 0, leg = 0;
    for (const std::string& line : world.log) {
        broken += line.find("broken.glb") != std::string::npos;
        leg += line.find("\"Leg\"") != std::string::npos;
    }
    EXPECT_EQ(broken, 1);
    EXPECT_EQ(leg, 1);
}

}  // namespace
}  // namespace mf
