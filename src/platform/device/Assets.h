#pragma once
// Where media files (pictures, fonts, sound clips) are looked up: the assets folder of the
// running game, else "assets".
#include <filesystem>

namespace mf {

void SetMediaRoot(const std::filesystem::path& root);  // empty: follow the current engine
std::filesystem::path MediaRoot();

}  // namespace mf
