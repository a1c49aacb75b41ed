// glTF models: what a good file gives (meshes of several parts, their materials, pictures and
// vertex colours, the node tree, skins) and what a bad one does (one message, no model).
#include "platform/render/Model.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "../../support/TestWorld.h"
#include "ModelFixtures.h"

namespace mf {
namespace {

int CountLines(const std::vector<std::string>& log, const std::string& part) {
    return static_cast<int>(std::count_if(
        log.begin(), log.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; }));
}

void ExpectNear(glm::vec4 a, glm::vec4 b) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(a[i], b[i], 1e-3f) << i;
}

TEST(ModelTest, ABinaryModelGivesItsMeshesPartsMaterialsColoursAndNodes) {
    test::ModelFolder folder;
    test::TestWorld world({.assets = folder.assets});
    auto model = LoadModel(folder.assets, "desk.glb");
    ASSERT_TRUE(model);
    EXPECT_TRUE(world.log.empty()) << world.log.front();
    ASSERT_EQ(model->meshes.size(), 2u);
    const ModelMesh* desk = model->FindMesh("Desk");
    ASSERT_TRUE(desk);
    EXPECT_EQ(model->FindMesh(""), desk);  // the first mesh when none is named
    EXPECT_EQ(model->FindMesh("Chair"), nullptr);
    // Two primitives of two triangles each, unrolled three vertices a triangle.
    ASSERT_EQ(desk->data.partStarts, (std::vector<std::size_t>{0, 6}));
    ASSERT_EQ(desk->data.vertices.size(), 12u);
    EXPECT_TRUE(desk->data.joints.empty());
    EXPECT_EQ(desk->skin, -1);
    // The legs' vertex colours in index order (0, 2, 1): red, blue, green; the top has none.
    ASSERT_EQ(desk->data.colors.size(), 12u);
    ExpectNear(desk->data.colors[0], {1, 0, 0, 1});
    ExpectNear(desk->data.colors[1], {0, 0, 1, 1});
    ExpectNear(desk->data.colors[2], {0, 1, 0, 1});
    ExpectNear(desk->data.colors[7], {1, 1, 1, 1});
    // Without normals in the file, faces get their own; the legs' quad faces up.
    EXPECT_NEAR(desk->data.vertices[0].normal.y, 1.0f, 1e-5f);
    ASSERT_EQ(desk->materials.size(), 2u);
    ExpectNear(desk->materials[0].color, {0.6f, 0.4f, 0.2f, 1});
    EXPECT_EQ(desk->materials[0].texture, "");
    EXPECT_EQ(desk->materials[1].texture, "desk.glb#image0");
    ASSERT_EQ(model->images.size(), 1u);
    const PixelImage& picture = model->images[0];
    ASSERT_EQ(picture.width, 2);
    EXPECT_EQ(picture.At(1, 0), glm::ivec4(0, 255, 0, 255));
    EXPECT_EQ(picture.At(1, 1), glm::ivec4(255, 255, 0, 128));
    // The drawer hangs below the desk, moved along its parent.
    ASSERT_EQ(model->nodes.size(), 2u);
    EXPECT_EQ(model->nodes[1].name, "Drawer");
    EXPECT_EQ(model->nodes[1].parent, 0);
    EXPECT_NEAR(model->NodeMatrix(1)[3].y, 0.5f, 1e-6f);
    // A primitive without indices draws its vertices in order.
    EXPECT_EQ(model->FindMesh("Drawer")->data.vertices.size(), 3u);
    // Loaded once: the same model again.
    EXPECT_EQ(LoadModel(folder.assets, "desk.glb"), model);
}

TEST(ModelTest, ASkinnedModelGivesItsBonesAndWeights) {
    test::ModelFolder folder;
    test::TestWorld world({.assets = folder.assets});
    auto model = LoadModel(folder.assets, "two_bone.gltf");
    ASSERT_TRUE(model);
    const ModelMesh* arm = model->FindMesh("Arm");
    ASSERT_TRUE(arm);
    ASSERT_EQ(arm->skin, 0);
    const ModelSkin& skin = model->skins[0];
    EXPECT_EQ(skin.joints, (std::vector<int>{1, 2}));
    EXPECT_NEAR(skin.inverseBind[1][3].x, -1.0f, 1e-6f);
    ASSERT_EQ(arm->data.joints.size(), arm->data.vertices.size());
    ASSERT_EQ(arm->data.weights.size(), arm->data.vertices.size());
    for (std::size_t i = 0; i < arm->data.vertices.size(); ++i) {
        const glm::vec4 w = arm->data.weights[i];
        EXPECT_NEAR(w.x + w.y + w.z + w.w, 1.0f, 1e-5f);
        const float x = arm->data.vertices[i].position.x;
        // The shoulder holds what is before the elbow, the elbow what is after, half each at it.
        EXPECT_NEAR(w.y, x < 0.99f ? 0.0f : (x < 1.01f ? 0.5f : 1.0f), 1e-5f) << x;
    }
    ExpectNear(arm->materials[0].color, {0.2f, 0.4f, 0.8f, 1});
}

TEST(ModelTest, PicturesAreReadBesideTheModelButNeverFromOutsideTheAssets) {
    test::ModelFolder folder;
    test::TestWorld world({.assets = folder.assets});
    struct Case {
        const char* file;
        bool textured;
    };
    for (const Case& c : {Case{"external_texture.gltf", true}, Case{"missing_texture.gltf", false},
                          Case{"escaping_texture.gltf", false}}) {
        world.log.clear();
        auto model = LoadModel(folder.assets, c.file);
        // A picture that cannot be had leaves the model usable, drawn in the plain colour.
        ASSERT_TRUE(model) << c.file;
        ASSERT_EQ(model->meshes.size(), 1u);
        EXPECT_EQ(model->meshes[0].materials[0].texture.empty(), !c.textured) << c.file;
        EXPECT_EQ(CountLines(world.log, c.file), c.textured ? 0 : 1) << c.file;
        if (c.textured) {
            EXPECT_EQ(model->images[0].At(0, 0), glm::ivec4(10, 20, 30, 255));
        }
    }
}

TEST(ModelTest, ABadFileGivesOneMessageAndNoModel) {
    test::ModelFolder folder;
    test::TestWorld world({.assets = folder.assets});
    struct Case {
        const char* file;
        const char* fault;
    };
    for (const Case& c : {Case{"broken.glb", ""}, Case{"bad_indices.gltf", "an index past the vertices"},
                          Case{"not_there.glb", ""}, Case{"../picture.png.glb", ""}}) {
        world.log.clear();
        std::string error;
        EXPECT_FALSE(LoadModel(folder.assets, c.file, &error)) << c.file;
        EXPECT_NE(error, "") << c.file;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
        // Asked for again (as every renderer that draws it does), it is not read or reported again.
        EXPECT_FALSE(LoadModel(folder.assets, c.file));
        EXPECT_EQ(CountLines(world.log, c.file), 1) << c.file;
    }
}

TEST(ModelTest, ModelNamesSayTheFileAndTheMesh) {
    EXPECT_TRUE(IsModelName("models/desk.glb"));
    EXPECT_TRUE(IsModelName("models/desk.gltf#Drawer"));
    EXPECT_FALSE(IsModelName("meshes/desk.obj"));
    EXPECT_FALSE(IsModelName("box"));
    EXPECT_EQ(SplitModelName("models/desk.glb#Drawer"),
              (std::pair<std::string, std::string>{"models/desk.glb", "Drawer"}));
    EXPECT_EQ(SplitModelName("models/desk.glb").second, "");
}

}  // namespace
}  // namespace mf
