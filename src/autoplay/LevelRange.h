#pragma once
// The levels the automatic player is asked to win, as --levels gives them.
#include <string>

namespace mf {

// Parses "A-B" or "N" (levels 0-24, A no later than B); returns "" or why it is refused.
std::string ParseLevelRange(const std::string& text, int& first, int& last);

}  // namespace mf
