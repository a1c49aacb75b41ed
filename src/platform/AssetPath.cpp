/*
 * Turns names from data files into paths below a given folder. IsAssetName checks the text alone,
 * then ResolveAsset joins it to the folder and lets StaysInside follow links on disk. ResolveScene
 * adds the extension and logs refusals.
 */
#include "platform/AssetPath.h"

#include <algorithm>
#include <system_error>

#include "platform/Log.h"

namespace mf {
namespace {
namespace fs = std::filesystem;

// Returns false so that a check can fill in the reason and fail in one statement.
bool Refuse(std::string_view name, const char* why, std::string* error) {
    if (error) *error = "\"" + std::string(name) + "\" " + why;
    return false;
}

// Whether inner, with every link followed, still lies inside outer (also with links followed).
bool StaysInside(const fs::path& outer, const fs::path& inner) {
    std::error_code ec;
    const fs::path realOuter = fs::weakly_canonical(outer, ec);
    // A path that cannot be resolved counts as outside.
    if (ec) return false;
    const fs::path realInner = fs::weakly_canonical(inner, ec);
    if (ec) return false;
    // Compares whole path parts, not characters: /game/assets2/a.png does not pass as being inside
    // /game/assets.
    const auto [outerEnd, innerAt] =
        std::mismatch(realOuter.begin(), realOuter.end(), realInner.begin(), realInner.end());
    return outerEnd == realOuter.end() || (std::next(outerEnd) == realOuter.end() && outerEnd->empty());
}
}  // namespace

bool IsAssetName(std::string_view name, std::string* error) {
    if (name.empty()) return Refuse(name, "is empty", error);
    if (name.find('\0') != std::string_view::npos) return Refuse(name, "holds a NUL character", error);
    const fs::path relative{std::string(name)};
    // On Windows "C:a.png" has a root name and "\a.png" a root directory, yet neither is absolute,
    // hence three tests.
    if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory())
        return Refuse(name, "must be a path below the assets folder", error);
    // Normalizing first lets "a/../b" through as "b", while "a/../../b" becomes "../b" and is
    // refused.
    for (const auto& part : relative.lexically_normal())
        if (part == "..") return Refuse(name, "must not leave the assets folder", error);
    return true;
}

fs::path ResolveAsset(const fs::path& assetsDir, const std::string& name, std::string* error) {
    if (!IsAssetName(name, error)) return {};
    fs::path file = assetsDir / fs::path(name).lexically_normal();
    if (!StaysInside(assetsDir, file)) {
        Refuse(name, "leads out of the assets folder through a symbolic link", error);
        return {};
    }
    return file;
}

fs::path ResolveScene(const fs::path& scenesDir, std::string_view name, std::string* error) {
    std::string why;
    fs::path file = ResolveAsset(scenesDir, std::string(name) + ".json", &why);
    if (file.empty()) LogError("scene name " + why);
    // Also clears error on success, whereas ResolveAsset leaves it untouched then.
    if (error) *error = why;
    return file;
}

}  // namespace mf
