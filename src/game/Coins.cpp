/*
 * Adds rewards to the stored coin balance, capping the sum.
 */
#include "game/Coins.h"

#include <limits>

#include "platform/SettingsStore.h"

namespace mf {

int AddCoins(int reward) {
    const int coins = Store::GetInt(kPlayerCoinsKey);
    if (reward <= 0) return coins;
    // Compares before adding, because signed overflow is undefined: 2147483000 plus 1000 would
    // pass the limit, so 2147483647 is stored.
    const int total =
        coins > std::numeric_limits<int>::max() - reward ? std::numeric_limits<int>::max() : coins + reward;
    Store::SetInt(kPlayerCoinsKey, total);
    return total;
}

}  // namespace mf
