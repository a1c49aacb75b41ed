// Items held in a hand are held by their grips; put anywhere else they stand on their origins.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "ItemTaskRig.h"
#include "platform/Transform.h"
#include "tasks/HoldPoint.h"

namespace mf::test {
namespace {

constexpr float kFrame = Clock::kFixedDeltaTime;

Json Grip(glm::vec3 at, glm::vec3 degrees) {
    return {
        {"name", "Grip"}, {"position", {at.x, at.y, at.z}}, {"rotation", {degrees.x, degrees.y, degrees.z}}};
}

// An item standing somewhere in the room, with its grip (or none) and a part to be drawn.
Json Item(const std::string& id, const Json& grip, float scale = 1.0f) {
    Json children = Json::array({{{"name", "Body"}, {"position", {0.0, 0.1, 0.0}}}});
    if (!grip.is_null()) children.push_back(grip);
    Json o = At(Obj(id, Json::array(), children), 2, 0.4f, 1);
    o["rotation"] = {0, 30, 0};
    o["scale"] = {scale, scale, scale};
    return o;
}

float Angle(const glm::quat& a, const glm::quat& b) { return glm::degrees(glm::angle(glm::inverse(a) * b)); }

struct HeldCase {
    const char* item;
    Json grip;
    float scale;
};

// The character's own figure, its arm bent, a pouring hold inside its right hand and a shelf.
struct HoldWorld : TestWorld {
    explicit HoldWorld(const std::vector<HeldCase>& items) {
        Json character = {
            {"id", "kid"},
            {"prefab", "prefabs/Character"},
            {"position", {1, 0, -2}},
            {"rotation", {0, 70, 0}},
            {"overrides",
             {{"handR",
               {{"children", {{{"id", "pour"}, {"name", "PourHold"}, {"rotation", {-170, 0, 0}}}}}}}}}};
        Json roots = Json::array({character, At(Obj("shelf"), 4, 1.2f, 0)});
        for (const HeldCase& c : items) roots.push_back(Item(c.item, c.grip, c.scale));
        Load(roots);
        Get("kid/handR").transform().parent()->SetLocalEulerAngles({-80, 10, 5});
    }
};

TEST(HoldPoint, AHandHoldsEachItemByItsGripAndAnyOtherPlaceTakesItsOrigin) {
    const std::vector<HeldCase> items = {
        {"brush", Grip({0, 0.05f, 0}, {0, 0, 90}), 1.0f},    // a handle along the fist
        {"can", Grip({0, 0.3f, -0.05f}, {0, 90, 0}), 1.0f},  // the top handle, crosswise
        {"big", Grip({0.1f, 0.2f, 0}, {10, 0, 0}), 1.5f},    // a scaled item
        {"plain", Json(), 1.0f},                             // no grip: held by its origin
    };
    HoldWorld w(items);
    const GameObject& hand = w.Get("kid/handR");
    ASSERT_TRUE(InHand(hand));
    ASSERT_TRUE(InHand(w.Get("pour"))) << "a hold inside the hand is the hand";
    ASSERT_FALSE(InHand(w.Get("shelf")));
    for (const char* placeId : {"kid/handR", "pour", "shelf"}) {
        const GameObject& place = w.Get(placeId);
        for (const HeldCase& c : items) {
            GameObject& item = w.Get(c.item);
            const ItemPose pose = PoseAt(item, place);
            item.transform().SetPosition(pose.position);
            item.transform().SetRotation(pose.rotation);
            const GameObject* grip = GripOf(item);
            ASSERT_EQ(grip != nullptr, !c.grip.is_null()) << c.item;
            const Transform& held = grip && InHand(place) ? grip->transform() : item.transform();
            const Transform& at = place.transform();
            EXPECT_LT(glm::distance(held.position(), at.position()), 1e-4f) << c.item << " at " << placeId;
            EXPECT_LT(Angle(held.rotation(), at.rotation()), 0.05f) << c.item << " at " << placeId;
        }
    }
}

// Through the pick-up task: the can glides into the hand and lands with its handle in the fist.
TEST(HoldPoint, APickedUpItemLandsWithItsGripInTheHand) {
    Json can = At(Obj("can", Json::array(), {Grip({0, 0.3f, 0}, {0, 90, 0})}), 3, 0.2f, 3);
    Json hand = At(Obj("fist"), 0.3f, 1.0f, 0.2f);
    hand["tag"] = "Hand";
    ItemRig rig(Json::array({ItemCheckpointAt("pd", "PickDrop",
                                              {{"item", "@can"},
                                               {"item_Pick", true},
                                               {"itemPositionPick", "@fist"},
                                               {"animWait", 0.1},
                                               {"itemWait", 0.5},
                                               {"nextCheckpoint", "@next"},
                                               {"actionButton", "@hud/ActionButton"}}),
                             Inactive(Obj("next")), can, hand}));
    rig.Enter();
    rig.Press();
    rig.w.Seconds(0.1f + 0.5f + 4 * kFrame);
    const GameObject& item = rig.w.Get("can");
    const GameObject& fist = rig.w.Get("fist");
    ASSERT_EQ(item.transform().parent(), &fist.transform());
    const Transform& grip = GripOf(item)->transform();
    EXPECT_LT(glm::distance(grip.position(), fist.transform().position()), 1e-4f);
    EXPECT_GT(glm::distance(item.transform().position(), fist.transform().position()), 0.25f)
        << "the can hangs below the fist, not inside it";
}

}  // namespace
}  // namespace mf::test
