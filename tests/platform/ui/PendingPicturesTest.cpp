// Pictures named by a scene are read when a scene goes live, and only those something still shows:
// a scene that was only checked, then dropped, leaves nothing behind to be read (and reported) later.
#include <gtest/gtest.h>

#include "../physics/PhysicsFixtures.h"
#include "UiTestSupport.h"
#include "platform/SceneLoader.h"

namespace mf {
namespace {

TEST(PendingPicturesTest, APictureOfADroppedSceneIsNeverReadWhenAnotherSceneGoesLive) {
    RegisterEngineTypes();
    {
        SceneLoader loader("scenes");
        StagedScene checked = loader.LoadText(
            R"({ "objects": [ { "id": "c", "components": [ { "type": "Canvas" } ], "children": [
                 { "id": "i", "components": [ { "type": "RectTransform" },
                                                { "type": "Image", "fields": { "picture": "nowhere/ghost.bmp" } } ] } ] } ] })",
            "checked.json");
        ASSERT_TRUE(checked.ok()) << checked.error;
    }
    test::WarningLog log;
    test::UiWorld world;
    ASSERT_EQ(world.Load(R"({ "objects": [ { "id": "c", "components": [ { "type": "Canvas" } ] } ] })"), "");
    test::StepFrames(world.engine, 1);
    EXPECT_FALSE(log.Contains("ghost.bmp")) << log.lines.front();
}

TEST(PendingPicturesTest, APictureOfTheLiveSceneIsReadWithItAndAFaultReportedOnce) {
    test::WarningLog log;
    test::UiWorld world;
    ASSERT_EQ(world.Load(R"({ "objects": [ { "id": "c", "components": [ { "type": "Canvas" } ], "children": [
                 { "id": "i", "components": [ { "type": "RectTransform" },
                                              { "type": "Image", "fields": { "picture": "nowhere/live.bmp" } } ] } ] } ] })"),
              "");
    test::StepFrames(world.engine, 2);
    int reports = 0;
    for (const std::string& line : log.lines) reports += line.find("nowhere/live.bmp") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

}  // namespace
}  // namespace mf
