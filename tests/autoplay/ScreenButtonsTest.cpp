// What the automatic player finds to press on the play scene's first screen, and its finger on
// the button it found: only what lies on top is offered, and a tap there is the player's.
#include <gtest/gtest.h>

#include <algorithm>

#include "../support/TestWorld.h"
#include "autoplay/Fingers.h"
#include "autoplay/ScreenButtons.h"

namespace mf {
namespace {

bool Offers(const ScreenButtons& buttons, const char* name) { return buttons.Named(name) != nullptr; }

TEST(ScreenButtons, OnlyWhatLiesOnTopIsOfferedAndATapThereGoesOn) {
    test::TestWorld world;
    world.Open("MainScene");
    world.Frames(5);
    const ScreenButtons first = ScreenButtons::Read(world.engine, world.ui());
    // The tutorial's first page covers the play screen: its Next is up, the info box's OK and
    // the pause button under it are not.
    ASSERT_TRUE(Offers(first, "TutorialNext0"));
    EXPECT_FALSE(Offers(first, "InfoOKButton"));
    EXPECT_FALSE(Offers(first, "PauseButton"));
    EXPECT_FALSE(Offers(first, "TutorialNext1")) << "a later page is not up yet";
    for (const ScreenButton& b : first.all())
        EXPECT_TRUE(b.component.Get() != nullptr && b.at.x >= 0 && b.at.y >= 0) << b.name;

    Fingers fingers(world.input());
    fingers.Tap(first.Named("TutorialNext0")->at);
    world.Frames(1);
    fingers.BeginFrame();  // the finger comes off: the tap is a click
    world.Frames(30);
    const ScreenButtons second = ScreenButtons::Read(world.engine, world.ui());
    EXPECT_FALSE(Offers(second, "TutorialNext0"));
    EXPECT_TRUE(Offers(second, "TutorialNext1"));
}

}  // namespace
}  // namespace mf
