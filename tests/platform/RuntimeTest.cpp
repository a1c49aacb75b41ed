// The runtime plugs every built-in service into its engine once, in the written order, headless or
// drawing; what components ask for later is what the runtime made.
#include "platform/Runtime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/Input.h"
#include "platform/ads/AdPanels.h"
#include "platform/ads/AdSdk.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/device/DeviceServices.h"
#include "platform/input/InputDevices.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/ui/UiSystem.h"

namespace mf {
namespace {

std::vector<EngineService*> HeadlessOrder(Runtime& r) {
    return {&r.input(), &r.devices(), &r.device(),    &r.adPanels(), &r.ui(),
            &r.ads(),   &r.audio(),   &r.animation(), &r.physics(),  &r.navigation()};
}

TEST(RuntimeTest, HeadlessEveryServiceButTheWindowAndRendererJoinsInTheWrittenOrder) {
    Runtime runtime;
    EXPECT_TRUE(runtime.ok());
    EXPECT_TRUE(runtime.headless());
    EXPECT_EQ(runtime.window(), nullptr);
    EXPECT_EQ(runtime.renderer(), nullptr);
    EXPECT_EQ(runtime.engine().Services(), HeadlessOrder(runtime));
    // Components that reach for physics or navigation get the runtime's, not a second one.
    EXPECT_EQ(&Physics::Of(runtime.engine()), &runtime.physics());
    EXPECT_EQ(&Navigation::Of(runtime.engine()), &runtime.navigation());
    EXPECT_EQ(runtime.engine().Services().size(), HeadlessOrder(runtime).size());
}

TEST(RuntimeTest, DrawingPutsTheWindowFirstAndTheRendererLast) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    RuntimeOptions options;
    options.present.mode = PresentMode::Offscreen;
    Runtime runtime(options);
    ASSERT_TRUE(runtime.ok()) << "no GL context could be made (is Mesa installed?): " << runtime.error();
    ASSERT_NE(runtime.window(), nullptr);
    ASSERT_NE(runtime.renderer(), nullptr);
    std::vector<EngineService*> expected = HeadlessOrder(runtime);
    expected.insert(expected.begin(), runtime.window());
    expected.push_back(runtime.renderer());
    EXPECT_EQ(runtime.engine().Services(), expected);
    EXPECT_TRUE(runtime.headless()) << "the offscreen driver plays no sound and opens nothing";
}

}  // namespace
}  // namespace mf
