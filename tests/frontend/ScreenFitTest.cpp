// Every box of the menus and the play screen stays inside the window, from a portrait window at
// the smallest width to an ultra-wide screen: each is opened in turn and every picture and text it
// shows is checked against the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrontendWorld.h"
#include "PlaySceneParts.h"
#include "platform/ui/Ui.h"

namespace mf {
namespace {

struct ScreenSize {
    int width, height;
};
constexpr ScreenSize kScreens[] = {{480, 700}, {1280, 720}, {2560, 1080}};

// The names of what the box shows outside the screen, with the rectangle it got.
std::vector<std::string> OutsideTheScreen(GameObject& box, ScreenSize screen) {
    std::vector<std::string> outside;
    constexpr float kSlack = 1.0f;  // rounding of the layout
    std::vector<Graphic*> shown;
    box.GetComponentsInChildren(shown);
    for (Graphic* g : shown) {
        GameObject& o = g->gameObject();
        const RectTransform* rect = o.GetComponent<RectTransform>();
        if (!rect) continue;
        const Rect r = rect->ScreenRect();
        if (r.Empty()) continue;
        if (r.min.x < -kSlack || r.min.y < -kSlack || r.max.x > screen.width + kSlack ||
            r.max.y > screen.height + kSlack)
            outside.push_back(o.name + " [" + std::to_string(int(r.min.x)) + "," +
                              std::to_string(int(r.min.y)) + " - " + std::to_string(int(r.max.x)) + "," +
                              std::to_string(int(r.max.y)) + "]");
    }
    return outside;
}

void CheckBoxes(test::TestWorld& w, const std::vector<std::string>& boxes) {
    for (const ScreenSize screen : kScreens) {
        w.engine.screen().width = screen.width;
        w.engine.screen().height = screen.height;
        for (const std::string& id : boxes) {
            SCOPED_TRACE(id + " at " + std::to_string(screen.width) + "x" + std::to_string(screen.height));
            GameObject& box = w.Get(id);
            const bool was = box.activeSelf();
            box.SetActive(true);
            w.ui().Layout();
            EXPECT_EQ(OutsideTheScreen(box, screen), std::vector<std::string>{});
            box.SetActive(was);
        }
    }
}

TEST(ScreenFit, ThePlayScreensBoxesStayInsideEveryWindow) {
    test::FrontendWorld w;
    Store::SetInt("Tutorial", 1);
    w.LoadText(test::PlaySceneText());
    w.Frames(1);
    CheckBoxes(
        w, {"InfoBox", "PauseBox", "SuccessBox", "SuccessFinalBox", "FailedBox", "RateBox",
            "VideoOfferPopupPanel", "VideoNotAvailPopupPanel", "VideoSuccessPopupPanel", "DialoguePanel"});
}

TEST(ScreenFit, TheMainMenusPanelsStayInsideEveryWindow) {
    test::FrontendWorld w;
    w.Open("MainMenu");
    CheckBoxes(w, {"RewardsPanel", "SettingPanel", "ExitPanel", "SuccessPanel", "VideoOfferPopupPanel",
                   "VideoNotAvailPopupPanel"});
}

}  // namespace
}  // namespace mf
