#pragma once
// Asset names in data files (scenes, controllers, clip files) are relative paths below the assets
// folder. Names that would leave it (absolute paths, "..") are refused, and so is a file reached
// through a symbolic link that leads out of the folder, so a data file can only ever read the
// game's own assets.
#include <filesystem>
#include <string>
#include <string_view>

namespace mf {

// Whether name is a relative path that stays below whatever folder it is joined to; the disk is
// not looked at (checking a scene file reads no assets). On false, error has the reason.
bool IsAssetName(std::string_view name, std::string* error = nullptr);

// The file an asset name stands for, or "" with the reason in error.
std::filesystem::path ResolveAsset(const std::filesystem::path& assetsDir, const std::string& name,
                                   std::string* error = nullptr);

// The file of a scene by its name ("MainMenu": assets/scenes/MainMenu.json), checked as any asset
// name. A refused name is logged and gives "".
std::filesystem::path ResolveScene(const std::filesystem::path& scenesDir, std::string_view name,
                                   std::string* error = nullptr);

}  // namespace mf
