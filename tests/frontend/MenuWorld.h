#pragma once
// The shipped main menu on a day of the year the test chooses, with the generated clips, and
// taps on objects' screen rectangles as a finger would land them.
#include <filesystem>
#include <string>

#include "FrontendWorld.h"
#include "frontend/MainMenuManager.h"
#include "platform/device/Assets.h"
#include "platform/device/DeviceServices.h"
#include "platform/ui/UiSystem.h"

namespace mf::test {

struct MenuWorld : FrontendWorld {
    int today = 100;

    MenuWorld() {
        services.device().SetDayOfYearSource([this] { return today; });
        // The scenes name the generated clips, which live in the build tree.
        SetMediaRoot(std::filesystem::path(MARROWFEN_BINARY_DIR) / "assets");
    }
    ~MenuWorld() { SetMediaRoot({}); }

    // Loads a shipped scene and runs its first frame.
    void Open(const std::string& scene) {
        const std::string error = engine.scenes().LoadNow(scene);
        if (!error.empty()) throw std::runtime_error(error);
        Frames(1, 0.02f);
    }
    MainMenuManager& Menu() { return Get<MainMenuManager>("MenuManager"); }
    bool Shown(const std::string& id) { return Find(id).activeInHierarchy(); }

    // A finger down and up on the middle of the object's rectangle, then one frame.
    void Tap(const std::string& id) {
        GameObject& target = Find(id);
        if (!target.activeInHierarchy()) throw std::runtime_error(id + " is not on screen");
        services.ui().Layout();
        const glm::vec2 at = target.GetComponent<RectTransform>()->ScreenRect().center();
        services.ui().PointerDown(7, at);
        services.ui().PointerUp(7, at);
        Frames(1, 0.02f);
    }
    void PressBack() {
        services.input().SetKey("Escape", true);
        Frames(1, 0.02f);
        services.input().SetKey("Escape", false);
        Frames(1, 0.02f);
    }
};

}  // namespace mf::test
