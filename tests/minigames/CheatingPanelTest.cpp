// The play screen's cheating panel in the shipped play scene: the exam's hold button comes up when
// the player sits down for the exam, and while the game is paused a press on it (or its key)
// reaches nothing; after resuming it walks the player again.
#include <SDL2/SDL_events.h>
#include <gtest/gtest.h>

#include "../support/TestWorld.h"
#include "core/GameManager.h"
#include "minigames/Cheating.h"
#include "platform/Input.h"
#include "platform/input/InputDevices.h"
#include "platform/ui/Ui.h"

namespace mf {
namespace {

struct ExamDay : test::TestWorld {
    ExamDay() : TestWorld({.assets = test::BuiltAssets()}) {
        Store::SetInt("Level", 8);
        Store::SetInt("Tutorial", 1);
    }
    Cheating& Exam() { return Get<Cheating>("L08/Exam"); }
    // A finger down on the button, kept there.
    void PressDown(const std::string& id) {
        RectTransform* rect = Get(id).GetComponent<RectTransform>();
        ASSERT_NE(rect, nullptr);
        ui().Layout();
        ui().PointerDown(3, rect->ScreenRect().center());
        Frames(1, Clock::kFixedDeltaTime);
    }
    void Key(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = SDLK_e;
        runtime.devices().HandleSdlEvent(e);
        Frames(1, Clock::kFixedDeltaTime);
    }
    void SitDownForTheExam() {
        Open("MainScene");
        for (int i = 0; i < 500 && !Shown("InfoBox"); ++i) Frames(1, Clock::kFixedDeltaTime);
        Tap("InfoOKButton");
        // The exam begins where the player sits down.
        Get("L08/Exam").SetActive(true);
        Move("Player", 29.4f, 0.0f, 5.35f);
        Frames(5, Clock::kFixedDeltaTime);
    }
    void LiftUp(const std::string& id) {
        ui().PointerUp(3, Get(id).GetComponent<RectTransform>()->ScreenRect().center());
        Frames(1, Clock::kFixedDeltaTime);
    }
};

TEST(CheatingPanelTest, WhilePausedTheCheatButtonTakesNoPressAndAfterResumingItDoes) {
    ExamDay w;
    w.SitDownForTheExam();
    ASSERT_TRUE(w.Shown("CheatButton"));
    EXPECT_TRUE(w.Shown("CheatHint"));
    EXPECT_FALSE(w.Shown("CheatStatus"));

    GameManager::Instance->Pause();
    w.Frames(1, Clock::kFixedDeltaTime);
    w.PressDown("CheatButton");
    EXPECT_FALSE(w.Exam().pressed) << "the paused game takes no cheating";
    w.LiftUp("CheatButton");
    w.Frames(25, Clock::kFixedDeltaTime);
    EXPECT_FALSE(w.Exam().pressed);

    w.Tap("PauseResume");
    w.PressDown("CheatButton");
    EXPECT_TRUE(w.Exam().pressed);
    EXPECT_FALSE(w.Shown("CheatHint")) << "the hint goes while the button is held";
    w.LiftUp("CheatButton");
    EXPECT_FALSE(w.Exam().pressed);
}

// On a keyboard the action key holds the button: held down, the player leans over; let go, back.
TEST(CheatingPanelTest, TheActionKeyHoldsTheCheatButtonAndTheGamePausedIgnoresIt) {
    ExamDay w;
    w.SitDownForTheExam();
    ASSERT_TRUE(w.Shown("CheatButton"));
    w.Key(SDL_KEYDOWN);
    w.Frames(1, Clock::kFixedDeltaTime);
    EXPECT_TRUE(w.Exam().pressed);
    w.Key(SDL_KEYUP);
    EXPECT_FALSE(w.Exam().pressed);

    w.Frames(100, Clock::kFixedDeltaTime);  // back on the seat
    ASSERT_TRUE(w.Shown("CheatButton"));
    GameManager::Instance->Pause();
    w.Frames(1, Clock::kFixedDeltaTime);
    w.Key(SDL_KEYDOWN);
    w.Frames(1, Clock::kFixedDeltaTime);
    EXPECT_FALSE(w.Exam().pressed) << "the paused game takes no cheating";
    w.Key(SDL_KEYUP);
}

}  // namespace
}  // namespace mf
