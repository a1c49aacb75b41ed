// Walking round walls the navigation mesh does not know: a room of one floor split by a wall with
// a doorway, where the mesh's path runs straight through the wall; the way found goes through the
// doorway, every stretch of it clear, and a goal walled in all round has no way at all. The race
// strategy follows only a race the player runs, not a heat between two others.
#include <gtest/gtest.h>

#include "../support/TestWorld.h"
#include "autoplay/Minigames.h"
#include "autoplay/WayAround.h"
#include "platform/navigation/NavigationWorld.h"

namespace mf {
namespace {

using test::At;
using test::Obj;

Json Box(const std::string& id, float x, float y, float z, Json size, bool walkable = false) {
    return At(
        Obj(id, {{{"type", "BoxCollider"}, {"fields", {{"size", std::move(size)}, {"walkable", walkable}}}}}),
        x, y, z);
}

// A 20 m floor; a wall along x = 0 with a 2 m doorway between z = 3 and z = 5; a closet of four
// walls round (6, 0, -6).
Json Room() {
    return Json::array(
        {Box("floor", 0, -0.5f, 0, {20, 1, 20}, true), Box("wallSouth", 0, 1.5f, -3.5f, {0.2f, 3, 13}),
         Box("wallNorth", 0, 1.5f, 7.5f, {0.2f, 3, 5}), Box("closetW", 5, 1.5f, -6, {0.2f, 3, 2.2f}),
         Box("closetE", 7, 1.5f, -6, {0.2f, 3, 2.2f}), Box("closetS", 6, 1.5f, -7, {2.2f, 3, 0.2f}),
         Box("closetN", 6, 1.5f, -5, {2.2f, 3, 0.2f})});
}

TEST(AutoplayWayAround, GoesThroughTheDoorwayAndFindsNoWayIntoAClosedRoom) {
    test::TestWorld world;
    world.Load(Room());
    NavigationWorld& nav = Navigation::Of(world.engine);
    ASSERT_TRUE(nav.HasNavMesh());
    const glm::vec3 start(-3, 0, 0), beyond(3, 0, 0);
    std::vector<glm::vec3> mesh;
    ASSERT_TRUE(nav.CalculatePath(start, beyond, mesh));
    EXPECT_EQ(mesh.size(), 2u) << "the mesh's path is straight through the wall";
    EXPECT_FALSE(Clear(world.engine, start, beyond, nullptr));

    struct Case {
        const char* what;
        glm::vec3 goal;
        bool way, doorway;
    };
    const Case cases[] = {{"beyond the wall", beyond, true, true},
                          {"on the same side", {-3, 0, 8}, true, false},
                          {"inside the closet", {6, 0, -6}, false, false}};
    for (const Case& c : cases) {
        const std::vector<glm::vec3> way = FindWayAround(world.engine, start, c.goal, nullptr);
        ASSERT_EQ(!way.empty(), c.way) << c.what;
        if (way.empty()) continue;
        EXPECT_EQ(way.back(), c.goal) << c.what;
        glm::vec3 at = start;
        bool throughDoorway = false;
        for (const glm::vec3& corner : way) {
            EXPECT_TRUE(Clear(world.engine, at, corner, nullptr)) << c.what << ": a stretch meets a wall";
            // Where the stretch crosses x = 0 it is inside the doorway.
            if ((at.x < 0) != (corner.x < 0)) {
                const float z = at.z + (corner.z - at.z) * (0 - at.x) / (corner.x - at.x);
                EXPECT_GT(z, 3.0f) << c.what;
                EXPECT_LT(z, 5.0f) << c.what;
                throughDoorway = true;
            }
            at = corner;
        }
        EXPECT_EQ(throughDoorway, c.doorway) << c.what;
    }
}

TEST(AutoplayRace, FollowsOnlyARaceThePlayerRuns) {
    struct Case {
        const char* racer;
        bool follows;
    };
    for (const Case& c : {Case{"player", true}, Case{"rival", false}}) {
        test::TestWorld world;
        Json player = Obj("player");
        player["tag"] = "Player";
        world.Load(Json::array(
            {player, Obj("rival"),
             At(Obj("finish", {{{"type", "BoxCollider"}, {"fields", {{"isTrigger", true}}}},
                               {{"type", "RaceWinFall"},
                                {"fields", {{"win", true}, {"player", std::string("@") + c.racer}}}}}),
                0, 0, 30),
             Obj("race", {{{"type", "RaceManager"}, {"fields", {{"win", "@finish"}}}}})}));
        Fingers fingers(world.input());
        const ScreenButtons buttons = ScreenButtons::Read(world.engine, world.ui());
        MinigameTurn turn{world.engine, fingers, buttons, &world.Get("player"), 0, "", false, glm::vec3(0)};
        EXPECT_EQ(PlayRace(turn), c.follows) << c.racer;
        EXPECT_EQ(turn.walkToFinish, c.follows) << c.racer;
        if (c.follows) {
            EXPECT_EQ(turn.finish, glm::vec3(0, 0, 30));
        }
    }
}

}  // namespace
}  // namespace mf
