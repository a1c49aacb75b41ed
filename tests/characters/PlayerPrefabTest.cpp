/*
 * Loads the Player prefab and checks the parts of its hierarchy that code relies on. The first
 * test goes from scene text to the tagged object, then to child zero and its Animator, whose
 * parameters are looked up after one frame. The second turns the neck bone and compares world
 * positions straight afterwards, with no frame stepped in between, so the stains must follow
 * through their transforms alone.
 */
#include <gtest/gtest.h>

#include "../support/TestWorld.h"
#include "characters/PlayerAnimationC.h"
#include "characters/PlayerMove.h"
#include "game/GameTypes.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"

namespace mf::test {
namespace {

TEST(PlayerPrefab, ThePlayerModelIsTheFirstChildWithTheWalkParameters) {
    TestWorld world;
    Engine& engine = world.engine;
    // The load reports problems as text, so an empty string means success.
    ASSERT_EQ(LoadSceneText(engine, R"({"objects": [{"id": "Player", "prefab": "prefabs/Player"},
                                                    {"id": "MainCamera", "prefab": "prefabs/FollowCamera"}]})"),
              "");
    GameObject* player = engine.FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->GetComponent<PlayerMove>(), nullptr);
    ASSERT_GE(player->ChildCount(), 1u);
    auto* animator = player->Child(0).GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(player->GetComponent<PlayerAnimationC>()->mainModel.Get(), &player->Child(0));
    StepFrames(engine, 1, 0.02f);
    for (const char* p : {"walk", "walkBlend", "idle", "stand"}) EXPECT_TRUE(animator->HasParameter(p)) << p;
    EXPECT_NE(engine.FindWithTag("MainCamera"), nullptr);
}

// The ink from the book lands on the face and rides on the head bone: a turned and nodding head
// takes the face stain with it, while the stain on the shirt stays on the chest.
TEST(PlayerPrefab, TheFaceInkFollowsTheHeadAndTheShirtInkTheChest) {
    TestWorld world;
    world.Load(Json::array({{{"id", "Player"}, {"prefab", "prefabs/Player"}}}));
    GameObject& face = world.Get("Player/inkStain");
    GameObject& shirt = world.Get("Player/inkOnShirt");
    ASSERT_EQ(face.transform().childCount(), 1u);
    const Transform& faceInk = face.transform().GetChild(0);
    Transform& head = world.Get("Player/model/head").transform();
    Transform& neck = *head.parent();
    // The stain's place in head space, taken in the rest pose, is the reference: if the stain
    // rides on the head, mapping this point back through the turned head gives its new world
    // position.
    const glm::vec3 onHead = head.InverseTransformPoint(faceInk.position());
    EXPECT_GT(onHead.z, 0.1f) << "on the front of the face";
    const glm::vec3 shirtBefore = shirt.transform().position();
    struct Turn {
        glm::vec3 neckDegrees;
        const char* what;
    };
    for (Turn t : {Turn{{0, 60, 0}, "looking aside"}, Turn{{-25, 0, 0}, "looking up"},
                   Turn{{20, -40, 10}, "nodding aside"}}) {
        const glm::vec3 before = faceInk.position();
        neck.SetLocalEulerAngles(t.neckDegrees);
        EXPECT_LT(glm::distance(faceInk.position(), head.TransformPoint(onHead)), 1e-4f) << t.what;
        // Without this check, a head that never turned would pass the one above, because neither
        // the stain nor the head would have moved.
        EXPECT_GT(glm::distance(faceInk.position(), before), 0.03f) << t.what << ": the stain moved";
        EXPECT_LT(glm::distance(shirt.transform().position(), shirtBefore), 1e-4f) << t.what;
        // Back to the rest pose, so that the next turn measures its movement from there and not
        // from the previous turn.
        neck.SetLocalEulerAngles({0, 0, 0});
    }
}

}  // namespace
}  // namespace mf::test
