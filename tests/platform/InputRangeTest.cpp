// Input values from a timeline (or a device gone wrong) stay in the range the game reads them in,
// so a huge number in a file never turns the camera or the player into NaN.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/Input.h"
#include "ui/UiTestSupport.h"

namespace mf {
namespace {

TEST(InputRangeTest, TimelineAxesAreHeldWithinTheirRange) {
    struct Case {
        const char* value;
        float read;
    };
    // 3.4e38 lies just under the largest float, so it is read as a finite number and has to be
    // clamped. 0.25 must pass unchanged, and -1 sits on the edge and is kept.
    for (const Case& c : {Case{"3.4e38", 1.0f}, Case{"-3.4e38", -1.0f}, Case{"1.5", 1.0f},
                          Case{"0.25", 0.25f}, Case{"-1", -1.0f}}) {
        SCOPED_TRACE(c.value);
        test::UiWorld world;
        test::SetTimeline(world, std::string(R"({ "events": [ { "t": 0, "axis": "Horizontal", "value": )") +
                                     c.value + " } ] }");
        test::StepFrames(world.engine, 1);
        EXPECT_EQ(world.input().GetAxis("Horizontal"), c.read);
    }
}

TEST(InputRangeTest, AHugeScriptedDragTurnsTheViewByABoundedFiniteAmount) {
    test::UiWorld world;
    ASSERT_EQ(world.Load(R"({ "objects": [ { "id": "canvas", "components": [ { "type": "Canvas" } ] } ] })"),
              "");
    // The pointer goes down first, so the drag in frame 2 happens with it held. Scaling a value
    // this close to the float limit by anything much above 1 would give infinity.
    test::SetTimeline(world, R"({ "events": [ { "t": 0, "pointer": [0.5, 0.5], "down": true },
                                              { "frame": 2, "drag": [3.4e38, -3.4e38] } ] })");
    test::StepFrames(world.engine, 2);
    const float x = world.input().GetAxis("Mouse X");
    const float y = world.input().GetAxis("Mouse Y");
    EXPECT_TRUE(std::isfinite(x) && std::isfinite(y)) << x << ", " << y;
    // Limiting the size must not lose the direction: a drag to the right still reads as positive.
    EXPECT_GT(x, 0.0f);
    EXPECT_LE(std::fabs(x), InputState::kMaxFrameAxis);
    EXPECT_LE(std::fabs(y), InputState::kMaxFrameAxis);
}

TEST(InputRangeTest, ADeviceValueThatIsNotANumberReadsZeroAndFrameSumsStayBounded) {
    test::UiWorld world;
    // NaN compares false with both ends of a range, so a plain clamp would let it through; it has
    // to be caught on its own and read as 0.
    world.input().SetAxis(InputSource::Gamepad, "Vertical", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(world.input().GetAxis("Vertical"), 0.0f);
    world.input().AddFrameAxis("Mouse Y", std::numeric_limits<float>::infinity());
    // Ten times 3.0e38 is 3.0e39, beyond what a float can hold, so the running sum needs a limit
    // as well as each single value.
    for (int i = 0; i < 10; ++i) world.input().AddFrameAxis("Mouse Y", 3.0e38f);
    EXPECT_EQ(world.input().GetAxis("Mouse Y"), InputState::kMaxFrameAxis);
}

}  // namespace
}  // namespace mf
