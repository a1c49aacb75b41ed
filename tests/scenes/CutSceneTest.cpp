// Cutscenes: the running time, the stops with their lines, the endings and the skip button.
#include <gtest/gtest.h>

#include <string>

#include "ScriptedRig.h"
#include "scenes/CutScene.h"
#include "scenes/PauseCamera.h"
#include "scenes/myPath.h"

namespace mf::test {
namespace {

// A cutscene whose camera flies `points` points along x in pathSeconds.
Json Cutscene(Json fields, int points, float pathSeconds) {
    // The references point at the camera child below and at screen objects that ScriptedRig loads
    // switched off, so whichever of them a test finds on was switched on by the film.
    Json f = {{"cutSceneCamera", "@cam#Camera"},
              {"skip", "@skip#Button"},
              {"cutscenePanel", "@letterbox#Image"},
              {"cutsceneDialoguePanel", "@talk#Image"},
              {"cutsceneDialogueText", "@line#Text"}};
    for (auto& [k, v] : fields.items()) f[k] = v;
    return Inactive(Obj("scene", {Comp("CutScene", f)}, {Inactive(PathCamera("cam", points, pathSeconds))}));
}

// A cutscene loaded switched off and then started. By default the path has four points and takes 6
// s, so the camera reaches points 1, 2 and 3 after 2, 4 and 6 s of motion; many of the times in
// the tests below are worked out from that.
struct Film : ScriptedRig {
    explicit Film(Json fields, int points = 4, float pathSeconds = 6.0f, Json more = Json::array())
        : ScriptedRig(Roots(std::move(fields), points, pathSeconds, std::move(more))) {
        Begin();
    }
    static Json Roots(Json fields, int points, float pathSeconds, Json more) {
        Json roots = Json::array({Cutscene(std::move(fields), points, pathSeconds), Inactive(Obj("merged"))});
        for (auto& o : more) roots.push_back(o);
        return roots;
    }
    // Stricter than TestWorld::Gone(id), which it hides: the object must have left the engine,
    // while the other is content once Destroy was called.
    bool Gone() { return Find("scene") == nullptr; }
    CutScene& scene() { return Get<CutScene>("scene"); }
};

TEST(CutScene, StartsByHidingThePlayerAndTheFollowCamera) {
    Film film(Json{{"sceneTime", 5.0f}});
    EXPECT_FALSE(film.Active("player"));
    EXPECT_FALSE(film.Active("follow"));
    EXPECT_TRUE(film.Active("cam"));
    EXPECT_TRUE(film.Active("letterbox"));
    EXPECT_TRUE(film.Active("skip"));
    EXPECT_FALSE(film.Active("coins"));
}

// The running time of 5 s and the 1-s fade make 6 s, and the two waits land on either side of it:
// at 5.9 s the scene must still exist, at 6.1 s it must be gone.
TEST(CutScene, WithoutStopsItEndsAfterItsTimeAndOneFadeByItsEnding) {
    struct Case {
        const char* ending;
        bool followOn, finished, merged;
    };
    // showInfo and no ending at all both give back the follow camera. levelFinish calls the
    // finisher and mergeScene switches on the merged scene, and in both the follow camera stays
    // off.
    for (Case c : {Case{"showInfo", true, false, false}, Case{"levelFinish", false, true, false},
                   Case{"none", true, false, false}, Case{"mergeScene", false, false, true}}) {
        Json fields = {{"sceneTime", 5.0f}, {"playerOn", true}, {"mergedScene", "@merged"}};
        if (std::string(c.ending) != "none") fields[c.ending] = true;
        Film film(fields);
        film.Seconds(5.9f);
        ASSERT_FALSE(film.Gone()) << c.ending;
        film.Seconds(0.2f);
        ASSERT_TRUE(film.Gone()) << c.ending;
        EXPECT_EQ(film.Active("follow"), c.followOn) << c.ending;
        EXPECT_EQ(film.finisher->calls, c.finished ? 1 : 0) << c.ending;
        EXPECT_EQ(film.Active("merged"), c.merged) << c.ending;
        EXPECT_TRUE(film.Active("player")) << c.ending;
        EXPECT_EQ(film.engine.FaultCount(), 0u) << c.ending;
    }
}

TEST(CutScene, StopsAddTheirWaitsToTheMotionAndShowTheirLines) {
    // 8 s of running time, three 3-s stops, the last at the final point of a path that takes
    // 7.8 s: the camera waits there while the last 0.2 s run out.
    Film film(
        {{"sceneTime", 8.0f},
         {"showInfo", true},
         {"pausePoint",
          {Stop(1, "Morning!", 3), Stop(2, "Is that the new teacher?", 3), Stop(4, "Let's go in.", 3)}}},
        5, 7.8f);
    // Four segments of 1.95 s each: the first stop holds from 1.95 s to 4.95 s, the second from
    // 6.9 s to 9.9 s and the last from 13.8 s to 16.8 s. The checks of the lines fall inside these
    // stretches, the check for the closed box, at 5.5 s, between two of them.
    film.Seconds(2.5f);
    EXPECT_TRUE(film.Active("talk"));
    EXPECT_EQ(film.Line(), "Morning!");
    film.Seconds(3.0f);
    EXPECT_FALSE(film.Active("talk"));
    film.Seconds(4.0f);  // 9.5 s: at the second stop
    EXPECT_EQ(film.Line(), "Is that the new teacher?");
    film.Seconds(7.0f);  // 16.5 s: the last line is still up
    ASSERT_FALSE(film.Gone());
    EXPECT_EQ(film.Line(), "Let's go in.");
    film.Seconds(2.0f);  // the running time ran out at about 17 s, then the 1-s fade
    EXPECT_TRUE(film.Gone());
    EXPECT_TRUE(film.Active("follow"));
}

// count goes by entries played, not by points visited: two entries share point 1, so it reads 1
// while the camera still stands there and 2 before the next stop is reached.
TEST(CutScene, EntriesOfOneStopPlayInTurnAndEachAdvancesOnce) {
    Film film(
        {{"sceneTime", 6.0f},
         {"pausePoint", {Stop(1, "Which way is room 3?", 2), Stop(1, "", 1), Stop(2, "Up the stairs.", 2)}}});
    film.Seconds(2.5f);  // stopped at point 1
    EXPECT_EQ(film.Line(), "Which way is room 3?");
    film.Seconds(2.0f);  // the second entry: the box stays open and empty
    EXPECT_TRUE(film.Active("talk"));
    EXPECT_EQ(film.Line(), "");
    EXPECT_EQ(film.scene().count, 1);
    film.Seconds(1.0f);
    EXPECT_EQ(film.scene().count, 2);
    film.Seconds(2.0f);  // the camera moved on to point 2 and shows its line
    EXPECT_EQ(film.Line(), "Up the stairs.");
}

TEST(CutScene, AfterTheLastStopTheCameraFliesOnToItsEnd) {
    Film film(Json{{"sceneTime", 6.0f}, {"pausePoint", {Stop(1, "", 1)}}});
    // Point 1 is reached at 2 s and its wait is over at 3 s, so by now the path must have been
    // resumed.
    film.Seconds(4.0f);
    EXPECT_EQ(film.scene().count, 1);
    EXPECT_FALSE(film.Get<myPath>("cam").IsPaused());
    // At 7.5 s the path has ended and the fade is under way. The position has to be read in this
    // window, because Get throws once the scene and its camera are gone.
    film.Seconds(3.5f);
    EXPECT_NEAR(film.Get("cam").transform().position().x, 30.0f, 1e-3f);
    film.Seconds(1.0f);
    EXPECT_TRUE(film.Gone());
}

TEST(CutScene, SkipDuringALineEndsItOnceAndCleanly) {
    Film film(
        Json{{"sceneTime", 6.0f}, {"levelFinish", true}, {"pausePoint", {Stop(1, "Hurry, the bell!", 5)}}});
    film.Seconds(2.5f);
    ASSERT_TRUE(film.Active("talk"));
    film.Tap("skip");
    film.scene().ShowSkipScene();  // a second press during the fade
    film.Seconds(1.2f);
    EXPECT_TRUE(film.Gone());
    EXPECT_FALSE(film.Active("talk"));
    EXPECT_FALSE(film.Active("letterbox"));
    EXPECT_FALSE(film.Active("skip"));
    EXPECT_EQ(film.finisher->calls, 1);
    // Runs past 7 s, when the interrupted wait would have ended, to show that it does not finish
    // the level again.
    film.Seconds(6.0f);
    EXPECT_EQ(film.finisher->calls, 1);
    EXPECT_EQ(film.engine.FaultCount(), 0u);
}

TEST(CutScene, SkipWithoutAnEndingBringsTheFollowCameraBack) {
    for (bool stops : {false, true}) {
        Json fields = {{"sceneTime", 6.0f}};
        if (stops) fields["pausePoint"] = {Stop(1, "Hi.", 2)};
        Film film(fields);
        film.Seconds(1.0f);
        film.Tap("skip");
        film.Seconds(1.1f);
        EXPECT_TRUE(film.Gone()) << stops;
        EXPECT_TRUE(film.Active("follow")) << stops;
        // Left alone, the film would have run out of time at 6 s, or at 8 s with the stop; these
        // seconds go past both.
        film.Seconds(6.0f);  // nothing else ends it a second time
        EXPECT_EQ(film.engine.FaultCount(), 0u) << stops;
    }
}

// A film in the middle of a level starts while the player has the joystick: it goes with the
// rest of the interface and comes back with uiOn only when the film hands the player back.
TEST(CutScene, AMiddleSceneTakesTheControlsAndGivesThemBackWithThePlayer) {
    struct Case {
        bool stops, skip, playerOn, joystickAfter;
    };
    // The last case keeps the player away: uiOn is set there too, yet the joystick has to stay
    // off, so uiOn counts only together with playerOn.
    for (Case c : {Case{false, false, true, true}, Case{true, false, true, true},
                   Case{true, true, true, true}, Case{true, false, false, false}}) {
        Json fields = {{"sceneTime", 3.0f}, {"middleScene", true}, {"uiOn", true}, {"playerOn", c.playerOn}};
        if (c.stops) fields["pausePoint"] = {Stop(3, "Who left this here?", 1)};
        Film film(fields);
        const std::string label =
            std::to_string(c.stops) + std::to_string(c.skip) + std::to_string(c.playerOn);
        EXPECT_FALSE(film.Active("joystick")) << label;
        EXPECT_FALSE(film.Active("sprint")) << label;
        if (c.skip) film.Tap("skip");
        film.Seconds(7.0f);
        ASSERT_TRUE(film.Gone()) << label;
        EXPECT_EQ(film.Active("player"), c.playerOn) << label;
        EXPECT_EQ(film.Active("joystick"), c.joystickAfter) << label;
        EXPECT_EQ(film.Active("sprint"), c.joystickAfter) << label;
        EXPECT_TRUE(film.Active("coins")) << label;
    }
}

TEST(CutScene, ACameraWithoutAPathResumesThroughItsStandIn) {
    Json scene = Inactive(Obj("scene",
                              {Comp("CutScene", {{"cutSceneCamera", "@cam#Camera"},
                                                 {"cutsceneDialoguePanel", "@talk#Image"},
                                                 {"cutsceneDialogueText", "@line#Text"},
                                                 {"sceneTime", 3.0f},
                                                 {"pausePoint", {Stop(0, "Look, a lizard!", 1)}}})},
                              {Inactive(Obj("cam", {Comp("Camera"), Comp("PauseCamera")}))}));
    ScriptedRig rig(Json::array({scene}));
    rig.Begin();
    EXPECT_EQ(rig.Get<PauseCamera>("cam").pauseIndex, 0);
    rig.Get<PauseCamera>("cam").PausePath();  // as the camera's own animation would
    // The wait is 1 s: half a second after the pause the line is up, and at 1.5 s the scene must
    // have resumed the camera by itself.
    rig.Seconds(0.5f);
    EXPECT_EQ(rig.Line(), "Look, a lizard!");
    rig.Seconds(1.0f);
    EXPECT_FALSE(rig.Get<PauseCamera>("cam").paused);
    EXPECT_TRUE(rig.Get<PauseCamera>("cam").playing);
    // The running time of 3 s, the 1-s wait and the 1-s fade make 5 s; this brings the total to
    // about 5.5 s.
    rig.Seconds(4.0f);
    EXPECT_EQ(rig.Find("scene"), nullptr);
}

}  // namespace
}  // namespace mf::test

