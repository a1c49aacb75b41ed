// What a scene changes on a skinned body it draws: the model's materials recoloured by their
// names, and bones the scene already has put in the model's resting places.
#include <gtest/gtest.h>

#include "../../support/TestWorld.h"
#include "ModelFixtures.h"
#include "platform/render/Model.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace mf {
namespace {

using test::Comp;
using test::Obj;

// Counts the lines that hold the text, not its occurrences: each comparison adds 0 or 1, so a line
// with the text twice still counts once.
int Mentions(const std::vector<std::string>& log, const std::string& text) {
    int n = 0;
    for (const std::string& line : log) n += line.find(text) != std::string::npos;
    return n;
}

// Each case loads one figure into a world of its own, so its log holds only that case's messages
// and can be counted exactly. The expected colours are listed in the order of the mesh's parts,
// not in the order the scene names them.
TEST(SkinnedLooksTest, ColoursReplaceTheNamedMaterialsAndKeepTheRest) {
    const glm::vec4 red{1, 0, 0, 1}, green{0, 1, 0, 1};
    const glm::vec4 wood{0.6f, 0.4f, 0.2f, 1}, sleeve{0.2f, 0.4f, 0.8f, 1};
    struct Case {
        const char* name;
        const char* mesh;
        Json colors;
        std::vector<glm::vec4> drawn;  // empty: the renderer's own list is left alone
        const char* unknown;           // a name the model does not have, said once
    };
    // The desk's parts are Wood, then Top. Colouring only Top red must therefore give {wood, red}:
    // the second entry changes and the first keeps the colour from the model.
    const Case cases[] = {
        {"one of two parts",
         "desk.glb#Desk",
         {{{"material", "Top"}, {"color", {1, 0, 0, 1}}}},
         {wood, red},
         nullptr},
        {"both parts",
         "desk.glb#Desk",
         {{{"material", "Wood"}, {"color", {0, 1, 0, 1}}}, {{"material", "Top"}, {"color", {1, 0, 0, 1}}}},
         {green, red},
         nullptr},
        {"a skinned mesh",
         "two_bone.gltf#Arm",
         {{{"material", "Sleeve"}, {"color", {1, 0, 0, 1}}}},
         {red},
         nullptr},
        {"a name it lacks",
         "two_bone.gltf#Arm",
         {{{"material", "Collar"}, {"color", {1, 0, 0, 1}}}},
         {sleeve},
         "no material named \"Collar\""},
        {"no colours", "two_bone.gltf#Arm", Json::array(), {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder is declared before the world that reads its assets, so it is destroyed after
        // it.
        test::ModelFolder folder;
        test::TestWorld world{{.assets = folder.assets}};
        world.Load(Json::array(
            {Obj("Figure",
                 Json::array({Comp("SkinnedMeshRenderer", {{"mesh", c.mesh}, {"colors", c.colors}})}))}));
        auto& figure = world.Get<SkinnedMeshRenderer>("Figure");
        // With no colours given, the renderer keeps a single default Material instead of a list
        // filled from the model.
        if (c.drawn.empty()) {
            ASSERT_EQ(figure.materials.size(), 1u);
            EXPECT_EQ(figure.materials[0], Material{}) << "the model's own materials draw";
        } else {
            // The sizes must agree before the loop indexes both lists.
            ASSERT_EQ(figure.materials.size(), c.drawn.size());
            for (std::size_t i = 0; i < c.drawn.size(); ++i)
                for (int k = 0; k < 4; ++k)
                    EXPECT_NEAR(figure.materials[i].color[k], c.drawn[i][k], 1e-5f) << i;
        }
        // For an unknown name its exact message must appear once. In the other cases the general
        // text "no material named" must not appear at all, whatever name would follow it.
        EXPECT_EQ(Mentions(world.log, c.unknown ? c.unknown : "no material named"), c.unknown ? 1 : 0);
    }
}

// Runs the same scene twice, with placeBones off and on. Both times the scene's own Shoulder and
// Elbow must serve as the bones; only their local position and rotation may differ.
TEST(SkinnedLooksTest, PlacedBonesTakeTheModelsRestingPlacesAndStayTheScenesObjects) {
    for (bool place : {false, true}) {
        SCOPED_TRACE(place ? "placed" : "kept");
        test::ModelFolder folder;
        test::TestWorld world{{.assets = folder.assets}};
        Json shoulder = Obj("Shoulder", Json::array(), {Obj("Elbow")});
        shoulder["name"] = "Shoulder";
        shoulder["children"][0]["name"] = "Elbow";
        // These places differ on purpose from the model's rest, where the shoulder is at the
        // origin and the elbow is unturned at (1, 0, 0), so the two runs cannot give the same
        // result.
        shoulder["position"] = {0, 3, 0};
        shoulder["children"][0]["position"] = {0, 2, 0};
        shoulder["children"][0]["rotation"] = {0, 0, 30};
        Json arm = Obj("Arm",
                       Json::array({Comp("SkinnedMeshRenderer",
                                         {{"mesh", "two_bone.gltf#Arm"}, {"placeBones", place}})}),
                       {shoulder});
        world.Load(Json::array({arm}));
        auto& skinned = world.Get<SkinnedMeshRenderer>("Arm");
        GameObject& figure = world.Get("Arm");
        // Checked before Child(0) is used; a second Shoulder made from the model would raise the
        // count to 2.
        ASSERT_EQ(figure.ChildCount(), 1u) << "no bone is made twice";
        GameObject& elbow = figure.Child(0).Child(0);
        const std::vector<GameObject*> bones = skinned.bones();
        ASSERT_EQ(bones.size(), 2u);
        // Compares addresses, so a copy with the same name and place would not pass.
        EXPECT_EQ(bones[0], &figure.Child(0));
        EXPECT_EQ(bones[1], &elbow);
        const glm::vec3 expected = place ? glm::vec3(1, 0, 0) : glm::vec3(0, 2, 0);
        EXPECT_NEAR(glm::length(elbow.transform().localPosition() - expected), 0.0f, 1e-5f);
        EXPECT_NEAR(figure.Child(0).transform().localPosition().y, place ? 0.0f : 3.0f, 1e-5f);
        // The angle gives the size of the turn but not its axis: 30 degrees, about 0.524 radians,
        // when the scene's pose is kept, and 0 when the model's rest replaces it.
        EXPECT_NEAR(glm::angle(elbow.transform().localRotation()), place ? 0.0f : glm::radians(30.0f), 1e-4f);
    }
}

}  // namespace
}  // namespace mf
