#pragma once
// The shipped main menu on a day of the year the test chooses, with the generated clips.
#include "FrontendWorld.h"
#include "frontend/MainMenuManager.h"
#include "platform/device/DeviceServices.h"

namespace mf::test {

struct MenuWorld : FrontendWorld {
    int today = 100;

    // The scenes name the generated clips, which live in the build tree.
    MenuWorld() : FrontendWorld({.frameSeconds = 0.1f, .builtClips = true}) {
        device().SetDayOfYearSource([this] { return today; });
    }
    MainMenuManager& Menu() { return Get<MainMenuManager>("MenuManager"); }
};

}  // namespace mf::test
