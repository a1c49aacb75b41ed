#include <gtest/gtest.h>

#include "../support/TestWorld.h"
#include "characters/PlayerAnimationC.h"
#include "characters/PlayerMove.h"
#include "game/GameTypes.h"
#include "platform/animation/Animator.h"

namespace mf::test {
namespace {

TEST(PlayerPrefab, ThePlayerModelIsTheFirstChildWithTheWalkParameters) {
    TestWorld world;
    Engine& engine = world.engine;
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

}  // namespace
}  // namespace mf::test
