// Every box of the menus and the play screen stays inside the window, from a portrait window at
// the smallest width to an ultra-wide screen: each is opened in turn and every picture and text it
// shows is checked against the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrontendWorld.h"
#include "PlaySceneParts.h"
#include "ScreenSizes.h"
#include "platform/ui/Ui.h"

namespace mf {
namespace {

void CheckBoxes(test::TestWorld& w, const std::vector<std::string>& boxes) {
    for (const test::ScreenSize screen : test::kScreens) {
        test::SetScreen(w, screen);
        for (const std::string& id : boxes) {
            SCOPED_TRACE(id + " at " + screen.Name());
            GameObject& box = w.Get(id);
            const bool was = box.activeSelf();
            box.SetActive(true);
            w.ui().Layout();
            EXPECT_EQ(test::OutsideTheScreen(box, screen), std::vector<std::string>{});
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
