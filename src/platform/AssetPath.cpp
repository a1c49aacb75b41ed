#include "platform/AssetPath.h"

namespace mf {

std::filesystem::path ResolveAsset(const std::filesystem::path& assetsDir, const std::string& name,
                                   std::string* error) {
    const std::filesystem::path relative(name);
    auto fail = [&](const char* why) {
        if (error) *error = "\"" + name + "\" " + why;
        return std::filesystem::path();
    };
    if (name.empty()) return fail("is empty");
    if (relative.is_absolute() || relative.has_root_name())
        return fail("must be a path below the assets folder");
    for (const auto& part : relative.lexically_normal())
        if (part == "..") return fail("must not leave the assets folder");
    return assetsDir / relative.lexically_normal();
}

}  // namespace mf
