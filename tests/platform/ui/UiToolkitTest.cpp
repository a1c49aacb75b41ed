// Layout, hit testing, buttons and their bindings, scrolling and drawing of the interface.
#include <gtest/gtest.h>

#include <cmath>

#include "UiTestSupport.h"
#include "platform/ui/UiGeometry.h"

namespace mf::test {
namespace {

// Three canvases, listed out of their sorting order: a popup shade (10) over a half-screen
// button (5) over a full-screen button with a label (0).
const char* kLayers = R"({ "objects": [
  { "id": "top", "name": "TopCanvas",
    "components": [ { "type": "Canvas", "fields": { "sortingOrder": 5, "scaleWithScreen": false } } ],
    "children": [
      { "id": "over", "name": "Over", "components": [
        { "type": "RectTransform", "fields": { "anchorMin": [0, 0], "anchorMax": [0.5, 1], "sizeDelta": [0, 0] } },
        { "type": "Image" }, { "type": "Button" } ] } ] },
  { "id": "base", "name": "BaseCanvas",
    "components": [ { "type": "Canvas", "fields": { "scaleWithScreen": false } }, { "type": "CanvasGroup" } ],
    "children": [
      { "id": "under", "name": "Under", "components": [
        { "type": "RectTransform", "fields": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] } },
        { "type": "Image" }, { "type": "Button" } ] },
      { "id": "label", "name": "Label", "components": [
        { "type": "RectTransform", "fields": { "anchorMin": [0.5, 0], "anchorMax": [1, 0.5], "sizeDelta": [0, 0] } },
        { "type": "Text", "fields": { "text": "Score" } } ] } ] },
  { "id": "popup", "name": "PopupCanvas",
    "components": [ { "type": "Canvas", "fields": { "sortingOrder": 10, "scaleWithScreen": false } } ],
    "children": [
      { "id": "shade", "name": "Shade", "components": [
        { "type": "RectTransform", "fields": { "sizeDelta": [400, 300] } },
        { "type": "CanvasGroup" }, { "type": "Image", "fields": { "color": [0, 0, 0, 0.5] } } ] } ] }
] })";

// One press and its expected catcher. An empty expected name stands for "nothing reached", which
// is what PressedAt returns when there is no target.
struct HitCase {
    const char* what;
    glm::vec2 point;
    const char* expected;
};

TEST(UiHitTest, TopCanvasByOrderAndBlockingGroupDecideWhatAPressReaches) {
    UiWorld world;
    ASSERT_EQ(world.Load(kLayers), "");
    // The screen is 1280x720 and the canvases are unscaled, so Over covers x from 0 to 640 and
    // Under the whole screen. (100, 360) lies on both and beside the shade, while (700, 360) is
    // past Over's edge, leaving only the shade above Under.
    const HitCase cases[] = {
        {"the higher sorting order wins although it comes first in the file", {100, 360}, "Over"},
        {"a label that is no raycast target lets the press through", {1000, 100}, "Under"},
        {"the popup's shade blocks what lies below it", {700, 360}, ""},
        {"beside the shade the base canvas takes it", {1200, 700}, "Under"},
        {"off the screen nothing is hit", {-5, 10}, ""},
    };
    // PressedAt runs the layout itself before it looks for a target, so no frame has to be stepped
    // after the load or after the changes below.
    for (const HitCase& c : cases) EXPECT_EQ(world.PressedAt(c.point), c.expected) << c.what;

    // A group that stops blocking lets presses fall through to the canvas below.
    world.Object("Shade").GetComponent<CanvasGroup>()->blocksRaycasts = false;
    // The shade's image is still active here. Only the group flag changed, so it alone must be
    // what let the press through.
    EXPECT_EQ(world.PressedAt({700, 360}), "Under");
    // A hidden popup does not block either.
    world.Object("Shade").GetComponent<CanvasGroup>()->blocksRaycasts = true;
    // blocksRaycasts was set back to true first, so the result below can only come from the canvas
    // being inactive.
    world.Object("PopupCanvas").SetActive(false);
    EXPECT_EQ(world.PressedAt({700, 360}), "Under");
}

// The group sits on BaseCanvas while the button sits on its child Under, so both the swallowed tap
// and the tint depend on the button taking its parent's group into account.
TEST(UiHitTest, NonInteractableGroupSwallowsTapsAndTintsItsButtons) {
    UiWorld world;
    ASSERT_EQ(world.Load(kLayers), "");
    world.Object("PopupCanvas").SetActive(false);
    int clicks = 0;
    Button* under = world.Object("Under").GetComponent<Button>();
    under->onClick.AddListener([&] { ++clicks; });

    // (1000, 400) is right of Over's edge at x = 640 and below the label, which ends at y = 360,
    // so the tap lands on Under itself. This first click proves the listener works before the
    // group is switched off.
    world.Tap({1000, 400});
    EXPECT_EQ(clicks, 1);
    world.Object("BaseCanvas").GetComponent<CanvasGroup>()->interactable = false;
    world.Tap({1000, 400});
    EXPECT_EQ(clicks, 1) << "a group that is not interactable must stop its buttons";
    // The button's own interactable flag was never touched; the false answer comes from the group
    // above it.
    EXPECT_FALSE(under->IsInteractable());
    // The flag was changed between frames, so a frame is run before the drawn colour is compared
    // with the disabled tint.
    world.engine.Frame(0.1f);
    EXPECT_EQ(world.Object("Under").GetComponent<Image>()->DrawnColor(), under->disabledColor.vec());
}

