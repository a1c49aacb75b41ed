// The shipped main menu's panels and the back key, which follows the menu state.
#include <gtest/gtest.h>

#include <functional>

#include "MenuWorld.h"
#include "ads/Ids.h"
#include "frontend/Loader.h"

namespace mf {
namespace {

// Opens the menu on a day whose reward has already been collected.
void OpenWithoutReward(test::MenuWorld& w) {
    // With the next reward due on day 101 while today is 100, the menu opens in the MainMenu
    // state. Cases that open the menu without this line start in DailyReward instead. The value
    // goes in before Open so that it is there when the menu comes up.
    Store::SetInt("NextDay", w.today + 1);
    w.Open("MainMenu");
}

// One back press: open brings the menu into the state before, and after is the state expected once
// the key is handled. The two lists name objects by scene id, so a state that changes without its
// panels following still fails.
struct BackCase {
    const char* what;
    std::function<void(test::MenuWorld&)> open;
    MenuState before, after;
    std::vector<const char*> shownAfter, hiddenAfter;
};

TEST(MainMenuTest, TheBackKeyFollowsTheMenuState) {
    const BackCase cases[] = {
        {"main menu: the exit question",
         OpenWithoutReward,
         MenuState::MainMenu,
         MenuState::Exit,
         {"OtherCanvas", "ExitPanel", "PromoBanner"},
         {"SettingPanel"}},
        {"exit question: back to the menu",
         [](test::MenuWorld& w) {
             OpenWithoutReward(w);
             w.Tap("ExitButton");
         },
         MenuState::Exit,
         MenuState::MainMenu,
         {"MainCanvas"},
         {"OtherCanvas", "ExitPanel", "PromoBanner"}},
        {"settings: back to the menu",
         [](test::MenuWorld& w) {
             OpenWithoutReward(w);
             w.Tap("SettingsButton");
         },
         MenuState::Setting,
         MenuState::MainMenu,
         {"MainCanvas"},
         {"OtherCanvas", "SettingPanel", "PromoBanner"}},
        {"reward calendar: put away, the reward stays due",
         [](test::MenuWorld& w) { w.Open("MainMenu"); },
         MenuState::DailyReward,
         MenuState::MainMenu,
         {"MainCanvas"},
         {"RewardsPanel", "OtherCanvas", "ExitPanel"}},
        {"reward collected, OK not yet pressed: the back key confirms",
         [](test::MenuWorld& w) {
             w.Open("MainMenu");
             w.Tap("Day0");
         },
         MenuState::DailyReward,
         MenuState::MainMenu,
         {"MainCanvas"},
         {"SuccessPanel", "OtherCanvas", "ExitPanel"}},
    };
    for (const BackCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A world for each case, so that the state and panels left by one back press do not reach
        // the next case.
        test::MenuWorld w;
        c.open(w);
        // Checked before the press, since from another starting state the back key would exercise
        // a different transition. A failure here ends the whole test, and the remaining cases do
        // not run.
        ASSERT_EQ(w.Menu().currentState(), c.before);
        w.PressBack();
        EXPECT_EQ(w.Menu().currentState(), c.after);
        for (const char* id : c.shownAfter) EXPECT_TRUE(w.Shown(id)) << id;
        for (const char* id : c.hiddenAfter) EXPECT_FALSE(w.Shown(id)) << id;
    }
}

TEST(MainMenuTest, PanelButtonsOpenAndCloseTheirPanelsWithThePromotionBanner) {
    test::MenuWorld w;
    OpenWithoutReward(w);
    EXPECT_FALSE(w.Shown("OtherCanvas"));
    w.Tap("SettingsButton");
    EXPECT_TRUE(w.Shown("SettingPanel"));
    EXPECT_TRUE(w.Shown("PromoBanner"));
    w.Tap("SettingBack");
    // Both panels sit behind the shared OtherCanvas, so closing the settings must take that canvas
    // and the banner away as well as the panel.
    EXPECT_FALSE(w.Shown("OtherCanvas"));
    EXPECT_FALSE(w.Shown("PromoBanner"));
    EXPECT_EQ(w.Menu().currentState(), MenuState::MainMenu);
    w.Tap("ExitButton");
    w.Tap("ExitNo");
    EXPECT_FALSE(w.Shown("ExitPanel"));
    EXPECT_FALSE(w.runtime.device().QuitRequested());
    // ExitNo has put the question away, so it has to be opened again before ExitYes can be tapped.
    // Only the second answer may leave a quit request on the device.
    w.Tap("ExitButton");
    w.Tap("ExitYes");
    EXPECT_TRUE(w.runtime.device().QuitRequested());
}

TEST(MainMenuTest, RateAndMoreGamesOpenTheStorePagesThroughTheAdManager) {
    test::MenuWorld w;
    // The store page needs a connection: the rating tests show that an offline device opens no
    // address.
    w.runtime.device().SetReachabilityProbe([] { return true; });
    Ids::Reset();
    OpenWithoutReward(w);
    w.Tap("RateButton");
    w.Tap("MoreGamesButton");
    // The whole list is compared, so each tap must open exactly one address, in the order of the
    // taps.
    EXPECT_EQ(w.runtime.device().OpenedAddresses(),
              (std::vector<std::string>{"market://details?id=" + Ids::GAME_PACKAGE,
                                        "market://search?q=pub:Quellmark"}));
    // No store app here: the web pages open instead, and no address is laid over the buttons.
    EXPECT_TRUE(w.device().NoticeLog().empty());
}

TEST(MainMenuTest, PlayShowsTheLoadingCanvasBoundForTheLevelSelector) {
    test::MenuWorld w;
    OpenWithoutReward(w);
    EXPECT_FALSE(w.Shown("LoadingCanvas"));
    w.Tap("PlayButton");
    EXPECT_TRUE(w.Shown("LoadingCanvas"));
    // The target is read from the Loader on the canvas, so the test does not have to wait for the
    // level selector to load.
    EXPECT_EQ(w.Get<Loader>("LoadingCanvas").sceneToLoad, "LevelSelector");
}

}  // namespace
}  // namespace mf
