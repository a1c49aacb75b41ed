// The minigame strategies against the games themselves: the quiz on the game's own quiz scene,
// reading each question off the screen and tapping only right answers until it is won; the exam's
// cheating in the small exam room, the button held only while no watcher looks.
#include <gtest/gtest.h>

#include "../minigames/ExamRoom.h"
#include "../support/TestWorld.h"
#include "autoplay/Minigames.h"
#include "minigames/Cheating.h"
#include "minigames/Test.h"

namespace mf {
namespace {

// One frame of a strategy with the buttons on screen now; returns what it did ("" for nothing).
std::string Turn(test::TestWorld& world, Fingers& fingers, GameObject* player,
                 bool (*strategy)(MinigameTurn&)) {
    fingers.BeginFrame();
    const ScreenButtons buttons = ScreenButtons::Read(world.engine, world.ui());
    MinigameTurn turn{world.engine, fingers, buttons,        player, world.engine.clock().unscaledTime,
                      "",           false,   glm::vec3(0.0f)};
    strategy(turn);
    world.Frames(1);
    return turn.lastAction;
}

TEST(QuizPlay, AnswersEveryQuestionRightUntilTheQuizIsWon) {
    test::TestWorld world;
    world.Open("Quiz");
    mf::Test* quiz = world.engine.FindObjectOfType<mf::Test>();
    ASSERT_NE(quiz, nullptr);
    Fingers fingers(world.input());
    int answered = 0;
    for (int frame = 0; frame < 3000 && quiz->rightAnswer < mf::Test::kRightToWin; ++frame)
        if (Turn(world, fingers, nullptr, PlayQuiz).rfind("answered", 0) == 0) ++answered;
    EXPECT_EQ(quiz->rightAnswer, mf::Test::kRightToWin);
    EXPECT_EQ(quiz->wrongAnswer, 0);
    EXPECT_GE(answered, mf::Test::kRightToWin);
}

TEST(CheatingPlay, HoldsOnlyWhileNoWatcherLooksAndGetsThroughUncaught) {
    test::ExamRig rig(
        {{"nextCheckpoint", "@next"}, {"cheatStatement", "Q3 is B, Q4 is 12"}, {"playerControlsOff", true}});
    // The room's interface pieces all sit in the middle of the screen; the button goes to the
    // corner a player's thumb reaches, clear of the hint over it.
    rig.w.Get<RectTransform>("cheat").anchoredPosition = {400, -200};
    rig.SitDown();
    ASSERT_NE(rig.Task(), nullptr);
    Fingers fingers(rig.w.input());
    GameObject* player = &rig.w.Get("player");
    // A watcher stands by the desk: the finger stays off the button.
    rig.w.Get("watcher").SetActive(true);
    for (int frame = 0; frame < 100; ++frame) {
        Turn(rig.w, fingers, player, PlayCheating);
        ASSERT_FALSE(rig.Task()->pressed) << "held while watched, frame " << frame;
    }
    EXPECT_TRUE(rig.OnSeat());
    // Once it has gone the cheat goes through to the end.
    rig.w.Get("watcher").SetActive(false);
    int frames = 0;
    while (rig.Task() && frames++ < 1500) Turn(rig.w, fingers, player, PlayCheating);
    EXPECT_EQ(rig.Task(), nullptr) << "the cheat never finished";
}

}  // namespace
}  // namespace mf
