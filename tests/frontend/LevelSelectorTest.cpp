// The level selector: which buttons open, what choosing a level does, the page buttons and the
// row's opening scroll position.
#include <gtest/gtest.h>

#include <optional>

#include "FrontendWorld.h"
#include "frontend/LevelManager.h"
#include "frontend/ScrollBar.h"

namespace mf {
namespace {

using test::Comp;
using test::Obj;

// Runs LevelManager and ScrollBar in a small scene written as JSON, and at the end checks the
// shipped selector's bindings. SelectorScene wires five level buttons, a scroll bar and two page
// buttons to one manager; Selector stores the saved level, loads that scene and runs a frame. The
// tests then invoke bindings or call the manager directly and read back pictures, button states,
// the Store and the bar. A scene change happens only at the end of a frame, so they run one more
// before reading the new scene's name.
constexpr int kLevels = 5;

// Picture names count from 1 while levels count from 0: level 0 has level01.bmp. The fixed 0 gives
// two digits only up to i = 8, enough for the five levels here.
std::string Icon(int i) { return "pictures/levels/level0" + std::to_string(i + 1) + ".bmp"; }

// A row of five level buttons bound to LevelSelect with their own index, a scroll bar and the
// page buttons.
std::string SelectorScene(std::vector<float> values = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f}) {
    Json buttons = Json::array(), refs = Json::array(), icons = Json::array();
    for (int i = 0; i < kLevels; ++i) {
        const std::string id = "level" + std::to_string(i);
        // The binding calls LevelSelect on the LevelManager of the object "menu", with the
        // button's own index as its argument.
        Json click =
            Json::array({{{"target", "@menu#LevelManager"}, {"operation", "LevelSelect"}, {"int", i}}});
        buttons.push_back(
            Obj(id, {Comp("RectTransform"), Comp("Image"), Comp("Button", {{"onClick", click}})}));
        // Both lists must stay in the order of the buttons: entry i of each belongs to the level
        // that button i passes to LevelSelect.
        refs.push_back("@" + id);
        icons.push_back(Icon(i));
    }
    // The size of 0.4 is how far one page press moves the bar, which the page button test counts
    // on.
    Json manager = Comp("LevelManager", {{"levelObject", refs},
                                         {"levelIcons", icons},
                                         {"lockImage", "pictures/lock.bmp"},
                                         {"scrollBar", "@bar"},
                                         {"size", 0.4},
                                         {"next", "@next"},
                                         {"prev", "@prev"}});
    Json row =
        Obj("row",
            {Comp("RectTransform"), Comp("ScrollBar", {{"total_levels", kLevels}, {"valuesMode1", values}})},
            {Obj("content", {Comp("RectTransform"), Comp("RowLayout")}, buttons),
             Obj("bar", {Comp("RectTransform"), Comp("Image"), Comp("Scrollbar")})});
    return test::SceneText(
        Json::array({Obj("menu", {manager}),
                     Obj("canvas", {Comp("Canvas")},
                         {row, Obj("next", {Comp("RectTransform"), Comp("Image"), Comp("Button")}),
                          Obj("prev", {Comp("RectTransform"), Comp("Image"), Comp("Button")})})}));
}

struct Selector : test::FrontendWorld {
    explicit Selector(std::optional<int> saved,
                      std::vector<float> values = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f}) {
        // Stored before the scene loads, because the manager and the row take their opening state
        // from it. With no value the key stays absent.
        if (saved) Store::SetInt("SavedLevel", *saved);
        LoadText(SelectorScene(std::move(values)));
        Frames(1);
    }
    LevelManager& Manager() { return Get<LevelManager>("menu"); }
    // Invokes the bindings themselves, with no pointer and no look at whether the button is
    // interactable.
    void Click(int level) {
        for (const ClickBinding& b : Get<Button>("level" + std::to_string(level)).onClick.bindings)
            b.Invoke();
    }
    Scrollbar& Bar() { return Get<Scrollbar>("bar"); }
};

TEST(LevelSelectorTest, OpensTheLevelsUpToSavedLevelAndLocksTheRest) {
    // A saved level of 2 opens levels 0 to 2. An absent one opens only level 0 and is stored as 0;
    // -3 is also stored as 0. 25 opens all five, up to index 4, but stays 25 in the store.
    struct Case {
        std::optional<int> saved;
        int highestOpen;
        int stored;
    } cases[] = {{std::nullopt, 0, 0}, {2, 2, 2}, {25, 4, 25}, {-3, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved ? std::to_string(*c.saved) : "absent");
        Selector w(c.saved);
        for (int i = 0; i < kLevels; ++i) {
            const std::string id = "level" + std::to_string(i);
            const bool open = i <= c.highestOpen;
            EXPECT_EQ(w.Get<Image>(id).picture.name, open ? Icon(i) : "pictures/lock.bmp") << i;
            EXPECT_EQ(w.Get<Button>(id).interactable, open) << i;
        }
        // Also holds for the absent case, so loading the selector must write the key.
        EXPECT_TRUE(Store::HasKey("SavedLevel"));
        EXPECT_EQ(Store::GetInt("SavedLevel"), c.stored);
    }
}

TEST(LevelSelectorTest, ChoosingAnOpenLevelStoresItAndGoesToTheLoadingScreen) {
    for (int level : {0, 2}) {
        SCOPED_TRACE(level);
        Selector w(2);
        const std::string before = w.Scene();
        w.Click(level);
        // The default of -1 keeps a missing key from passing as level 0.
        EXPECT_EQ(Store::GetInt("Level", -1), level);
        EXPECT_EQ(w.Scene(), before) << "the switch waits for the end of the frame";
        w.Frames(1);
        EXPECT_EQ(w.Scene(), "Loading");
        EXPECT_FALSE(w.Logged("Level is Locked"));
    }
}

