#pragma once
// What a player does with each kind of on-screen button: the ones that move the game on (OK,
// Next, Later, closing an ad or a video offer) are pressed as soon as they are up; the ones that
// leave the game, restart it, open the store or change a setting are never touched.
#include <string_view>

namespace mf {

enum class ButtonRole {
    MoveOn,   // pressed whenever it is up, in the order of AdvanceRank
    Task,     // belongs to a task or a minigame: pressed by the level play when the task needs it
    Leave,    // never pressed (exit, home, restart, settings, store links, sharing, rating stars)
    Unknown,  // a level's own button: tried when nothing else is to be done
};

ButtonRole RoleOf(std::string_view name);
// Among MoveOn buttons, lower ranks go first (an ad over a box is closed before the box).
int AdvanceRank(std::string_view name);

}  // namespace mf