TEST(UiButtonTest, HandlersAddedAtRunTimeAreRemovedAllAtOnce) {
    UiWorld world;
    ASSERT_EQ(world.Load(kLayers), "");
    Button* over = world.Object("Over").GetComponent<Button>();
    std::vector<std::string> calls;
    over->onClick.AddListener([&] { calls.push_back("first"); });
    over->onClick.AddListener([&] { calls.push_back("second"); });
    // Tap sends the press and the release without a frame between them, so the click has to call
    // the listeners during the release. They run in the order in which they were added.
    world.Tap({100, 100});
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));

    over->onClick.RemoveAllListeners();
    EXPECT_EQ(over->onClick.ListenerCount(), 0u);
    // The tap hits the same button as before. The count staying at 2 shows that neither handler
    // survived, where a partial removal would make it 3.
    world.Tap({100, 100});
    EXPECT_EQ(calls.size(), 2u) << "a tap after the removal must do nothing";
}

TEST(UiButtonTest, PressAndReleaseElsewhereIsNoClickAndDisabledButtonIgnoresTaps) {
    UiWorld world;
    ASSERT_EQ(world.Load(kLayers), "");
    // With the popup gone only Over and Under are left, so the slide below goes from one button
    // straight onto another.
    world.Object("PopupCanvas").SetActive(false);
    Button* over = world.Object("Over").GetComponent<Button>();
    int clicks = 0;
    over->onClick.AddListener([&] { ++clicks; });

    // The press and the release share pointer id 1, which ties them together as one gesture.
    // IsPressed is true as soon as PointerDown returns, without a frame.
    world.ui().PointerDown(1, {100, 100});
    EXPECT_TRUE(over->IsPressed());
    // x = 1000 is beyond Over's right edge at 640, so the release falls on Under. A click needs
    // both ends of the gesture on the same button, but the pressed state is dropped wherever the
    // finger lifts.
    world.ui().PointerUp(1, {1000, 100});  // slid off onto another button
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(over->IsPressed());

    over->SetEnabled(false);  // a switched-off button ignores touches, and does not block
    world.Tap({100, 100});
    EXPECT_EQ(clicks, 0);
    // Enabling the component again before clearing interactable keeps the two switches apart, so
    // the next tap tests the flag alone.
    over->SetEnabled(true);
    over->interactable = false;
    world.Tap({100, 100});
    EXPECT_EQ(clicks, 0);
    over->interactable = true;
    // This last tap is the control: it shows the button was reachable at this spot, so the zeros
    // above came from the switches and not from a missed press.
    world.Tap({100, 100});
    EXPECT_EQ(clicks, 1);
}

// A hold-to-cheat button bound in the scene file to its press and its release.
const char* kHoldScene = R"({ "objects": [
  { "id": "logic", "name": "Logic", "components": [ { "type": "Clicks" } ] },
  { "id": "canvas", "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "id": "cheat", "name": "CheatButton", "components": [
      { "type": "RectTransform", "fields": { "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                                             "anchoredPosition": [-40, -40], "sizeDelta": [200, 200] } },
      { "type": "Image" },
      { "type": "Button", "fields": {
        "onPointerDown": [ { "target": "@logic#Clicks", "operation": "Say", "string": "down" } ],
        "onPointerUp": [ { "target": "@logic", "operation": "Say", "string": "up" } ],
        "onClick": [ { "target": "@logic", "operation": "Hit" } ] } } ] } ] }
] })";

// Follows a hold from the timeline through the input state to the bound operations. The scene
// binds press, release and click separately, so the journal shows which of them fired and in what
// order.
TEST(UiButtonTest, TimelineHoldPressesTheNamedButtonAndReleasesItLater) {
    UiWorld world;
    ASSERT_EQ(world.Load(kHoldScene), "");
    // The hold starts at 0.05 and ends at 0.05 + 0.5 = 0.55. With steps of 0.1 s the press is seen
    // in the first frame, the fifth frame at 0.5 still holds, and the sixth at 0.6 is the first
    // one past the release.
    SetTimeline(world, R"({ "events": [ { "t": 0.05, "hold": "CheatButton", "for": 0.5 } ] })");
    Button* button = world.Object("CheatButton").GetComponent<Button>();

    StepFrames(world.engine, 1);  // t = 0.1: pressed
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Say:down"}));
    EXPECT_TRUE(button->IsPressed());
    StepFrames(world.engine, 4);  // t = 0.5: still held
    // One entry means that holding does not repeat the press binding from frame to frame.
    EXPECT_EQ(Journal().size(), 1u);
    StepFrames(world.engine, 2);  // t = 0.7: released over the button
    // The release binding runs before the click binding. Code bound to both can rely on "up"
    // coming first.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Say:down", "Say:up", "Hit"}));
    EXPECT_FALSE(button->IsPressed());
}