TEST(LevelSelectorTest, ALockedOrMissingLevelOnlyLogs) {
    // With 2 saved, levels 3 and 4 exist but are locked, while -1 is no index at all and gets a
    // message of its own.
    struct Case {
        int level;
        const char* line;
    } cases[] = {{3, "Level is Locked"}, {4, "Level is Locked"}, {-1, "LevelManager: no level -1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Selector w(2);
        const std::string before = w.Scene();
        // Called directly, since no button carries the index -1.
        w.Manager().LevelSelect(c.level);
        w.Frames(1);
        EXPECT_TRUE(w.Logged(c.line));
        EXPECT_FALSE(Store::HasKey("Level"));
        EXPECT_EQ(w.Scene(), before);
    }
}

TEST(LevelSelectorTest, HomeGoesToTheMainMenu) {
    Selector w(0);
    w.Manager().Home();
    w.Frames(1);
    EXPECT_EQ(w.Scene(), "MainMenu");
}

// The bar starts at 0, so the first press back switches prev off. Three presses forward give 0.4,
// 0.8 and 1.2, the last held at 1.0; only the fourth switches next off. A press the other way
// switches the opposite button on again, and from 1.0 one step back is 0.6.
TEST(LevelSelectorTest, PageButtonsStepTheRowAndSwitchOffOnlyWhenPressedAtAnEnd) {
    Selector w(0);
    Button& next = w.Get<Button>("next");
    Button& prev = w.Get<Button>("prev");
    EXPECT_FLOAT_EQ(w.Bar().value(), 0.0f);
    w.Manager().PrevLevels();
    EXPECT_FALSE(prev.enabled()) << "pressed at the start";
    w.Manager().NextLevels();
    EXPECT_FLOAT_EQ(w.Bar().value(), 0.4f);
    EXPECT_TRUE(prev.enabled());
    w.Manager().NextLevels();
    w.Manager().NextLevels();
    EXPECT_FLOAT_EQ(w.Bar().value(), 1.0f) << "kept within the bar";
    EXPECT_TRUE(next.enabled()) << "reaching the end is not pressing at it";
    w.Manager().NextLevels();
    EXPECT_FALSE(next.enabled());
    EXPECT_FLOAT_EQ(w.Bar().value(), 1.0f);
    w.Manager().PrevLevels();
    EXPECT_TRUE(next.enabled());
    EXPECT_FLOAT_EQ(w.Bar().value(), 0.6f);
}

TEST(LevelSelectorTest, TheRowOpensAtTheHighestOpenLevel) {
    // The saved level picks the entry of the list: 3 gives 0.6. A level past the end takes the
    // last entry, so 5 and 40 give 0.95 and 4 in a list of two gives 0.3; a negative one takes the
    // first, 0.1. Ends other than 0 and 1 show that the value comes from the list and not from the
    // bar's own limits.
    struct Case {
        std::optional<int> saved;
        std::vector<float> values;
        float expected;
    } cases[] = {
        {std::nullopt, {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f}, 0.0f},
        {3, {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f}, 0.6f},
        {5, {0.0f, 0.2f, 0.4f, 0.6f, 0.9f, 0.95f}, 0.95f},  // all won: the last entry
        {40, {0.0f, 0.2f, 0.4f, 0.6f, 0.9f, 0.95f}, 0.95f},
        {-2, {0.1f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f}, 0.1f},  // a damaged store
        {4, {0.0f, 0.3f}, 0.3f},                           // a short list: its last entry
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved ? std::to_string(*c.saved) : "absent");
        Selector w(c.saved, c.values);
        ScrollBar& scroll = w.Get<ScrollBar>("row");
        // The scene text names no bar for the ScrollBar component, so it must have found the one
        // in its row itself.
        EXPECT_EQ(scroll.bar.Get(), &w.Bar());
        EXPECT_FLOAT_EQ(scroll.level, c.expected);
        EXPECT_FLOAT_EQ(w.Bar().value(), c.expected);
    }
}

TEST(LevelSelectorTest, TheShippedSelectorBindsEachOfItsButtonsToItsOwnLevel) {
    test::FrontendWorld w;
    // 24 is the index of the last of the 25 levels, so every button must be interactable below.
    Store::SetInt("SavedLevel", 24);
    ASSERT_EQ(w.engine.scenes().LoadNow("LevelSelector"), "");
    w.Frames(1);
    LevelManager& manager = *w.engine.FindObjectOfType<LevelManager>();
    ASSERT_EQ(manager.levelCount(), 25);
    for (int i = 0; i < 25; ++i) {
        char id[32];  // room for any int, so the compiler sees no truncation
        std::snprintf(id, sizeof id, "Level%02d", i);
        const Button& button = w.Get<Button>(id);
        // Fatal, because the first binding is read on the next line; exactly one also means that a
        // click chooses a level once.
        ASSERT_EQ(button.onClick.bindings.size(), 1u) << id;
        const ClickBinding& click = button.onClick.bindings[0];
        EXPECT_EQ(click.target.Get(), &manager) << id;
        EXPECT_EQ(click.operation, "LevelSelect") << id;
        // std::get throws if the argument is not held as an int, so this checks its type as well
        // as its value.
        EXPECT_EQ(std::get<int>(click.arg), i) << id;
        EXPECT_TRUE(button.interactable) << id;
    }
}

}  // namespace
}  // namespace mf
