// The parts the layout reads off an object in one pass agree with looking each one up: the first
// of each kind counts (a later one is ignored, even when the first is switched off), and a
// component plays the part of the kind it derives from.
#include <gtest/gtest.h>

#include "../../support/TestWorld.h"
#include "platform/ui/KeyBinding.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiParts.h"

namespace mf::test {
namespace {

// A button's label: a Text by another name, as game code derives its own.
class PriceTag : public Text {};
// A graphic that is neither a picture nor a text.
class Swatch : public Graphic {};
class Counter : public Component {};

TEST(UiParts, TheFirstOfEachKindCountsAndOnlyWhenEnabled) {
    TestWorld world;
    GameObject& o = world.engine.CreateObject("panel");
    auto& rect = o.AddComponent<RectTransform>();
    o.AddComponent<RectTransform>();
    auto& offRow = o.AddComponent<RowLayout>();
    offRow.SetEnabled(false);
    o.AddComponent<RowLayout>();  // second: hidden by the switched-off first, as GetComponent finds
    auto& group = o.AddComponent<CanvasGroup>();
    o.AddComponent<RectMask2D>().SetEnabled(false);

    const UiParts parts = UiParts::Of(o);
    EXPECT_EQ(parts.rect, &rect);
    EXPECT_EQ(parts.rect, o.GetComponent<RectTransform>());
    EXPECT_EQ(parts.row, nullptr);
    EXPECT_EQ(parts.group, &group);
    EXPECT_EQ(parts.canvas, nullptr);
    EXPECT_FALSE(parts.mask);
}

TEST(UiParts, AComponentPlaysThePartOfTheKindItDerivesFrom) {
    TestWorld world;
    GameObject& o = world.engine.CreateObject("button");
    struct Case {
        Component* component;
        UiRole role;
    };
    const Case cases[] = {
        {&o.AddComponent<Image>(), UiRole::Image},
        {&o.AddComponent<PriceTag>(), UiRole::Text},
        {&o.AddComponent<Swatch>(), UiRole::Graphic},
        {&o.AddComponent<Button>(), UiRole::Button},
        {&o.AddComponent<KeyBinding>(), UiRole::KeyBinding},
        {&o.AddComponent<Scrollbar>(), UiRole::Scrollbar},
        {&o.AddComponent<ScrollRect>(), UiRole::Scroll},
        {&o.AddComponent<Canvas>(), UiRole::Canvas},
        {&o.AddComponent<RowLayout>(), UiRole::Row},
    };
    // Asked twice: the second answer comes from what was remembered for the type.
    for (int pass = 0; pass < 2; ++pass)
        for (const Case& c : cases) EXPECT_EQ(UiRoleOf(*c.component), c.role) << typeid(*c.component).name();
    EXPECT_EQ(UiRoleOf(o.AddComponent<Counter>()), UiRole::None);
}

}  // namespace
}  // namespace mf::test
