/*
 * Resolves the media folder afresh on each call: SetMediaRoot's path wins, and an empty one falls
 * back to the engine's folder or "assets".
 */
#include "platform/device/Assets.h"

#include "platform/Engine.h"

namespace mf {
namespace {
std::filesystem::path& Root() {
    static std::filesystem::path root;
    return root;
}
}  // namespace

void SetMediaRoot(const std::filesystem::path& root) { Root() = root; }

std::filesystem::path MediaRoot() {
    if (!Root().empty()) return Root();
    if (Engine* engine = Engine::Current()) return engine->config().assetsDir;
    return "assets";
}

}  // namespace mf
