#pragma once
#include <string>
#include <string_view>

namespace mf {
// A key as one token of a JSON pointer in error messages ('~' is "~0", '/' is "~1").
std::string EscapePointerToken(std::string_view key);
}  // namespace mf