// A script may name an object that is inactive or does not exist at that moment. Neither may throw
// or reach a binding.
TEST(UiButtonTest, TimelineTapOnAHiddenObjectIsOnlyAWarning) {
    UiWorld world;
    ASSERT_EQ(world.Load(kHoldScene), "");
    world.Object("CheatButton").SetActive(false);
    // Both events fall at 0.05, so the first frame handles them together: one names the button
    // hidden above, the other an object the scene never had.
    SetTimeline(world,
                R"({ "events": [ { "t": 0.05, "tap": "CheatButton" }, { "t": 0.05, "tap": "Nobody" } ] })");
    StepFrames(world.engine, 3);
    // The journal was cleared when the world was built, so an empty one proves that no press,
    // release or click binding ran.
    EXPECT_TRUE(Journal().empty());
}

// ---------------------------------------------------------------------------------------------
// Bindings in scene files
// ---------------------------------------------------------------------------------------------
std::string SceneWithBinding(const std::string& binding) {
    // The binding is pasted as raw JSON into the onClick array. Logic carries Idle ahead of
    // Clicks, so a target naming only the object must be searched beyond its first component. The
    // button's place in this scene, third component of the third object, is part of the error
    // paths expected below, so reordering the scene breaks them.
    return R"({ "objects": [
      { "id": "logic", "name": "Logic", "components": [ { "type": "Idle" }, { "type": "Clicks" } ] },
      { "id": "popup", "name": "Popup" },
      { "id": "canvas", "name": "Canvas", "components": [ { "type": "Canvas" }, { "type": "RectTransform" },
        { "type": "Button", "fields": { "onClick": [ )" +
           binding + R"( ] } }, { "type": "Image" } ] }
    ] })";
}

TEST(UiBindingTest, BadBindingsFailTheSceneNamingFilePathAndReason) {
    struct Case {
        const char* binding;
        const char* error;
    };
    // The path counts from zero: canvas is object 2, Button is its component 2 after Canvas and
    // RectTransform, and the pasted binding is entry 0 of onClick.
    const std::string at = "test.json: /objects/2/components/2/fields/onClick/0";
    // The error column is what follows that path, so it starts with the faulty key, as in
    // "/target", or with ":" when the entry as a whole is at fault. A target with "#Clicks" gets a
    // message about that type, while a bare "@logic" gets one about the components of the object.
    const Case cases[] = {
        {R"({ "target": "@logic#Clicks", "operation": "Nope" })",
         "/target: reference \"@logic#Clicks\": Clicks has no operation \"Nope\" taking no argument"},
        {R"({ "target": "@logic#Clicks", "operation": "Pick" })",
         "/target: reference \"@logic#Clicks\": Clicks has no operation \"Pick\" taking no argument (it "
         "takes "
         "another argument)"},
        {R"({ "target": "@logic", "operation": "Pick", "string": "x" })",
         "/target: reference \"@logic\": no component of \"Logic\" has an operation \"Pick\" taking a "
         "string"},
        {R"({ "target": "@logic#Nope", "operation": "Hit" })",
         "/target: reference \"@logic#Nope\": unknown component type"},
        {R"({ "target": "@ghost", "operation": "Hit" })", "/target: dangling reference \"@ghost\""},
        {R"({ "operation": "Hit" })", ": a binding needs a \"target\""},
        {R"({ "target": "@logic", "operation": "Pick", "int": 1, "float": 2 })",
         "/int: a binding takes at most one argument"},
        {R"({ "target": "@logic", "operation": "Pick", "int": 1.5 })", "/int: expected a whole number"},
        {R"({ "target": "@logic", "operation": "Close", "object": "@nowhere" })",
         "/object: dangling reference \"@nowhere\""},
        {R"({ "target": "@logic", "operation": "Hit", "when": 1 })",
         "/when: unknown key \"when\" in a binding"},
    };
    for (const Case& c : cases) {
        // A world per case keeps the objects of one load out of the next, so the object index in
        // the expected path stays 2.
        UiWorld world;
        const std::string error = world.Load(SceneWithBinding(c.binding));
        // The text is searched for instead of compared whole, so the message may carry more around
        // it, but path and reason must stand next to each other.
        EXPECT_NE(error.find(at + c.error), std::string::npos) << c.binding << "\n got: " << error;
    }
}

// Pairs each argument key of a binding with the journal line its operation writes, which shows
// both that the right operation was found and that the value arrived unchanged.
TEST(UiBindingTest, EachArgumentKindReachesTheOperation) {
    struct Case {
        const char* binding;
        const char* call;
    };
    // Scale's entry is cut to four characters: 0.5 prints as "0.500000" and is recorded as "0.50".
    const Case cases[] = {
        {R"({ "target": "@logic", "operation": "Hit" })", "Hit"},
        {R"({ "target": "@logic#Clicks", "operation": "Pick", "int": 7 })", "Pick:7"},
        {R"({ "target": "@logic", "operation": "Scale", "float": 0.5 })", "Scale:0.50"},
        {R"({ "target": "@logic", "operation": "Say", "string": "hi" })", "Say:hi"},
        {R"({ "target": "@logic", "operation": "Flag", "bool": true })", "Flag:true"},
        {R"({ "target": "@logic", "operation": "Close", "object": "@popup" })", "Close:Popup"},
    };
    for (const Case& c : cases) {
        // Building the world clears the journal, so a case sees only its own call and the
        // comparison can demand exactly one entry.
        UiWorld world;
        ASSERT_EQ(world.Load(SceneWithBinding(c.binding)), "") << c.binding;
        // The button is on the canvas object itself, and the middle of the 1280x720 screen is a
        // spot it covers.
        world.Tap({640, 360});
        EXPECT_EQ(Journal(), std::vector<std::string>{c.call}) << c.binding;
    }
    UiWorld world;
    ASSERT_EQ(
        world.Load(SceneWithBinding(R"({ "target": "@logic", "operation": "Close", "object": "@popup" })")),
        "");
    world.Tap({640, 360});
    // Find gives null for an inactive object, and Close deactivates the one it receives. The null
    // therefore shows that the popup of the scene was switched off, which the name in the journal
    // alone would not prove.
    EXPECT_FALSE(world.engine.Find("Popup")) << "the object argument is the scene's object";
}

TEST(UiBindingTest, CopiedButtonCallsIntoTheCopy) {
    UiWorld world;
    // The row's button points at the row twice, as the target and as the object argument. A copy
    // has to redirect both to itself, or pressing it would act on the original.
    ASSERT_EQ(world.Load(R"({ "objects": [
      { "id": "canvas", "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
        { "id": "row", "name": "Row", "components": [ { "type": "RectTransform" }, { "type": "Clicks" },
          { "type": "Image" },
          { "type": "Button", "fields": { "onClick": [ { "target": "@row", "operation": "Close", "object": "@row" } ] } }
        ] } ] } ] })"),
              "");
    GameObject& original = world.Object("Row");
    GameObject& copy = world.engine.Instantiate(original, original.Parent());
    // Invoking the event directly leaves layout and hit testing out, as the copy may lie exactly
    // over the original.
    copy.GetComponent<Button>()->onClick.Invoke();
    // The journal records the name of the argument, so "Row(Clone)" shows that the argument was
    // redirected; the active flags below confirm which of the two was closed.
    EXPECT_EQ(Journal(), std::vector<std::string>{"Close:Row(Clone)"});
    EXPECT_TRUE(original.activeSelf());
    EXPECT_FALSE(copy.activeSelf());
}

