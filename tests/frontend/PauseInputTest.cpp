// While the play scene is paused only the pause box takes presses: the action button (on its own
// canvas above the pause box) and a level's canvases lie frozen until the game resumes.
#include <gtest/gtest.h>

#include "MenuWorld.h"
#include "core/GameManager.h"

namespace mf {
namespace {

TEST(PauseInputTest, OnlyThePauseBoxTakesPressesWhileThePlaySceneIsPaused) {
    test::MenuWorld w;
    Store::SetInt("Tutorial", 1);
    w.Open("MainScene");
    GameObject& action = w.Get("ActionHud/ActionButton");
    int actions = 0;
    action.SetActive(true);
    action.GetComponent<Button>()->onClick.AddListener([&actions] { ++actions; });

    GameManager::Instance->Pause();
    w.Frames(1, 0.02f);
    w.Tap("ActionHud/ActionButton");
    EXPECT_EQ(actions, 0) << "the action button is frozen with the game";
    w.Tap("PauseSoundToggles");
    w.Tap("PauseResume");
    EXPECT_FALSE(w.Shown("PauseBox")) << "the pause box's own buttons work";

    w.Tap("ActionHud/ActionButton");
    EXPECT_EQ(actions, 1) << "after resuming the button takes presses again";
}

// A minigame's panel sits on a canvas one step below the play screen: its buttons take taps where
// the camera's drag area lies, and the pause box covers them while it is up.
TEST(PauseInputTest, AMinigamePanelTakesTapsOverTheDragAreaButNotUnderThePauseBox) {
    test::MenuWorld w;
    Store::SetInt("Tutorial", 1);
    Store::SetInt("Level", 11);  // the pop quiz: its answer buttons lie over the drag area
    w.Open("MainScene");
    w.Get("L11/PopQuizPanel").SetActive(true);
    int answers = 0;
    for (const char* id : {"L11/PopQuizAnswer1", "L11/PopQuizAnswer2"})
        w.Get(id).GetComponent<Button>()->onClick.AddListener([&answers] { ++answers; });
    w.Frames(1, 0.02f);

    w.Tap("L11/PopQuizAnswer1");
    w.Tap("L11/PopQuizAnswer2");
    EXPECT_EQ(answers, 2) << "the drag area lies under the panel";

    GameManager::Instance->Pause();
    w.Frames(1, 0.02f);
    w.Tap("L11/PopQuizAnswer1");
    w.Tap("L11/PopQuizAnswer2");
    EXPECT_EQ(answers, 2) << "the pause box covers the panel";
}

}  // namespace
}  // namespace mf
