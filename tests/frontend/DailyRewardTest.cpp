// The main menu's seven-day reward calendar on the shipped menu: which day is offered, what
// collecting it grants, and how the calendar moves across days and across the new year.
#include <gtest/gtest.h>

#include <climits>

#include "MenuWorld.h"
#include "platform/animation/Animator.h"

namespace mf {
namespace {

// Marks a key that the row leaves unset, which differs from storing 0.
constexpr int kAbsent = -1;

// One opening of the menu: the stored state and the day before it, then what the calendar should
// do. When nothing is offered, offeredDay and coins are not read.
struct CalendarCase {
    const char* what;
    int collectedDay;  // stored "CollectedDay", or kAbsent
    int nextDay;       // stored "NextDay", or kAbsent
    // Day of the year counted from 1, so the 31st of December is 365, or 366 in a leap year.
    int today;
    bool offered;
    int offeredDay;  // the day button that highlights and collects
    int coins;       // what collecting it grants
};

// "NextDay" is the day of collection plus one and is not wrapped at the year's end, so the 31st of
// December leaves 366 or 367. A today below it normally means too early, as 359 against 361 or 250
// against 320. A drop as large as 366 to 1 or 365 to 5 counts as a new year and the reward is
// offered.
const CalendarCase kCalendar[] = {
    {"first opening ever", kAbsent, kAbsent, 100, true, 0, 200},
    {"the same day after collecting", 1, 101, 100, false, 0, 0},
    {"the next day", 1, 101, 101, true, 1, 500},
    {"days missed are not lost", 3, 101, 140, true, 3, 1000},
    {"the last day of the week", 6, 50, 60, true, 6, 2000},
    {"after the seventh collection", 7, 101, 101, true, 0, 200},
    {"a damaged day index", -4, 101, 101, true, 0, 200},
    {"collected on the 31st of December, opened on the 1st of January", 2, 366, 1, true, 2, 800},
    {"collected on the 31st of a leap year, opened on the 1st of January", 2, 367, 1, true, 2, 800},
    {"collected on the 30th of December, opened on the 31st", 2, 365, 365, true, 2, 800},
    {"collected on the 31st of December of a leap year, opened the same day", 2, 367, 366, false, 0, 0},
    {"collected on the 1st of January, opened the same day", 2, 2, 1, false, 0, 0},
    {"collected on the 30th of December, opened on the 5th of January", 2, 365, 5, true, 2, 800},
    {"collected on day 360, the clock moved back to day 359", 2, 361, 359, false, 0, 0},
    {"collected in November, the clock moved back to September", 2, 320, 250, false, 0, 0},
};

// Each row gets its own world, so neither coins nor calendar state carry over. The day and the
// stored keys must be in place before the menu opens, because the opening decides what is offered.
TEST(DailyRewardTest, TheCalendarOffersTheDueDayAndCollectingItGrantsItsCoins) {
    for (const CalendarCase& c : kCalendar) {
        SCOPED_TRACE(c.what);
        test::MenuWorld w;
        w.today = c.today;
        if (c.collectedDay != kAbsent) Store::SetInt("CollectedDay", c.collectedDay);
        if (c.nextDay != kAbsent) Store::SetInt("NextDay", c.nextDay);
        w.Open("MainMenu");
        ASSERT_EQ(w.Shown("RewardsPanel"), c.offered);
        if (!c.offered) {
            EXPECT_EQ(w.Menu().currentState(), MenuState::MainMenu);
            EXPECT_TRUE(w.Shown("MainCanvas"));
            // Every row without an offer stores a "NextDay", so this comparison has a real value
            // to hold on to.
            EXPECT_EQ(Store::GetInt("NextDay"), c.nextDay) << "an early opening changes nothing";
            continue;
        }
        EXPECT_EQ(w.Menu().currentState(), MenuState::DailyReward);
        EXPECT_FALSE(w.Shown("MainCanvas"));
        for (int day = 0; day < 7; ++day) {
            const std::string id = "Day" + std::to_string(day);
            // The overlay lies on the days still to come as well as on those already collected.
            EXPECT_EQ(w.Shown(id + "Obtained"), day != c.offeredDay) << id;
            EXPECT_EQ(w.Get(id).GetComponent<Animator>()->enabled(), day == c.offeredDay) << id;
        }
        // Every other day lies under its overlay; only the offered one collects.
        w.Tap("Day" + std::to_string((c.offeredDay + 1) % 7));
        // The neighbouring day's tap must collect nothing; with Day6 offered, that neighbour wraps
        // round to Day0.
        ASSERT_TRUE(w.Shown("RewardsPanel"));
        w.Tap("Day" + std::to_string(c.offeredDay));
        EXPECT_FALSE(w.Shown("RewardsPanel"));
        EXPECT_TRUE(w.Shown("SuccessPanel"));
        EXPECT_TRUE(w.Shown("MainCanvas"));
        EXPECT_EQ(w.Get<Text>("SuccessText").text, "You Got " + std::to_string(c.coins) + " Coins.");
        // The store began without coins, so the whole balance equals this one reward.
        EXPECT_EQ(w.Get<Text>("CoinsText").text, std::to_string(c.coins));
        EXPECT_EQ(Store::GetInt("PlayerCoins"), c.coins);
        EXPECT_EQ(Store::GetInt("GiftCoins"), c.coins);
        // Day 365 is stored as 366 here, which is the value the new year rows start from.
        EXPECT_EQ(Store::GetInt("NextDay"), c.today + 1);
        // After Day6 this is 7, one past the last index; it goes back to 0 at the next opening,
        // not here.
        EXPECT_EQ(Store::GetInt("CollectedDay"), c.offeredDay + 1);
        EXPECT_EQ(w.Menu().currentState(), MenuState::DailyReward) << "until the OK";
        w.Tap("SuccessOK");
        EXPECT_FALSE(w.Shown("OtherCanvas"));
        EXPECT_EQ(w.Menu().currentState(), MenuState::MainMenu);
    }
}

// Uses the values the menu itself stored rather than prepared ones, so writing and reading them
// back are checked together: 200 coins on the first day, then 500 more make 700.
TEST(DailyRewardTest, ReopeningTheSameDayOffersNothingAndTheNextDayOffersTheNextReward) {
    test::MenuWorld w;
    w.Open("MainMenu");
    w.Tap("Day0");
    w.Tap("SuccessOK");
    w.Open("MainMenu");
    EXPECT_FALSE(w.Shown("RewardsPanel"));
    EXPECT_EQ(w.Menu().currentState(), MenuState::MainMenu);
    EXPECT_EQ(w.Get<Text>("CoinsText").text, "200");
    ++w.today;
    w.Open("MainMenu");
    ASSERT_TRUE(w.Shown("RewardsPanel"));
    w.Tap("Day1");
    EXPECT_EQ(w.Get<Text>("SuccessText").text, "You Got 500 Coins.");
    EXPECT_EQ(Store::GetInt("PlayerCoins"), 700);
}

// Day0 grants 200 with only 50 left below INT_MAX, so a plain addition would overflow; the balance
// has to stop at the limit.
TEST(DailyRewardTest, CollectingNearTheLargestBalanceLeavesTheCoinsAtTheLargestBalance) {
    test::MenuWorld w;
    Store::SetInt("PlayerCoins", INT_MAX - 50);
    w.Open("MainMenu");
    w.Tap("Day0");
    EXPECT_EQ(Store::GetInt("PlayerCoins"), INT_MAX);
    EXPECT_EQ(w.Get<Text>("CoinsText").text, std::to_string(INT_MAX));
}

// Seven days in a row grant 7200 coins in total. The success box is left open each time, since
// opening the menu again starts it afresh.
TEST(DailyRewardTest, TheSeventhCollectionWrapsToTheFirstDay) {
    test::MenuWorld w;
    const int rewards[] = {200, 500, 800, 1000, 1200, 1500, 2000};
    int total = 0;
    for (int day = 0; day < 7; ++day) {
        w.Open("MainMenu");
        w.Tap("Day" + std::to_string(day));
        total += rewards[day];
        ++w.today;
    }
    EXPECT_EQ(Store::GetInt("CollectedDay"), 7);
    EXPECT_EQ(Store::GetInt("PlayerCoins"), total);
    w.Open("MainMenu");
    // The opening itself turns the stored 7 into 0, before anything is tapped.
    EXPECT_EQ(Store::GetInt("CollectedDay"), 0);
    EXPECT_FALSE(w.Shown("Day0Obtained"));
    w.Tap("Day0");
    EXPECT_EQ(Store::GetInt("PlayerCoins"), total + 200);
}

// The amounts come from a static function, so no menu is needed. Of the invalid days, -1 and 7 lie
// directly beside the valid range of 0 to 6.
TEST(DailyRewardTest, DaysOutsideTheWeekGrantNothing) {
    const int rewards[] = {200, 500, 800, 1000, 1200, 1500, 2000};
    for (int day = 0; day < 7; ++day) EXPECT_EQ(MainMenuManager::DayReward(day), rewards[day]);
    for (int day : {-1, 7, 100}) EXPECT_EQ(MainMenuManager::DayReward(day), 0) << day;
}

}  // namespace
}  // namespace mf