// ---------------------------------------------------------------------------------------------
// Layout
// ---------------------------------------------------------------------------------------------
TEST(UiLayoutTest, AnchorsPivotAndSizePlaceTheRectangle) {
    // Position and size are in canvas units and get multiplied by scale, while parent and expected
    // are in screen pixels. Anchors and pivot are fractions, with (0, 0) at the top left and y
    // growing downwards.
    struct Case {
        const char* what;
        glm::vec2 anchorMin, anchorMax, pivot, position, size;
        float scale;
        Rect expected;
    };
    const Rect parent{{0, 0}, {1280, 720}};
    // The size is the anchored span plus sizeDelta times scale, laid out around the pivot. In the
    // margin case the width is 1280 - 40 = 1240, centred on 640, which gives 20 to 1260. In the
    // scaled case position (10, 20) becomes (20, 40) and size 100x50 becomes 200x100.
    const Case cases[] = {
        {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, 1, {{590, 335}, {690, 385}}},
        {"stretched over the parent", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, 1, {{0, 0}, {1280, 720}}},
        {"top left, scaled", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, 2, {{20, 40}, {220, 140}}},
        {"bottom right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, 1, {{1170, 660}, {1270, 710}}},
        {"stretched across with a margin",
         {0, 0},
         {1, 0},
         {.5f, 0},
         {0, 0},
         {-40, 60},
         1,
         {{20, 0}, {1260, 60}}},
    };
    // Compute receives the parent rectangle and the scale as arguments, so the component needs
    // only an object to live on and no canvas or layout pass.
    Engine engine;
    GameObject& o = engine.CreateObject("R");
    RectTransform& rt = o.AddComponent<RectTransform>();
    // One RectTransform serves the whole table. The loop sets all five layout fields before
    // Compute, so nothing carries over from the case before.
    for (const Case& c : cases) {
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.anchoredPosition = c.position;
        rt.sizeDelta = c.size;
        const Rect r = rt.Compute(parent, c.scale);
        EXPECT_EQ(r.min, c.expected.min) << c.what;
        EXPECT_EQ(r.max, c.expected.max) << c.what;
    }
}

// The scale is measured against a 1920x1080 reference. Match 1 follows the height, 0 the width,
// and values between blend them, until the screen gets narrower than 4:3 and the width takes over.
TEST(UiLayoutTest, CanvasKeepsItsHeightFrom4By3To21By9AndItsMiddleInsideNarrowerScreens) {
    struct Case {
        glm::vec2 screen;
        float match;
        float scale;
    };
    // For 1280x720 with match 1 the scale is 720 / 1080 = 2/3. Match 0.5 on 2520x1080 takes the
    // geometric mean of 1 and 1.3125. The 4:3 middle of the reference is 1080 * 4 / 3 = 1440 wide,
    // so 1280x1024 gives 1280 / 1440. At exactly 4:3 both rules yield 1, so the scale does not
    // jump at the border.
    const Case cases[] = {
        {{1920, 1080}, 1, 1.0f},
        {{1280, 720}, 1, 2.0f / 3.0f},
        {{2520, 1080}, 1, 1.0f},
        {{2400, 1080}, 1, 1.0f},
        {{2520, 1080}, 0, 2520.0f / 1920.0f},
        {{2520, 1080}, 0.5f, std::sqrt(2520.0f / 1920.0f)},
        // Narrower than 4:3 the reference's 4:3 middle fits the width instead.
        {{1440, 1080}, 1, 1.0f},
        {{1280, 1024}, 1, 1280.0f / 1440.0f},
        {{480, 800}, 1, 480.0f / 1440.0f},
        {{1080, 1920}, 1, 1080.0f / 1440.0f},
    };
    Canvas canvas;
    for (const Case& c : cases) {
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.ScaleFor(c.screen), c.scale, 1e-5f) << c.screen.x << "x" << c.screen.y;
    }

    // A corner button stays in its corner at the same size on a wider screen.
    UiWorld world;
    ASSERT_EQ(world.Load(kHoldScene), "");
    // Both screens are 1080 high, which keeps the scale at 1, so the 40 unit margin and the 200
    // unit size can be compared directly in pixels. At 1920 the far corner is (1880, 1040), at
    // 2520 it is (2480, 1040).
    for (glm::vec2 screen : {glm::vec2(1920, 1080), glm::vec2(2520, 1080)}) {
        world.engine.screen().width = static_cast<int>(screen.x);
        world.engine.screen().height = static_cast<int>(screen.y);
        // ScreenRect is read after a new layout pass, since the screen size was changed by hand
        // and no frame has run.
        world.ui().Layout();
        const Rect r = world.Object("CheatButton").GetComponent<RectTransform>()->ScreenRect();
        EXPECT_EQ(r.max, screen - glm::vec2(40, 40));
        EXPECT_EQ(r.size(), glm::vec2(200, 200));
    }
}

