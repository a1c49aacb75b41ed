#pragma once
// The player's coin balance in the store. Rewards only ever add to it: a reward of zero or less
// changes nothing, and a sum beyond the largest int stays at the largest int instead of wrapping.

namespace mf {

inline constexpr const char* kPlayerCoinsKey = "PlayerCoins";

// Adds reward to the stored balance and returns the new balance.
int AddCoins(int reward);

}  // namespace mf
