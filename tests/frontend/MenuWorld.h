#pragma once
// The shipped main menu on a day of the year the test chooses, with the generated clips, and
// taps on objects' screen rectangles as a finger would land them.
#include <filesystem>
#include <optional>
#include <string>

#include "FrontendWorld.h"
#include "frontend/MainMenuManager.h"
#include "platform/InputTimeline.h"
#include "platform/device/Assets.h"
#include "platform/device/DeviceServices.h"
#include "platform/ui/UiSystem.h"

namespace mf::test {

// A finger down and up on the middle of the object's rectangle.
inline void TapObject(InterfaceServices& services, GameObject& target) {
    if (!target.activeInHierarchy()) throw std::runtime_error(target.name + " is not on screen");
    services.ui().Layout();
    const glm::vec2 at = target.GetComponent<RectTransform>()->ScreenRect().center();
    services.ui().PointerDown(7, at);
    services.ui().PointerUp(7, at);
}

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
        TapObject(services, Find(id));
        Frames(1, 0.02f);
    }
    // The phone's back key, down in the next frame and up in the one after, as a player presses it.
    void PressBack() {
        const auto down = std::to_string(engine.clock().frameCount + 1);
        const auto up = std::to_string(engine.clock().frameCount + 2);
        const std::string script = R"({"events": [{"frame": )" + down + R"(, "key": "Escape", "down": true},
            {"frame": )" + up + R"(, "key": "Escape", "down": false}]})";
        std::string error;
        std::optional<InputTimeline> timeline = InputTimeline::Parse(script, "back.json", &error);
        if (!timeline) throw std::runtime_error(error);
        services.input().SetTimeline(std::move(*timeline));
        Frames(2, 0.02f);
    }
};

}  // namespace mf::test