// ---------------------------------------------------------------------------------------------
// Image fills
// ---------------------------------------------------------------------------------------------
TEST(UiImageTest, FillsCoverTheirShareOfTheRectangle) {
    // share is the part of the rectangle's area that the triangles should cover, from 0 to 1. It
    // differs from amount only where amount lies outside that range or is not a number.
    struct Case {
        int method, origin;
        float amount;
        float share;
    };
    // An amount of 1.5 counts as 1, -1 as 0 and NAN as 0. A radial 0.125 on this square is a 45
    // degree sweep, half of a 100x100 quadrant: 5000 of 40000 pixels, again 0.125.
    const Case cases[] = {
        {Image::Horizontal, 0, 0.25f, 0.25f},  {Image::Horizontal, 1, 0.6f, 0.6f},
        {Image::Vertical, 0, 0.3f, 0.3f},      {Image::Radial360, 0, 0.125f, 0.125f},
        {Image::Radial360, 2, 0.25f, 0.25f},   {Image::Radial360, 1, 0.5f, 0.5f},
        {Image::Radial360, 3, 0.875f, 0.875f}, {Image::Radial360, 0, 1.0f, 1.0f},
        {Image::Horizontal, 0, 0.0f, 0.0f},    {Image::Horizontal, 0, 1.5f, 1.0f},
        {Image::Radial360, 0, -1.0f, 0.0f},    {Image::Vertical, 1, NAN, 0.0f},
    };
    Engine engine;
    Image& image = engine.CreateObject("I").AddComponent<Image>();
    image.type = Image::Filled;
    // Radial fills sweep angles, so on a square whole eighths cover exactly their share.
    const Rect square{{100, 100}, {300, 300}};
    for (const Case& c : cases) {
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillAmount = c.amount;
        // The vertex list starts empty for each case, so the area below belongs to one fill alone.
        std::vector<UiVertex> v;
        ImageTriangles(image, square, glm::vec4(1), v);
        EXPECT_NEAR(TrianglesArea(v) / (200.0f * 200.0f), c.share, 1e-4f)
            << "method " << c.method << " origin " << c.origin << " amount " << c.amount;
    }
}