namespace mf::test {
namespace {

TEST(CutsceneCamera, TheDoorsOnItsPathOpenForIt) {
    TestWorld world;
    Json camera = {{"prefab", "prefabs/CutsceneCamera"},
                   {"id", "cam"},
                   {"active", true},
                   {"overrides",
                    {{"camera",
                      {{"fields",
                        {{"myPath",
                          {{"playOnAwakeTime", 4.0f},
                           {"points",
                            {{{"position", {-4, 1.5, 0}}, {"rotation", {0, 90, 0}}},
                             {{"position", {4, 1.5, 0}}, {"rotation", {0, 90, 0}}}}}}}}}}}}}};
    world.Load(Json::array(
        {{{"prefab", "prefabs/Door"}, {"id", "door"}, {"position", {0, 0, 1}}, {"rotation", {0, 90, 0}}},
         camera}));
    // Latched and looked at after each frame, because the door may be shut again by the time the
    // camera arrives. A switched-off lampFront is taken as the sign that it opened.
    bool opened = false;
    // 250 frames of 0.02 s are 5 s, one more than the path takes.
    for (int frame = 0; frame < 250; ++frame) {
        world.Frames(1);
        opened = opened || !world.Active("door/lampFront");
    }
    EXPECT_TRUE(opened);
    EXPECT_NEAR(world.Get("cam").transform().position().x, 4.0f, 1e-3f);
    EXPECT_EQ(world.engine.FaultCount(), 0u);
}

}  // namespace
}  // namespace mf::test
