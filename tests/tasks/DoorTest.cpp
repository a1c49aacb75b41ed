// Doors: the approach volumes swing the door open for the characters that use it, the doorway
// switches the rooms as they pass, and the door shuts a second after the last of them has gone.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "TriggerBody.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Colliders.h"

namespace mf::test {
namespace {

// The door prefab at the origin: the front approach lies at z -1.6, the doorway at z 0, the back
// approach at z 1.6. Passing the doorway shows "beyond" and hides "behind".
Json DoorScene(Json bodies) {
    Json door = {
        {"prefab", "prefabs/Door"},
        {"id", "door"},
        {"overrides",
         {{"base",
           {{"fields", {{"DoorManager", {{"OnObject", {"@beyond"}}, {"OffObject", {"@behind"}}}}}}}}}}};
    // "beyond" starts hidden and "behind" starts shown, so each switch made at the doorway appears
    // as a change from the loaded state.
    Json objects = Json::array(
        {door, Inactive(Obj("controller", {Comp("GameManager")})), Inactive(Obj("beyond")), Obj("behind")});
    for (auto& b : bodies) objects.push_back(b);
    return objects;
}

// Loads the door with the given bodies and reads its state. Shut() and OpenWith() are not
// opposites: a door with its doorway trigger on and one lamp still lit satisfies neither, so a
// half-done opening or closing fails both checks.
struct DoorWorld : TestWorld {
    explicit DoorWorld(Json bodies) {
        Load(DoorScene(bodies));
        // The controller stays switched off here: only its door record is under test.
        GameManager::Instance = Get("controller").GetComponent<GameManager>();
        Frames(2);
    }
    // Dereferences the instance the constructor set by hand, so it holds only once a DoorWorld has
    // been built.
    GameManager& Controller() { return *GameManager::Instance; }
    Animator& DoorAnimator() { return *Get("door/hinge").GetComponent<Animator>(); }
    // The trigger box on the door's root is enabled only while the door stands open, which makes
    // it the simplest sign of an opened door.
    bool Doorway() { return Get("door").GetComponent<BoxCollider>()->enabled(); }
    // True only with both lamps lit. Its negation would accept a single dark lamp, which is why
    // OpenWith() asks about each lamp separately.
    bool Lamps() { return Active("door/lampFront") && Active("door/lampBack"); }
    bool Shut() {
        return Doorway() == false && Lamps() && !DoorAnimator().GetBool("open") &&
               !DoorAnimator().GetBool("close");
    }
    // The parameter names the animator flag of one swing. Both "open" and "close" mean a door
    // standing open: "close" is the swing for someone arriving from the back, not the shutting of
    // the door.
    bool OpenWith(const char* parameter) {
        return Doorway() && !Active("door/lampFront") && !Active("door/lampBack") &&
               DoorAnimator().GetBool(parameter);
    }
    // Where the leaf's free edge points, from the hinge.
    glm::vec3 LeafDirection() { return Get("door/hinge").transform().localRotation() * glm::vec3(1, 0, 0); }
    // Puts the body at z in one step, then runs a single frame so the trigger volumes can respond
    // before the test reads anything.
    void Walk(const std::string& body, float z) {
        Move(body, 1, 1, z);
        Frames(1);
    }
};

// Takes one body per row through the front approach, into the doorway and out at the far side. The
// tag alone decides what happens.
TEST(DoorTest, WhoOpensTheDoorWhatTheDoorwaySwitchesAndWhoShutsIt) {
    struct Case {
        const char* tag;
        bool opens;
        bool recorded;     // handed to the level controller to shut later
        bool showsBeyond;  // on entering the doorway, and again on leaving it
        bool hidesBehind;
        bool shutsBehind;  // leaving the doorway shuts the door a second later
    };
    // Only the player hides the room behind. The cutscene tags open the door and are recorded with
    // the controller but switch no rooms, and MiddleScene also leaves the door open after it has
    // gone.
    for (const Case& c : {
             Case{"Player", true, false, true, true, true},
             Case{"AI_Bot", true, false, true, false, true},
             Case{"AI_Bot_Player", true, false, true, false, true},
             Case{"Walker", true, false, true, false, true},
             Case{"CutsceneCamera", true, true, false, false, true},
             Case{"MiddleScene", true, true, false, false, false},
             Case{"Untagged", false, false, false, false, false},
         }) {
        SCOPED_TRACE(c.tag);
        // A fresh world for each tag keeps rooms, door and controller record from carrying over
        // between rows.
        DoorWorld w(Json::array({Body("body", c.tag)}));
        ASSERT_TRUE(w.Shut());

        w.Walk("body", -1.6f);
        EXPECT_EQ(w.OpenWith("open"), c.opens);
        EXPECT_FALSE(w.DoorAnimator().GetBool("close"));
        EXPECT_EQ(w.Controller().openDoor, c.recorded);
        // The controller keeps the hinge object, not the door's root, and holds nothing when the
        // tag is not recorded.
        EXPECT_EQ(w.Controller().openedDoor.Get(), c.recorded ? &w.Get("door/hinge") : nullptr);

        // For the untagged body the door never opened, so its doorway trigger is still off and
        // neither room changes.
        w.Walk("body", 0.0f);
        EXPECT_EQ(w.Active("beyond"), c.showsBeyond);
        EXPECT_EQ(!w.Active("behind"), c.hidesBehind);

        // Hidden again by hand, so that a second switch on leaving can be told from the one made
        // on entering.
        w.Get("beyond").SetActive(false);
        w.Walk("body", 8.0f);
        EXPECT_EQ(w.Active("beyond"), c.showsBeyond && std::string(c.tag) != "Player")
            << "characters other than the player switch the rooms beyond again as they leave";
        // The wait runs from leaving the doorway: 0.9 s is still short of the second, and the
        // further 0.2 s brings it to 1.1 s.
        w.Seconds(0.9f);
        EXPECT_EQ(w.OpenWith("open"), c.opens) << "not before a second has passed";
        w.Seconds(0.2f);
        // A door that never opened counts as shut too. For MiddleScene this expects false, as it
        // opens the door and does not shut it.
        EXPECT_EQ(w.Shut(), !c.opens || c.shutsBehind);
    }
}

TEST(DoorTest, EachApproachSwingsTheLeafItsOwnWayAndItSwingsBackWhenShut) {
    struct Case {
        float approach;
        const char* parameter;
        float leafZ;  // sign of the swung leaf's direction: away from the one coming through
    };
    // Coming from negative z sets "open" and turns the leaf towards positive z; coming from
    // positive z sets "close" and turns it the other way.
    for (const Case& c : {Case{-1.6f, "open", 1.0f}, Case{1.6f, "close", -1.0f}}) {
        SCOPED_TRACE(c.parameter);
        DoorWorld w(Json::array({Body("player", "Player")}));
        EXPECT_GT(w.LeafDirection().x, 0.99f);
        w.Walk("player", c.approach);
        w.Seconds(1.5f);
        EXPECT_TRUE(w.OpenWith(c.parameter));
        // Multiplying by the expected sign lets one check serve both swings: a leaf near z -1
        // times -1.0 gives about 1.
        EXPECT_GT(w.LeafDirection().z * c.leafZ, 0.9f);

        w.Walk("player", 0.0f);
        // Leaves on the side opposite the approach: -1.6 leads to z 8, and 1.6 leads to z -8.
        w.Walk("player", -c.approach * 5);
        // Covers the one-second wait before shutting and the swing back, after which the leaf must
        // point along x again.
        w.Seconds(2.5f);
        EXPECT_TRUE(w.Shut());
        EXPECT_GT(w.LeafDirection().x, 0.99f);
    }
}

TEST(DoorTest, TheDoorWaitsForTheLastPasserInTheDoorway) {
    DoorWorld w(Json::array({Body("player", "Player"), Body("bot", "AI_Bot")}));
    w.Walk("player", -1.6f);
    w.Walk("player", 0.0f);
    w.Move("bot", 1.5f, 1, -1.6f);
    // The bot is in the doorway before the player leaves it, so the two passages overlap.
    w.Walk("bot", 0.2f);
    w.Walk("player", 8.0f);
    w.Seconds(2.0f);
    EXPECT_TRUE(w.OpenWith("open")) << "the player's close came due while the bot was still passing";

    // The bot is the last one out, so the second is counted afresh from here and not from the
    // player's leaving.
    w.Walk("bot", 8.0f);
    w.Seconds(0.9f);
    EXPECT_TRUE(w.OpenWith("open"));
    w.Seconds(0.2f);
    EXPECT_TRUE(w.Shut());
    w.Seconds(2.0f);
    EXPECT_TRUE(w.Shut()) << "the player's stale close changes nothing";
}

// Takes a camera through a door built by hand with parts left out. Whatever is missing, the
// passage must run through, and the doorway trigger must end up disabled.
TEST(DoorTest, MissingDoorPartsAreSteppedOver) {
    struct Case {
        const char* name;
        Json approach;  // DoorAction fields
        Json manager;   // DoorManager fields on the base
    };
    // In the first two rows the approach finds no door manager and nothing opens. In the last two
    // the manager is found, and the door opens although its leaf, sounds, lists or animator are
    // absent.
    for (const Case& c : {
             Case{"no base", {{"DoorBase", nullptr}}, {{"Door", "@leaf"}}},
             Case{"base without a door manager", {{"DoorBase", "@leaf"}}, {{"Door", "@leaf"}}},
             Case{"manager without parts",
                  {{"DoorBase", "@base"}, {"open", true}},
                  {{"Door", nullptr},
                   {"OpenDoor", nullptr},
                   {"CloseDoor", nullptr},
                   {"OnObject", {nullptr}},
                   {"OffObject", {nullptr}}}},
             Case{"door without an animator",
                  {{"DoorBase", "@base"}, {"open", true}},
                  {{"Door", "@leaf"}, {"OnObject", {"@beyond"}}}},
         }) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        // The base's collider starts disabled, so finding it enabled proves the door was opened.
        // The CutsceneCamera tag also takes the path that records the door with the controller.
        w.Load(Json::array({
            Obj("base",
                {{{"type", "BoxCollider"},
                  {"enabled", false},
                  {"fields", {{"isTrigger", true}, {"size", {2, 2, 1}}}}},
                 Comp("DoorManager", c.manager)},
                {Obj("leaf")}),
            Obj("approach",
                {Comp("BoxCollider", {{"isTrigger", true}, {"center", {0, 0, -1.6}}, {"size", {2, 2, 2}}}),
                 Comp("DoorAction", c.approach)}),
            Inactive(Obj("beyond")),
            Inactive(Obj("controller", {Comp("GameManager")})),
            Body("camera", "CutsceneCamera"),
        }));
        GameManager::Instance = w.Get("controller").GetComponent<GameManager>();
        w.Move("camera", 0, 0, -1.6f);
        w.Frames(1);
        const bool opened = w.Get("base").GetComponent<BoxCollider>()->enabled();
        // Only an approach pointing at the base can open it; with null or "@leaf" the collider
        // stays off.
        EXPECT_EQ(opened, c.approach["DoorBase"] == "@base");
        w.Move("camera", 0, 0, 0);
        w.Frames(1);
        w.Move("camera", 0, 0, 8);
        w.Frames(1);
        // Longer than the second before shutting, so an opened doorway has to be off again by the
        // check below.
        w.Seconds(1.2f);
        EXPECT_FALSE(w.Get("base").GetComponent<BoxCollider>()->enabled());
    }
}

}  // namespace
}  // namespace mf::test