// Area alone cannot tell a fill from its mirror image, so this test looks at where a quarter fill
// lies for different origins.
TEST(UiImageTest, FillsStartAtTheirOrigin) {
    Engine engine;
    Image& image = engine.CreateObject("I").AddComponent<Image>();
    image.type = Image::Filled;
    image.fillAmount = 0.25f;
    // The sides differ on purpose: a quarter is 100 pixels along x but 50 along y, so mixing up
    // the axes would show.
    const Rect r{{0, 0}, {400, 200}};
    // Sets method and origin on the shared image and returns the box around the triangles they
    // produce. The amount stays at the 0.25 set above.
    auto bounds = [&](int method, int origin) {
        image.fillMethod = method;
        image.fillOrigin = origin;
        std::vector<UiVertex> v;
        ImageTriangles(image, r, glm::vec4(1), v);
        // The box starts inside out, with min far above and max far below the coordinates in use,
        // so the first vertex sets both corners.
        Rect b{{1e9f, 1e9f}, {-1e9f, -1e9f}};
        for (const UiVertex& x : v) {
            b.min = glm::min(b.min, x.position);
            b.max = glm::max(b.max, x.position);
        }
        return b;
    };
    EXPECT_EQ(bounds(Image::Horizontal, 0).max.x, 100.0f);  // from the left
    EXPECT_EQ(bounds(Image::Horizontal, 1).min.x, 300.0f);  // from the right
    // y grows downwards, so filling up from the bottom leaves the top edge at 200 - 50 = 150.
    EXPECT_EQ(bounds(Image::Vertical, 0).min.y, 150.0f);    // from the bottom up
    // A quarter clockwise from the bottom sweeps the bottom-left quadrant of the screen.
    const Rect q = bounds(Image::Radial360, 0);
    // The centre is (200, 100). The comparisons allow a small tolerance because the corners of a
    // radial fill come from angles and may be off by rounding.
    EXPECT_NEAR(q.min.x, 0.0f, 1e-3f);
    EXPECT_NEAR(q.max.x, 200.0f, 1e-3f);
    EXPECT_NEAR(q.min.y, 100.0f, 1e-3f);
    EXPECT_NEAR(q.max.y, 200.0f, 1e-3f);
}

// ---------------------------------------------------------------------------------------------
// Scrolling
// ---------------------------------------------------------------------------------------------
TEST(UiScrollTest, ScrollbarValueStaysWithinZeroAndOne) {
    Engine engine;
    Scrollbar& bar = engine.CreateObject("B").AddComponent<Scrollbar>();
    // Pairs of the value set and the value read back. NAN needs its own case because comparisons
    // with it are false, so a plain clamp would let it through; here it must read as 0.
    const std::pair<float, float> cases[] = {
        {-0.5f, 0.0f}, {0.3f, 0.3f}, {1.7f, 1.0f}, {NAN, 0.0f}, {1.0f, 1.0f}};
    for (auto [set, expected] : cases) {
        bar.SetValue(set);
        EXPECT_EQ(bar.value(), expected) << set;
    }
}

