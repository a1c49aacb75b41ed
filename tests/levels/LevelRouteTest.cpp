// The route helper: its pushes carry a real player to the waypoints in any camera heading, its
// taps and waits land where the route puts them, and the timelines kept for the app's --input
// are the ones the routes make.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "../characters/PlayerRig.h"
#include "LevelRoute.h"

namespace mf {
namespace {

// Sets the heading and the steps and leaves the other fields at their defaults; the names test
// fills in chain itself.
test::LevelRoute Route(float yaw, nlohmann::json steps) {
    test::LevelRoute r;
    r.yaw = yaw;
    r.steps = std::move(steps);
    return r;
}

TEST(LevelRoute, ItsPushesWalkARealPlayerToTheWaypointsInEveryHeading) {
    struct Case {
        float yaw;
        // Ground points: a vec2's y is the world's z, which is why at.z is compared with back().y
        // below.
        std::vector<glm::vec2> points;
    } cases[] = {
        {0, {{0, 4}, {-3, 4}}},
        {90, {{5, 0}, {5, -2.5f}}},
        {180, {{2, -3}}},
        {-45, {{-4, 1}, {-1, 6}, {0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yaw);
        test::PlayerRig rig;
        rig.Frames(5);  // settle on the floor
        // The follow camera would turn the player to its heading; here the player already faces it.
        rig.player->transform().SetRotation(QuatFromEuler(glm::vec3(0, c.yaw, 0)));
        nlohmann::json steps = nlohmann::json::array();
        for (glm::vec2 p : c.points) steps.push_back({{"walk", {p.x, p.y}}});
        // The pushes are worked out for the heading the player was just turned to; with two
        // different headings the same stick values would carry it elsewhere.
        const nlohmann::json timeline = test::BuildTimeline(Route(c.yaw, steps));
        std::string error;
        std::optional<InputTimeline> parsed =
            InputTimeline::Parse(test::TimelineText(timeline), "route", &error);
        ASSERT_TRUE(parsed) << error;
        rig.input.SetTimeline(std::move(*parsed));
        // The cast drops any part of a frame, so the 5 extra frames let the last release play out
        // and the player settle before it is measured.
        rig.Frames(static_cast<int>(timeline["end"].get<double>() / test::kFrame) + 5);
        const glm::vec3 at = rig.At();
        // The pushes are timed in advance and nothing corrects them on the way, so an error in an
        // earlier leg also shows at the last point.
        EXPECT_NEAR(at.x, c.points.back().x, 0.15);
        EXPECT_NEAR(at.z, c.points.back().y, 0.15);
    }
}

// The clock through these steps: the tap comes at 0.5, its "then" of 1.5 leads to 2.0 and the wait
// to 4.0. The placement takes no time and makes no event. The walk runs from 4.0 to 4.5, its
// "then" leads to 5.0 for the second tap, and the timeline ends half a second later.
TEST(LevelRoute, TapsWaitsAndPlacementsKeepTheirTimes) {
    const nlohmann::json timeline = test::BuildTimeline(Route(0, nlohmann::json::parse(R"([
        {"tap": "InfoOKButton", "then": 1.5},
        {"wait": 2},
        {"at": [0, 3]},
        {"walk": [0, 6], "then": 0.5},
        {"tap": "ActionButton"}])")));
    const nlohmann::json& e = timeline["events"];
    // Two taps and four walk events, as a walk sets both axes at its start and again at its end.
    // It is an ASSERT because the indexing below needs all six.
    ASSERT_EQ(e.size(), 6u);
    EXPECT_EQ(e[0], nlohmann::json({{"t", 0.5}, {"tap", "InfoOKButton"}}));
    // The walk starts from the placement: 3 m straight ahead is half a second at walking speed.
    EXPECT_EQ(e[1], nlohmann::json({{"t", 4.0}, {"axis", "Horizontal"}, {"value", 0.0}}));
    EXPECT_EQ(e[2], nlohmann::json({{"t", 4.0}, {"axis", "Vertical"}, {"value", 1.0}}));
    EXPECT_EQ(e[4], nlohmann::json({{"t", 4.5}, {"axis", "Vertical"}, {"value", 0.0}}));
    EXPECT_EQ(e[5], nlohmann::json({{"t", 5.0}, {"tap", "ActionButton"}}));
    EXPECT_DOUBLE_EQ(timeline["end"].get<double>(), 5.5);

    EXPECT_THROW(test::BuildTimeline(Route(0, nlohmann::json::parse(R"([{"jump": 1}])"))),
                 std::runtime_error);
}

TEST(LevelRoute, AHoldKeepsTheButtonDownForItsTime) {
    const nlohmann::json timeline = test::BuildTimeline(Route(0, nlohmann::json::parse(R"([
        {"hold": "CheatButton", "for": 4, "then": 1},
        {"tap": "OK"}])")));
    const nlohmann::json& e = timeline["events"];
    ASSERT_EQ(e.size(), 2u);
    // The tap that follows waits for the whole hold and its "then": 0.5 + 4 + 1 = 5.5.
    EXPECT_EQ(e[0], nlohmann::json({{"t", 0.5}, {"hold", "CheatButton"}, {"for", 4.0}}));
    EXPECT_EQ(e[1], nlohmann::json({{"t", 5.5}, {"tap", "OK"}}));
    std::string error;
    EXPECT_TRUE(InputTimeline::Parse(test::TimelineText(timeline), "route", &error)) << error;
}

TEST(LevelRoute, NamesAreLookedUpInThePlayScene) {
    const test::RouteScene scene;
    test::LevelRoute route = Route(90, nlohmann::json::parse(R"([
        {"walk": "L00/SitUp"}, {"at": "L00/SinkSpot"}, {"walk": [1, 2]}, {"tap": "ActionButton"}])"));
    route.chain = {"L00/SitUp"};
    route.expect = {{"parents", {{"L00/Toothbrush", "CupSlot"}}}};
    // Rewrites the route in place: a name in "walk" or "at" becomes an [x, z] pair.
    test::ResolveNames(route, scene, "route.json");
    // A checkpoint and a pose of level 0, by their ground points; points stay as they are.
    EXPECT_EQ(route.steps[0]["walk"], nlohmann::json({-34.6f, -6.0f}));
    // The f suffix matters: json stores a float widened to double, and -31.2f widened is not equal
    // to -31.2.
    EXPECT_EQ(route.steps[1]["at"], nlohmann::json({-31.2f, -1.6f}));
    EXPECT_EQ(route.steps[2]["walk"], nlohmann::json({1, 2}));

    struct Bad {
        const char* steps;
        std::vector<std::string> chain;
        const char* message;
    } bad[] = {
        {R"([{"walk": "L00/Nowhere"}])",
         {},
         "route.json: the play scene has no object with the id \"L00/Nowhere\""},
        {R"([{"tap": "NoSuchButton"}])",
         {},
         "route.json: the play scene has no object named \"NoSuchButton\""},
        {R"([{"hold": "NoSuchButton", "for": 1}])",
         {},
         "route.json: the play scene has no object named \"NoSuchButton\""},
        {"[]", {"SitUp"}, "route.json: the play scene has no object with the id \"SitUp\""},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.steps);
        test::LevelRoute r = Route(0, nlohmann::json::parse(b.steps));
        r.chain = b.chain;
        try {
            test::ResolveNames(r, scene, "route.json");
            // Without this a call that throws nothing would pass unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), b.message);
        }
    }
}

// MARROWFEN_WRITE_TIMELINES=1 writes them after a route has changed.
TEST(LevelRoute, TheKeptTimelinesAreTheRoutesOwn) {
    for (int level : test::RoutedLevels()) {
        SCOPED_TRACE(level);
        const std::string made = test::TimelineText(test::BuildTimeline(test::LoadRoute(level)));
        // Any value of the variable counts, even an empty one. The temporary stream closes at the
        // end of this statement, so the text is on disk before it is read back.
        if (std::getenv("MARROWFEN_WRITE_TIMELINES")) std::ofstream(test::TimelineFile(level)) << made;
        std::ifstream in(test::TimelineFile(level));
        // A file that cannot be opened reads as empty text and so fails the comparison.
        const std::string kept((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(kept, made) << test::TimelineFile(level) << " is out of date: run this test with "
                              << "MARROWFEN_WRITE_TIMELINES=1";
    }
}

}  // namespace
}  // namespace mf
