// The quiz strategy on the game's own quiz scene: reading each question off the screen it taps
// only right answers until the quiz is won.
#include <gtest/gtest.h>

#include "../support/TestWorld.h"
#include "autoplay/Minigames.h"
#include "minigames/Test.h"

namespace mf {
namespace {

TEST(QuizPlay, AnswersEveryQuestionRightUntilTheQuizIsWon) {
    test::TestWorld world;
    world.Open("Quiz");
    mf::Test* quiz = world.engine.FindObjectOfType<mf::Test>();
    ASSERT_NE(quiz, nullptr);
    Fingers fingers(world.input());
    int answered = 0;
    for (int frame = 0; frame < 3000 && quiz->rightAnswer < mf::Test::kRightToWin; ++frame) {
        fingers.BeginFrame();
        const ScreenButtons buttons = ScreenButtons::Read(world.engine, world.ui());
        MinigameTurn turn{world.engine, fingers, buttons,        nullptr, world.engine.clock().unscaledTime,
                          "",           false,   glm::vec3(0.0f)};
        if (PlayQuiz(turn) && turn.lastAction.rfind("answered", 0) == 0) ++answered;
        world.Frames(1);
    }
    EXPECT_EQ(quiz->rightAnswer, mf::Test::kRightToWin);
    EXPECT_EQ(quiz->wrongAnswer, 0);
    EXPECT_GE(answered, mf::Test::kRightToWin);
}

}  // namespace
}  // namespace mf