std::string RowScene() {
    // Ten buttons, Level0 to Level9, each 100 wide and as high as the row. The comma goes before
    // every entry but the first, which keeps the joined JSON valid.
    std::string buttons;
    for (int i = 0; i < 10; ++i)
        buttons += std::string(i ? "," : "") + R"({ "id": "b)" + std::to_string(i) + R"(", "name": "Level)" +
                   std::to_string(i) +
                   R"(", "components": [ { "type": "RectTransform", "fields": { "anchorMin": [0, 0],
                   "anchorMax": [0, 1], "sizeDelta": [100, 0] } }, { "type": "Image" }, { "type": "Button" } ] })";
    // The viewport spans x 100 to 500 and y 100 to 200, with the bar of the same width below it.
    // The row is given no width of its own; RowLayout derives it from the buttons. Scaling is off,
    // so the numbers in the tests are pixels. The view refers to "@bar" before the bar appears in
    // the file.
    return R"({ "objects": [ { "id": "canvas", "name": "Canvas",
      "components": [ { "type": "Canvas", "fields": { "scaleWithScreen": false } } ], "children": [
      { "id": "view", "name": "View", "components": [
          { "type": "RectTransform", "fields": { "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                                 "anchoredPosition": [100, 100], "sizeDelta": [400, 100] } },
          { "type": "Image" }, { "type": "RectMask2D" },
          { "type": "ScrollRect", "fields": { "content": "@row", "horizontalScrollbar": "@bar" } } ],
        "children": [ { "id": "row", "name": "Row", "components": [
          { "type": "RectTransform", "fields": { "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5] } },
          { "type": "RowLayout" } ], "children": [ )" +
           buttons + R"( ] } ] },
      { "id": "bar", "name": "Bar", "components": [
          { "type": "RectTransform", "fields": { "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                                 "anchoredPosition": [100, 210], "sizeDelta": [400, 20] } },
          { "type": "Image" }, { "type": "Scrollbar", "fields": { "handleRect": "@handle" } } ],
        "children": [ { "id": "handle", "name": "Handle", "components": [
          { "type": "RectTransform", "fields": { "sizeDelta": [0, 0] } }, { "type": "Image" } ] } ] } ] } ] })";
}

TEST(UiScrollTest, ScrollbarValueMovesTheRowAndTheMaskHidesWhatIsOutside) {
    UiWorld world;
    ASSERT_EQ(world.Load(RowScene()), "");
    Scrollbar* bar = world.Object("Bar").GetComponent<Scrollbar>();
    // Lays out first and then reads the button's left edge, because a changed bar value moves the
    // row only through a layout pass.
    auto left = [&](int level) {
        world.ui().Layout();
        return world.Object("Level" + std::to_string(level))
            .GetComponent<RectTransform>()
            ->ScreenRect()
            .min.x;
    };
    EXPECT_EQ(left(0), 100.0f);
    // Ten buttons of 100 give a row of 1000 in a viewport of 400, which leaves the 600 pixels of
    // scroll range used below.
    EXPECT_EQ(world.Object("Row").GetComponent<RectTransform>()->ScreenRect().width(), 1000.0f);
    EXPECT_EQ(world.PressedAt({150, 150}), "Level0");
    // Unscrolled, Level4 spans x 500 to 600, just past the viewport's right edge at 500. Without
    // the mask counting in hit testing, the press at 550 would reach a button nobody can see.
    EXPECT_EQ(world.PressedAt({550, 150}), "") << "Level4 lies outside the viewport and is masked";

    bar->SetValue(0.5f);  // 600 pixels of range: 300 scrolled
    // Level3 starts 300 into the row, so after scrolling by 300 its left edge meets the viewport's
    // at 100.
    EXPECT_EQ(left(3), 100.0f);
    EXPECT_EQ(world.PressedAt({150, 150}), "Level3");
    bar->SetValue(1.0f);
    // At the end of the range the row has moved by 600, so Level9 stands at 100 + 900 - 600 = 400
    // and its right edge meets the viewport's.
    EXPECT_EQ(left(9), 400.0f);
    // The handle shows the visible share of the row at the bar's end.
    const Rect handle = world.Object("Handle").GetComponent<RectTransform>()->ScreenRect();
    // 400 of 1000 pixels are visible, so the handle takes 0.4 of the bar, 160 pixels. With value 1
    // it is pushed to the bar's right end at 500, covering 340 to 500.
    EXPECT_NEAR(handle.width(), 400.0f * 0.4f, 1e-3f);
    EXPECT_NEAR(handle.max.x, 500.0f, 1e-3f);
}

TEST(UiScrollTest, DraggingTheRowScrollsItInsteadOfClickingAButton) {
    UiWorld world;
    ASSERT_EQ(world.Load(RowScene()), "");
    int clicks = 0;
    world.Object("Level1").GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    // The press lands on Level1, which spans 200 to 300. The first move of 50 pixels is enough to
    // turn the press into a drag, and from then on the button must not click.
    world.ui().PointerDown(3, {250, 150});
    world.ui().PointerMove(3, {200, 150});
    world.ui().PointerMove(3, {130, 150});
    world.ui().PointerUp(3, {130, 150});
    EXPECT_EQ(clicks, 0);
    // The finger went from 250 to 130, so the row moved 120 of its 600 pixels and the bar has to
    // follow to 0.2.
    EXPECT_NEAR(world.Object("Bar").GetComponent<Scrollbar>()->value(), 120.0f / 600.0f, 1e-5f);
    // A short wobble still clicks.
    world.ui().PointerDown(3, {150, 150});
    // The row is still scrolled by 120, so Level1 now spans 80 to 180 and (150, 150) lies on it. A
    // move of 4 and 2 pixels is too short to count as a drag, so the press stays with the button.
    world.ui().PointerMove(3, {154, 152});
    world.ui().PointerUp(3, {154, 152});
    EXPECT_EQ(clicks, 1);
}

// ---------------------------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------------------------
TEST(UiDrawTest, LabelsBecomePicturesAndGroupsFadeWhatTheyHold) {
    UiWorld world;
    world.ui().SetDrawn(true);  // as with a renderer
    ASSERT_EQ(world.Load(kLayers), "");
    // The group is on the canvas, so the fade has to be handed down to the vertices of the
    // children.
    world.Object("BaseCanvas").GetComponent<CanvasGroup>()->alpha = 0.5f;
    world.engine.Frame(0.1f);
    const UiDrawList& list = world.engine.uiDrawList();
    std::shared_ptr<const UiImage> label;
    // -1 is no valid alpha, so the check at the end fails if the corner vertex is never found.
    float underAlpha = -1;
    // No Image in this scene names a picture, so a batch with one must be the label's. (1280, 720)
    // is the far corner of Under alone: Over ends at x = 640 and the label at y = 360.
    for (const UiBatch& b : list.batches) {
        if (b.image) label = b.image;
        for (const UiVertex& v : b.vertices)
            if (v.position == glm::vec2(1280, 720)) underAlpha = v.color.a;
    }
    ASSERT_TRUE(label);
    EXPECT_GT(label->width, 40);
    EXPECT_GT(label->height, 20);
    bool inked = false;
    // The pixels are four bytes each, so starting at 3 and stepping by 4 visits the alpha bytes
    // only. One value above 128 shows that something solid was drawn.
    for (std::size_t i = 3; i < label->rgba.size(); i += 4) inked = inked || label->rgba[i] > 128;
    EXPECT_TRUE(inked) << "the label picture holds glyphs";
    EXPECT_FLOAT_EQ(underAlpha, 0.5f);

    // The same label is not rendered again next frame.
    world.engine.Frame(0.1f);
    // The scene has one label, so one cached picture after two frames means the second frame added
    // no other.
    EXPECT_EQ(world.runtime.ui().Texts().CachedCount(), 1u);
}

// Headless nothing reads the draw list: the labels are laid out and pressable, but no text is
// rasterised and the list stays empty.
TEST(UiDrawTest, HeadlessLaysOutButRasterisesNoText) {
    UiWorld world;
    // A world starts without drawing, which is why the other drawing tests switch it on
    // themselves.
    EXPECT_FALSE(world.ui().drawn());
    ASSERT_EQ(world.Load(kLayers), "");
    world.engine.Frame(0.1f);
    EXPECT_TRUE(world.engine.uiDrawList().batches.empty());
    EXPECT_EQ(world.runtime.ui().Texts().CachedCount(), 0u);
    // The label has a rectangle although no picture was made, so layout does not depend on the
    // text having been rasterised.
    EXPECT_FALSE(world.Object("Label").GetComponent<RectTransform>()->ScreenRect().Empty());
    // Drawing can be switched on after the scene was loaded, and the next frame then fills the
    // list.
    world.ui().SetDrawn(true);
    world.engine.Frame(0.1f);
    EXPECT_FALSE(world.engine.uiDrawList().batches.empty());
}

TEST(UiDrawTest, MissingFontIsReportedAtLoadAndFallsBack) {
    std::vector<std::string> errors;
    // Collects the error messages and leaves out the other levels. The message arrives as a view,
    // so it is copied into a string to outlive the call. The earlier sink is kept so that it can
    // be put back after the load.
    LogSink previous = SetLogSink([&](LogLevel level, std::string_view m) {
        if (level == LogLevel::Error) errors.emplace_back(m);
    });
    UiWorld world;
    ASSERT_EQ(world.Load(R"({ "objects": [ { "id": "c", "name": "C", "components": [ { "type": "Canvas" } ],
        "children": [ { "id": "t", "name": "T", "components": [ { "type": "RectTransform" },
          { "type": "Text", "fields": { "text": "Hi", "font": "NoSuchFont" } } ] } ] } ] })"),
              "");
    SetLogSink(previous);
    // Exactly one error, and no frame has run yet, so the report comes from loading and not from
    // the first attempt to draw.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("font \"NoSuchFont\""), std::string::npos) << errors[0];
    world.ui().SetDrawn(true);  // as with a renderer
    world.engine.Frame(0.1f);
    ASSERT_FALSE(world.engine.uiDrawList().batches.empty());
    // The text is the only thing to draw here, so a picture in the last batch means the label was
    // rendered with some other font.
    EXPECT_TRUE(world.engine.uiDrawList().batches.back().image);
}

TEST(UiDrawTest, HeldButtonShowsItsPressedTint) {
    UiWorld world;
    ASSERT_EQ(world.Load(kLayers), "");
    Button* over = world.Object("Over").GetComponent<Button>();
    Image* image = world.Object("Over").GetComponent<Image>();
    world.engine.Frame(0.1f);
    EXPECT_EQ(image->DrawnColor(), over->normalColor.vec());
    // Press and release are sent separately with a frame between them, unlike Tap, whose press
    // would be over before a frame could show it.
    world.ui().PointerDown(2, {50, 50});
    world.engine.Frame(0.1f);
    EXPECT_EQ(image->DrawnColor(), over->pressedColor.vec());
    world.ui().PointerUp(2, {50, 50});
    world.engine.Frame(0.1f);
    // The tint has to return to normal after the release, so the pressed colour must not outlast
    // the gesture.
    EXPECT_EQ(image->DrawnColor(), over->normalColor.vec());
}

}  // namespace
}  // namespace mf::test
