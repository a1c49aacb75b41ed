#pragma once
// Asset names in scene and controller files are relative paths below the assets folder. Names
// that would leave it (absolute paths, "..") are refused, so a scene file can only ever read
// the game's own assets.
#include <filesystem>
#include <string>

namespace mf {

// The file an asset name stands for, or "" with the reason in error.
std::filesystem::path ResolveAsset(const std::filesystem::path& assetsDir, const std::string& name,
                                   std::string* error = nullptr);

}  // namespace mf
