// The things the levels put in the player's hand, as the level files make them: each is held by
// its grip, the toothbrush comes to the mouth while the Brush clip plays, and the watering can
// hangs upright while carried and tips forward to pour.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <glm/geometric.hpp>

#include "../support/TestWorld.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "tasks/HoldPoint.h"

namespace mf::test {
namespace {

// The object with this id in a shipped level file, or null.
Json LevelObject(int level, const std::string& id) {
    char name[32];
    std::snprintf(name, sizeof name, "Level%02d.json", level);
    std::ifstream in(SourceAssets() / "scenes" / "levels" / name);
    if (!in) return nullptr;
    const Json file = Json::parse(in, nullptr, true, true);
    std::function<Json(const Json&)> find = [&](const Json& j) -> Json {
        if (j.is_object()) {
            if (j.value("id", "") == id) return j;
            for (const auto& [key, v] : j.items())
                if (Json hit = find(v); !hit.is_null()) return hit;
        } else if (j.is_array()) {
            for (const Json& v : j)
                if (Json hit = find(v); !hit.is_null()) return hit;
        }
        return nullptr;
    };
    return find(file);
}

// The player and one item from a level, the item taken into its place (a hand or a hold in one).
struct HeldWorld : TestWorld {
    GameObject* item = nullptr;
    GameObject* place = nullptr;

    HeldWorld(int level, const std::string& id, const std::string& placeId) {
        Json object = LevelObject(level, id);
        if (object.is_null()) throw std::runtime_error("level " + std::to_string(level) + " has no " + id);
        Json ground = At(Obj("ground", {Comp("BoxCollider", {{"size", {20, 1, 20}}})}), 0, -0.5f, 0);
        Load(Json::array({{{"id", "Player"}, {"prefab", "prefabs/Player"}}, ground, object}));
        item = &Get(id);
        place = &Get(placeId);
        const ItemPose pose = PoseAt(*item, *place);
        item->transform().SetParent(&place->transform(), true);
        item->transform().SetPosition(pose.position);
        item->transform().SetRotation(pose.rotation);
    }
    Animator& PlayerAnimator() { return Get<Animator>("Player/model"); }
    const Transform& GripTransform() const { return GripOf(*item)->transform(); }
};

TEST(HeldItems, EachItemTheLevelsHoldByAHandlesSitsWithItsGripAtTheHand) {
    struct Case {
        int level;
        const char* item;
        const char* place;
    };
    for (Case c : {Case{0, "Toothbrush", "Player/model/handR"}, Case{1, "WateringCan", "Player/model/handR"},
                   Case{17, "WateringCan", "Player/model/handR"}, Case{6, "Book", "Player/model/handR"},
                   Case{7, "RackBall", "Player/model/handR"}, Case{15, "ShoeBox", "Player/model/handR"},
                   Case{16, "DroppedBook", "Player/model/handR"}, Case{20, "Milk", "Player/model/handR"},
                   Case{20, "Bread", "Player/model/handL"}}) {
        SCOPED_TRACE(std::string("level ") + std::to_string(c.level) + ", " + c.item);
        HeldWorld w(c.level, c.item, c.place);
        ASSERT_NE(GripOf(*w.item), nullptr) << "no grip";
        w.Frames(3);  // the idle clip moves the hand; the item goes with it
        const Transform& hand = w.place->transform();
        EXPECT_LT(glm::distance(w.GripTransform().position(), hand.position()), 1e-3f);
        EXPECT_GT(glm::dot(w.GripTransform().up(), hand.up()), 0.999f);
    }
}

TEST(HeldItems, WhileTheBrushClipPlaysTheBrushHeadIsAtTheMouthAndMovesSideToSide) {
    HeldWorld w(0, "Toothbrush", "Player/model/handR");
    const Transform& head = w.Get("Player/model/head").transform();
    const Transform& brush = w.item->transform();
    // The bristles, and the mouth on the front of the face, in the models' own axes.
    auto gap = [&] {
        return glm::distance(brush.TransformPoint({0, 0.087f, 0.01f}),
                             head.TransformPoint({0, -0.05f, 0.15f}));
    };
    EXPECT_GT(gap(), 0.35f) << "held at the side before";
    w.PlayerAnimator().Play("Brush");
    float nearest = 1.0f, farthest = 0.0f, left = 1.0f, right = -1.0f;
    for (float t = 0.0f; t < 3.0f; t += Clock::kFixedDeltaTime) {
        w.Frames(1);
        if (t < 0.75f || t > 2.25f) continue;  // on the way up and down
        nearest = std::min(nearest, gap());
        farthest = std::max(farthest, gap());
        const float across = head.InverseTransformPoint(brush.TransformPoint({0, 0.087f, 0})).x;
        left = std::min(left, across);
        right = std::max(right, across);
    }
    EXPECT_LT(farthest, 0.07f) << "the bristles stay at the mouth through the strokes";
    EXPECT_LT(nearest, 0.04f);
    EXPECT_GT(right - left, 0.02f) << "brushing side to side";
    w.Seconds(1.0f);
    EXPECT_EQ(w.PlayerAnimator().currentStateName(), "Idle");
    EXPECT_GT(gap(), 0.35f) << "and back down";
}

TEST(HeldItems, TheCanHangsUprightWhileCarriedAndTipsItsSpoutDownToPour) {
    HeldWorld w(1, "WateringCan", "Player/model/handR");
    const Transform& can = w.item->transform();
    const Transform& rose = w.Get("WateringCan").transform().GetChild(0);  // the stream, at the rose
    w.PlayerAnimator().SetBool("pickcan", true);
    w.Seconds(1.0f);
    EXPECT_GT(glm::dot(can.up(), glm::vec3(0, 1, 0)), 0.96f) << "upright in the carrying hand";
    EXPECT_GT(can.position().y - w.Get("Player").transform().position().y, 0.3f) << "clear of the ground";
    w.PlayerAnimator().SetBool("pickcan", false);
    w.PlayerAnimator().SetBool("watering", true);
    w.Seconds(1.0f);
    const glm::vec3 spout = glm::normalize(rose.position() - w.GripTransform().position());
    EXPECT_LT(spout.y, -0.3f) << "the rose below the handle";
    EXPECT_LT(rose.up().y, 0.5f) << "the stream leaves along the tipped spout";
}

}  // namespace
}  // namespace mf::test
