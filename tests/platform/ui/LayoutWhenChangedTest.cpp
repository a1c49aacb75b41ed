// The interface is laid out again only when something it is placed by changed: each such change
// shows in the next frame's rectangles (none stays stale), and frames without one lay nothing out.
#include <gtest/gtest.h>

#include <functional>

#include "UiTestSupport.h"

namespace mf::test {
namespace {

// A panel with a picture filling it, a row of three boxes 100 wide with 10 between them, a box
// in the bottom right corner and a scroll bar whose handle is a fifth of it. The canvas does not
// scale with the screen, so one unit is one pixel.
const char* kScreen = R"({ "objects": [
  { "id": "canvas", "name": "Screen",
    "components": [ { "type": "Canvas", "fields": { "scaleWithScreen": false } } ],
    "children": [
      { "id": "panel", "name": "Panel", "components": [
        { "type": "RectTransform", "fields": { "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                               "anchoredPosition": [100, 100], "sizeDelta": [400, 200] } },
        { "type": "CanvasGroup" } ],
        "children": [
          { "id": "inner", "name": "Inner", "components": [
            { "type": "RectTransform", "fields": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] } },
            { "type": "Image" } ] } ] },
      { "id": "row", "name": "Row", "components": [
        { "type": "RectTransform", "fields": { "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                               "anchoredPosition": [0, 400], "sizeDelta": [0, 50] } },
        { "type": "RowLayout", "fields": { "spacing": 10 } } ],
        "children": [
          { "id": "a", "name": "A", "components": [ { "type": "RectTransform", "fields": {
              "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [100, 50] } } ] },
          { "id": "b", "name": "B", "components": [ { "type": "RectTransform", "fields": {
              "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [100, 50] } } ] },
          { "id": "c", "name": "C", "components": [ { "type": "RectTransform", "fields": {
              "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [100, 50] } } ] } ] },
      { "id": "corner", "name": "Corner", "components": [
        { "type": "RectTransform", "fields": { "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                                               "sizeDelta": [200, 200] } } ] },
      { "id": "bar", "name": "Bar", "components": [
        { "type": "RectTransform", "fields": { "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                               "anchoredPosition": [0, 600], "sizeDelta": [1000, 20] } },
        { "type": "Scrollbar", "fields": { "size": 0.2, "handleRect": "@handle" } } ],
        "children": [
          { "id": "handle", "name": "Handle", "components": [
            { "type": "RectTransform", "fields": { "sizeDelta": [0, 0] } } ] } ] } ] }
] })";

// Returned as a vec4 so that rectangles and colours fit the one expected field of ChangeCase.
glm::vec4 RectOf(UiWorld& w, const std::string& name) {
    const Rect r = w.Object(name).GetComponent<RectTransform>()->ScreenRect();
    return {r.min.x, r.min.y, r.max.x, r.max.y};
}

// This is the live component, so writing through it is the change under test. No call tells the
// layout about it; the next frame has to notice.
RectTransform& RectNamed(UiWorld& w, const std::string& name) {
    return *w.Object(name).GetComponent<RectTransform>();
}

// The functions are std::function and not plain pointers because the case that adds a child
// captures a variable to hand the clone from change to read.
struct ChangeCase {
    const char* what;
    std::function<void(UiWorld&)> change;
    std::function<glm::vec4(UiWorld&)> read;
    glm::vec4 expected;  // a rectangle as min x, min y, max x, max y, or a colour
};

TEST(LayoutWhenChanged, EachChangeThatPlacesTheInterfaceShowsInTheNextFrame) {
    // Set by one case's change and read by the same case's read. It points into that pass's world
    // and dangles once the pass ends, so no other case may use it.
    GameObject* clone = nullptr;
    // Inner has anchors 0 to 1 and no size of its own, so it equals its parent's rectangle.
    // Reading it instead of Panel shows that a change also reaches the children.
    const auto inner = [](UiWorld& w) { return RectOf(w, "Inner"); };
    // C comes third, at 2 * (100 + 10) = 220, so it feels what happens before it: 110 with B off,
    // 200 without spacing, and 0 when the row is off and C's own position counts again.
    const auto third = [](UiWorld& w) { return RectOf(w, "C"); };
    // The screen is 1280 by 720. At width 1000 the corner box starts at 1000 - 200 = 800. A canvas
    // scale of 2 turns Panel's 100 to 500 into 200 to 1000. Under Corner, Inner takes the box from
    // (1080, 520) to (1280, 720). The handle is 0.2 * 1000 = 200 wide with 800 left to move in, so
    // a value of 0.5 puts it at 400.
    const ChangeCase cases[] = {
        {"a rectangle's position",
         [](UiWorld& w) {
             // The size stays 400 by 200, so the far corner moves along: 150 + 400 = 550 and 120 +
             // 200 = 320.
             RectNamed(w, "Panel").anchoredPosition = {150, 120};
         },
         inner,
         {150, 120, 550, 320}},
        {"a rectangle's size",
         [](UiWorld& w) {
             // The pivot is the low corner, so (100, 100) stays put and the far corner becomes
             // (400, 200).
             RectNamed(w, "Panel").sizeDelta = {300, 100};
         },
         inner,
         {100, 100, 400, 200}},
        {"a rectangle's anchors",
         [](UiWorld& w) {
             // Both anchors move together, so the width stays 400: half of 1280 is 640, plus the
             // position 100 gives 740, and the right edge is 1140.
             RectNamed(w, "Panel").anchorMin = {0.5f, 0};
             RectNamed(w, "Panel").anchorMax = {0.5f, 0};
         },
         inner,
         {740, 100, 1140, 300}},
        {"a rectangle's pivot",
         [](UiWorld& w) {
             // The pivot is the point placed at the position. At x = 1 the right edge sits at 100
             // and the left at 100 - 400 = -300.
             RectNamed(w, "Panel").pivot = {1, 0};
         },
         inner,
         {-300, 100, 100, 300}},
        {"an object's scale",
         [](UiWorld& w) {
             // Scaling works around the pivot, here the low corner: 400 by 200 shrinks to 200 by
             // 100 and still starts at (100, 100).
             w.Object("Panel").transform().SetLocalScale({0.5f, 0.5f, 1});
         },
         inner,
         {100, 100, 300, 200}},
        {"the screen's size",
         [](UiWorld& w) { w.engine.screen().width = 1000; },
         [](UiWorld& w) { return RectOf(w, "Corner"); },
         {800, 520, 1000, 720}},
        {"the canvas's scale",
         [](UiWorld& w) { w.Object("Screen").GetComponent<Canvas>()->scaleFactor = 2; },
         inner,
         {200, 200, 1000, 600}},
        {"an object switched off in a row",
         [](UiWorld& w) { w.Object("B").SetActive(false); },
         third,
         {110, 400, 210, 450}},
        {"a row's spacing",
         [](UiWorld& w) { w.Object("Row").GetComponent<RowLayout>()->spacing = 0; },
         third,
         {200, 400, 300, 450}},
        {"a row switched off",
         [](UiWorld& w) { w.Object("Row").GetComponent<RowLayout>()->SetEnabled(false); },
         third,
         {0, 400, 100, 450}},
        {"a child added to a row",
         [&clone](UiWorld& w) { clone = &w.engine.Instantiate(w.Object("A"), &w.Object("Row")); },
         [&clone](UiWorld&) {
             // The clone joins the row as its fourth box: 3 * (100 + 10) = 330, ending at 430.
             const Rect r = clone->GetComponent<RectTransform>()->ScreenRect();
             return glm::vec4(r.min.x, r.min.y, r.max.x, r.max.y);
         },
         {330, 400, 430, 450}},
        {"an object given another parent",
         [](UiWorld& w) { w.Object("Inner").transform().SetParent(&w.Object("Corner").transform(), false); },
         inner,
         {1080, 520, 1280, 720}},
        {"a scroll bar's value",
         [](UiWorld& w) { w.Object("Bar").GetComponent<Scrollbar>()->SetValue(0.5f); },
         [](UiWorld& w) { return RectOf(w, "Handle"); },
         {400, 600, 600, 620}},
        {"a canvas group's alpha",
         [](UiWorld& w) { w.Object("Panel").GetComponent<CanvasGroup>()->alpha = 0.25f; },
         [](UiWorld& w) { return w.Object("Inner").GetComponent<Image>()->DrawnColor(); },
         {1, 1, 1, 0.25f}},
    };
    for (const ChangeCase& c : cases) {
        // A new world for each case, so changes don't add up and the expected numbers can all
        // start from kScreen.
        UiWorld world;
        ASSERT_EQ(world.Load(kScreen), "");
        // The first frame does the layout that loading calls for. The count is taken after it, so
        // a later rise belongs to the change.
        world.engine.Frame(0.02f);
        const std::size_t before = world.ui().LayoutCount();
        c.change(world);
        world.engine.Frame(0.02f);
        EXPECT_EQ(c.read(world), c.expected) << c.what;
        // The value alone could be right without a new layout, so the count must rise too. That
        // holds for the group's alpha as well, though it moves no rectangle.
        EXPECT_GT(world.ui().LayoutCount(), before) << c.what;
    }
}

TEST(LayoutWhenChanged, FramesWithoutAChangeLayNothingOut) {
    UiWorld world;
    ASSERT_EQ(world.Load(kScreen), "");
    world.engine.Frame(0.02f);
    const std::size_t laidOut = world.ui().LayoutCount();
    // With a count of 0 the final comparison would pass even if the layout never ran.
    ASSERT_GT(laidOut, 0u);
    for (int i = 0; i < 10; ++i) {
        // Writing the values a rectangle already has (as a joystick's knob at rest does) and a
        // tap on a picture no handler listens to change nothing the layout reads.
        RectNamed(world, "Panel").anchoredPosition = {100, 100};
        // B is active already, so this too writes a value that is there.
        world.Object("B").SetActive(true);
        // (200, 200) lies on Inner's picture, which spans (100, 100) to (500, 300), so the tap
        // does hit something.
        world.Tap({200, 200});
        world.engine.Frame(0.02f);
    }
    // Equal after ten rounds: a single needless layout in one of them would show.
    EXPECT_EQ(world.ui().LayoutCount(), laidOut);
    EXPECT_EQ(RectOf(world, "Inner"), glm::vec4(100, 100, 500, 300));
}

TEST(LayoutWhenChanged, ADestroyedObjectLeavesTheLayout) {
    UiWorld world;
    ASSERT_EQ(world.Load(kScreen), "");
    world.engine.Frame(0.02f);
    world.ui().Layout();
    // The hit before the destruction is needed, or the null at the end would prove nothing.
    ASSERT_NE(world.ui().Raycast({200, 200}), nullptr);
    // Inner, the picture that was hit, is Panel's child and has to go with it. The frame that
    // follows lets the destruction take effect before the layout is asked again.
    world.engine.Destroy(world.Object("Panel"));
    world.engine.Frame(0.02f);
    world.ui().Layout();
    // A layout still holding the old objects would answer here with one that has been destroyed.
    EXPECT_EQ(world.ui().Raycast({200, 200}), nullptr);
}

TEST(LayoutWhenChanged, ANewTextIsDrawnTheNextFrame) {
    UiWorld world;
    world.ui().SetDrawn(true);  // as with a renderer
    ASSERT_EQ(world.Load(R"({ "objects": [ { "id": "c", "name": "C", "components": [ { "type": "Canvas" } ],
        "children": [ { "id": "t", "name": "T", "components": [ { "type": "RectTransform",
          "fields": { "sizeDelta": [1000, 100] } }, { "type": "Text", "fields": { "text": "Hi" } } ] } ] } ] })"),
              "");
    // The scene has a single text and no pictures, so the first batch with an image is the label.
    // 0 means that none was drawn.
    const auto labelWidth = [&world] {
        for (const UiBatch& b : world.engine.uiDrawList().batches)
            if (b.image) return b.image->width;
        return 0;
    };
    world.engine.Frame(0.02f);
    const int shortWidth = labelWidth();
    // A width of 0 would let the last comparison pass for a label of any width.
    ASSERT_GT(shortWidth, 0);
    world.Object("T").GetComponent<Text>()->text = "Hi there, a longer line";
    world.engine.Frame(0.02f);
    // The text grows from 2 letters to 23, so three times the width is a loose bound that holds
    // without knowing the font's measures, yet fails if the old picture is still shown.
    EXPECT_GT(labelWidth(), shortWidth * 3);
}

}  // namespace
}  // namespace mf::test
