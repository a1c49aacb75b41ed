// Rewards add to the coin balance without ever wrapping round or taking coins away.
#include "game/Coins.h"

#include <gtest/gtest.h>

#include <climits>

#include "platform/SettingsStore.h"

namespace mf {
namespace {

TEST(CoinsTest, ARewardAddsAndStopsAtTheLargestBalance) {
    // stored tells an absent key from a stored 0. INT_MAX - 10 plus 500 does not fit an int, so
    // the balance is expected to stop at INT_MAX; a reward below zero leaves it as it was, 300
    // with -800 staying 300.
    struct Case {
        const char* what;
        bool stored;
        int before;
        int reward;
        int after;
    };
    const Case cases[] = {
        {"nothing stored yet", false, 0, 500, 500},
        {"an ordinary win", true, 1234, 500, 1734},
        {"a win near the top", true, INT_MAX - 10, 500, INT_MAX},
        {"already at the top", true, INT_MAX, 2000, INT_MAX},
        {"exactly to the top", true, INT_MAX - 500, 500, INT_MAX},
        {"a negative reward from a damaged gift", true, 300, -800, 300},
        {"a reward of the smallest int", true, 300, INT_MIN, 300},
        {"a zero reward", true, 300, 0, 300},
        {"a damaged negative balance still grows", true, -50, 200, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case, so no balance carries over from the previous one.
        Store::DeleteAll();
        if (c.stored) Store::SetInt(kPlayerCoinsKey, c.before);
        EXPECT_EQ(AddCoins(c.reward), c.after);
        // The returned balance and the stored one are checked separately, since they could differ.
        EXPECT_EQ(Store::GetInt(kPlayerCoinsKey), c.after);
    }
    Store::DeleteAll();
}

}  // namespace
}  // namespace mf
