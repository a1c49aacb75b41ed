// The character figure wearing each shipped body and hair style: every bone of the body is one of
// the figure's own objects, in the body's resting place, so the clips (which key the hips' height
// and the joints' turns) move every body alike, and the hands hold at the end of each forearm.
#include <gtest/gtest.h>

#include "../support/TestWorld.h"
#include "platform/render/Model.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace mf::test {
namespace {

// A node's place in its model's space.
glm::vec3 RestOf(const Model& model, const std::string& name) {
    for (std::size_t n = 0; n < model.nodes.size(); ++n)
        if (model.nodes[n].name == name) return glm::vec3(model.NodeMatrix(static_cast<int>(n))[3]);
    ADD_FAILURE() << "no node " << name;
    return glm::vec3(0);
}

Json Wearing(const std::string& body, const std::string& hair) {
    Json figure = {{"prefab", "prefabs/Character"}, {"id", "kid"}};
    figure["overrides"] = {
        {"body", {{"fields", {{"SkinnedMeshRenderer", {{"mesh", body}}}}}}},
        {"hair",
         {{"fields", {{"MeshRenderer", {{"mesh", hair}, {"materials", {{{"color", {0.2, 0.1, 0, 1}}}}}}}}}}}};
    return figure;
}

TEST(CharacterLooks, EveryBodyFitsTheFigureWithoutAMessage) {
    const char* bodies[] = {"models/student.glb#Body", "models/student_girl.glb#Body",
                            "models/adult.glb#Body", "models/adult_woman.glb#Body"};
    const char* hair[] = {"Short", "Spiky", "Bob", "Ponytail", "Long", "Bun", "Neat"};
    for (const char* style : hair)
        EXPECT_NE(FindModelMesh(SourceAssets(), std::string("models/hair.glb#") + style).mesh, nullptr)
            << style;
    for (std::size_t i = 0; i < std::size(bodies); ++i) {
        SCOPED_TRACE(bodies[i]);
        TestWorld world;
        world.Load(
            Json::array({Wearing(bodies[i], std::string("models/hair.glb#") + hair[i % std::size(hair)])}));
        EXPECT_EQ(world.log, std::vector<std::string>{});
        auto& skin = world.Get<SkinnedMeshRenderer>("kid/body");
        ASSERT_NE(skin.modelMesh(), nullptr);
        GameObject& root = world.Get("kid");
        const std::vector<GameObject*> bones = skin.bones();
        ASSERT_EQ(bones.size(), 14u);
        for (GameObject* bone : bones) {
            ASSERT_NE(bone, nullptr);
            EXPECT_NE(bone->Parent(), &skin.gameObject()) << bone->name << " was made, not found";
        }
        std::shared_ptr<const Model> model = LoadModel(SourceAssets(), SplitModelName(bodies[i]).first);
        ASSERT_NE(model, nullptr);
        // Before any clip poses it, each hand sits where the body's hand is, at its forearm's end.
        for (const char* hand : {"kid/handL", "kid/handR"}) {
            GameObject& h = world.Get(hand);
            const glm::vec3 rest = RestOf(*model, h.name);
            const glm::vec3 placed = glm::vec3(glm::inverse(root.transform().localToWorldMatrix()) *
                                               glm::vec4(h.transform().position(), 1));
            EXPECT_LT(glm::distance(placed, rest), 1e-4f) << hand;
        }
        // The clips key the hips' height for a body whose hips rest at 0.9, and the adult's
        // head stands higher than the students'.
        EXPECT_NEAR(RestOf(*model, "Hips").y, 0.9f, 1e-4f);
        EXPECT_GT(RestOf(*model, "Head").y, i < 2 ? 1.6f : 1.7f);
    }
}

}  // namespace
}  // namespace mf::test
