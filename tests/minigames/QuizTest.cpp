// The quiz: questions in a shuffled order, two answer buttons with their pictures, the reactions
// and sounds, three right answers to win, the return to the first question after the fifth wrong
// answer, and what a short or unmarked question list does.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "MinigameRig.h"
#include "minigames/Test.h"
#include "platform/Random.h"

namespace mf::test {
namespace {

// QuizScene gives this same name to the quiz as img_true, so RightButton can tell the right answer
// from the picture a button carries.
constexpr const char* kRight = "pictures/star_filled.bmp";

// The index is written into each text and decides the marking: even questions mark answer1, odd
// ones answer2. Question 4 reads "Q4", "A4", "B4" with answer1 right, so a test can work out every
// expected text and button from the number alone.
Json Questions(int n) {
    Json list = Json::array();
    for (int i = 0; i < n; ++i)
        list.push_back({{"txt_question", "Q" + std::to_string(i)},
                        {"txt_answer1", "A" + std::to_string(i)},
                        {"txt_answer2", "B" + std::to_string(i)},
                        {"answer1", i % 2 == 0},
                        {"answer2", i % 2 != 0}});
    return list;
}

// The label is a child named after the button, so "a1" brings "a1Text", which is the id the quiz's
// answer1Text field refers to. Renaming one side breaks the other.
Json Button(const std::string& id, float x) {
    return Obj(id,
               {Comp("RectTransform", {{"anchoredPosition", {x, 300}}, {"sizeDelta", {300, 100}}}),
                Comp("Image"), Comp("Button")},
               {Obj(id + "Text", {Comp("RectTransform"), Comp("Text")})});
}

// The quiz's canvas draws below the play screen's (order 0), which holds the pause box.
Json QuizScene(bool classQuiz, Json questions, bool active = true, int quizOrder = -1) {
    // The "@" values refer to objects by id, and those objects are declared further down in the
    // returned array; the ids here and there have to match.
    Json quiz = Obj("quiz", {Comp("Test", {{"quiz", classQuiz},
                                           {"teacher", "@teacher"},
                                           {"npc", "@mate"},
                                           {"clap", "Wave"},
                                           {"cheer", "Win"},
                                           {"testCamera", "@qcam"},
                                           {"tester", "@asahi"},
                                           {"trueAnimation", "IdleCheer"},
                                           {"falseAnimation", "Pain"},
                                           {"trueSound", "answer_right"},
                                           {"falseSound", "answer_wrong"},
                                           {"test", "@panel"},
                                           {"answer1", "@a1"},
                                           {"answer2", "@a2"},
                                           {"img_true", kRight},
                                           {"img_false", "pictures/star_empty.bmp"},
                                           {"questionText", "@question"},
                                           {"answer1Text", "@a1Text"},
                                           {"answer2Text", "@a2Text"},
                                           {"clapSound", "@applause"},
                                           {"question", std::move(questions)}})});
    // An inactive quiz loads with a list the loader accepts and can then have that list changed
    // before it is switched on. The run-time test depends on this gap.
    if (!active) quiz = Inactive(quiz);
    return Json::array(
        {quiz, Inactive(Obj("qcam", {Comp("Camera")})), Character("asahi"), Character("teacher"),
         Character("mate"), Inactive(Obj("applause")),
         Obj("quizui", {Comp("Canvas", {{"sortingOrder", quizOrder}})},
             {Inactive(
                 Obj("panel",
                     {Comp("RectTransform", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}}), Comp("Image")},
                     {Obj("question", {Comp("RectTransform"), Comp("Text")}), Button("a1", 300),
                      Button("a2", 900)}))}),
         Obj("playui", {Comp("Canvas")},
             {Inactive(Obj("pausebox", {Comp("RectTransform", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}}),
                                        Comp("Image")}))})});
}

struct Quiz : MinigameRig {
    using MinigameRig::MinigameRig;
    mf::Test& test() { return w.Get<mf::Test>("quiz"); }
    bool Up() { return Active("panel"); }
    // Only the first button's picture is read; anything other than the right picture there means
    // the second button. The answer therefore holds only once a question has set the pictures.
    std::string RightButton() { return w.Get<Image>("a1").picture.name == kRight ? "a1" : "a2"; }
    std::string WrongButton() { return RightButton() == "a1" ? "a2" : "a1"; }
    std::string Shown() { return w.Get<Text>("question").text; }
    // The question that stands at position i of the shuffled order.
    std::string AtOrder(std::size_t i) { return "Q" + std::to_string(test().questionNumber.at(i)); }
    // Taps and then waits for the next question, which works because a tap takes the panel down at
    // once. The winning answer brings no further question, so tests give that one with a plain
    // Tap.
    void Answer(bool right) {
        w.Tap(right ? RightButton() : WrongButton());
        Until([&] { return Up(); });
    }
};

TEST(QuizTest, EachQuestionComesUpWithItsAnswersAndThreeRightAnswersWinOnceInBothModes) {
    for (bool classQuiz : {false, true}) {
        SCOPED_TRACE(classQuiz ? "class quiz" : "practice test");
        // Seven questions is the smallest list the loader accepts.
        Quiz q(QuizScene(classQuiz, Questions(7)));
        EXPECT_TRUE(q.Active("qcam"));
        EXPECT_FALSE(q.Active("camera"));
        ASSERT_TRUE(q.Up());
        EXPECT_EQ(q.Shown(), q.AtOrder(0));
        EXPECT_EQ(q.Active("buttons"), classQuiz)
            << "the button canvas is up with the question in a class quiz";
        // The shuffle decides which question comes first, so the expected texts and the right
        // button are derived from its number. If it is 3, the label reads "A3" and the odd number
        // puts the right answer on a2.
        const int first = q.test().questionNumber[0];
        EXPECT_EQ(q.w.Get<Text>("a1Text").text, "A" + std::to_string(first));
        EXPECT_EQ(q.RightButton(), first % 2 == 0 ? "a1" : "a2");

        q.w.Tap(q.RightButton());
        EXPECT_FALSE(q.Up());
        EXPECT_FALSE(q.Active("buttons"));
        EXPECT_TRUE(q.AnimatorOf("asahi").IsInState("IdleCheer"));
        EXPECT_EQ(q.Played("answer_right"), 1);
        // The buttons keep no handler until the next question: a second tap does nothing.
        q.w.Get<mf::Button>("a1").onClick.Invoke();
        q.w.Get<mf::Button>("a2").onClick.Invoke();
        // Invoke runs a button's handlers directly, with no need for the hidden panel to take a
        // tap. One of the two buttons would count as right and the other as wrong, so both
        // counters are checked.
        EXPECT_EQ(q.test().rightAnswer, 1);
        EXPECT_EQ(q.test().wrongAnswer, 0);
        // Until gives the seconds waited; two fixed steps of slack cover the frame in which the
        // timer runs out.
        EXPECT_NEAR(q.Until([&] { return q.Up(); }), mf::Test::kAfterRight, 2 * Clock::kFixedDeltaTime);
        EXPECT_EQ(q.Shown(), q.AtOrder(1));

        q.Answer(true);
        // The third right answer is tapped without waiting, so the checks below see the state in
        // the moment of the win.
        q.w.Tap(q.RightButton());
        EXPECT_EQ(q.Finished(), 1);
        EXPECT_FALSE(q.Active("qcam"));
        EXPECT_FALSE(q.Active("camera")) << "the level end takes over the view";
        EXPECT_EQ(q.Played("answer_right"), 3);
        EXPECT_EQ(q.Active("applause"), classQuiz);
        // In the practice test the winner stays in the ordinary right-answer reaction; the
        // separate winning animation, the applause and the waving onlookers belong to the class
        // quiz.
        EXPECT_TRUE(q.AnimatorOf("asahi").IsInState(classQuiz ? "Win" : "IdleCheer"));
        EXPECT_EQ(q.AnimatorOf("teacher").IsInState("Wave"), classQuiz);
        EXPECT_EQ(q.AnimatorOf("mate").IsInState("Wave"), classQuiz);
        q.w.Seconds(3);
        EXPECT_FALSE(q.Up()) << "no question after the win";
        EXPECT_EQ(q.Finished(), 1);
        EXPECT_EQ(q.warnings.lines, std::vector<std::string>{});
    }
}

TEST(QuizTest, AWrongAnswerIsSeenAndHeardAndTheFifthReturnsToTheFirstQuestionKeepingTheRightOnes) {
    for (bool classQuiz : {false, true}) {
        SCOPED_TRACE(classQuiz ? "class quiz" : "practice test");
        Quiz q(QuizScene(classQuiz, Questions(7)));
        // Two right answers first, so the reset further down has a score to keep. They also move
        // the quiz to position 2 of the order, where the wrong answer is given.
        q.Answer(true);
        q.Answer(true);
        q.w.Tap(q.WrongButton());
        // A wrong answer is acted out by the teacher in a class quiz and by the tester in a
        // practice test.
        EXPECT_TRUE(q.AnimatorOf(classQuiz ? "teacher" : "asahi").IsInState("Pain"));
        EXPECT_EQ(q.Played("answer_wrong"), 1);
        EXPECT_NEAR(q.Until([&] { return q.Up(); }), mf::Test::kAfterWrong, 2 * Clock::kFixedDeltaTime);
        // Two right answers and one wrong one have used up positions 0 to 2.
        EXPECT_EQ(q.Shown(), q.AtOrder(3));
        // With the one above this makes five wrong answers.
        for (int i = 0; i < 4; ++i) q.Answer(false);
        EXPECT_EQ(q.Shown(), q.AtOrder(0)) << "the same order from its start";
        // Seven answers have been given to seven questions, so plain wrapping would also show
        // position 0. Only the count being 0 proves that the quiz really went back to its start.
        EXPECT_EQ(q.test().count, 0);
        EXPECT_EQ(q.test().rightAnswer, 2);
        EXPECT_EQ(q.Finished(), 0);
        q.w.Tap(q.RightButton());
        EXPECT_EQ(q.Finished(), 1) << "one more right answer wins";
    }
}

TEST(QuizTest, ThePauseBoxTakesTheTapsMeantForTheAnswersWhileItIsUp) {
    // The play screen's canvas has order 0: at -1 the quiz lies under it and the pause box takes
    // the tap, at 1 the quiz lies over it and the answer counts.
    const struct {
        int quizOrder;
        bool blocked;
    } cases[] = {{-1, true}, {1, false}};  // the second: a panel put above the play screen
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quizOrder);
        Quiz q(QuizScene(false, Questions(7), true, c.quizOrder));
        // The box is stretched over its whole canvas by its anchors, so it covers the answer
        // button wherever that sits.
        q.w.Get("pausebox").SetActive(true);
        q.w.Tap(q.RightButton());
        EXPECT_EQ(q.test().rightAnswer, c.blocked ? 0 : 1);
    }
}

TEST(QuizTest, TheShuffleIsAPermutationOfEveryQuestion) {
    Quiz q(QuizScene(false, Questions(9)));
    std::vector<std::vector<int>> orders;
    for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        Random::Global().Seed(seed);
        // Each call has to replace the previous order. If it appended, the list would hold 18
        // entries and the comparison with 0 to 8 would fail.
        q.test().NumberGenerate();
        std::vector<int> sorted = q.test().questionNumber;
        // The copy is stored before sorting, since the comparison at the end needs the shuffled
        // order.
        orders.push_back(sorted);
        std::sort(sorted.begin(), sorted.end());
        std::vector<int> all(9);
        std::iota(all.begin(), all.end(), 0);
        EXPECT_EQ(sorted, all) << "seed " << seed;
    }
    // One order that differs from the first is enough; two seeds may happen to give the same one.
    EXPECT_TRUE(std::any_of(orders.begin(), orders.end(), [&](auto& o) { return o != orders[0]; }));
}

TEST(QuizTest, TheLoaderRefusesAShortListOrAQuestionWithNoRightAnswer) {
    Json unmarked = Questions(7);
    // Question 4 is even, so answer1 was its only mark and clearing it leaves none.
    unmarked[4]["answer1"] = false;
    const struct {
        Json questions;
        const char* error;
    } cases[] = {
        {Questions(3), "Test: needs at least 7 questions in \"question\", has 3"},
        {Json::array(), "Test: needs at least 7 questions in \"question\", has 0"},
        {unmarked, "Test: question 4 marks neither \"answer1\" nor \"answer2\" as right"},
    };
    for (const auto& c : cases) {
        TestWorld w;
        // The load returns its error as text. The expected message only has to occur in it, so
        // added context does not matter.
        const std::string error = LoadSceneText(w.engine, SceneText(QuizScene(false, c.questions)));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(QuizTest, AtRunTimeAShortListWrapsAnEmptyOneEndsTheLevelAndAnUnmarkedQuestionTakesTheFirstAnswer) {
    {
        SCOPED_TRACE("three questions");
        Quiz q(QuizScene(false, Questions(7), false));
        // The list is cut after loading, because the loader would refuse three questions.
        q.w.Get<mf::Test>("quiz").question.resize(3);
        q.w.Get("quiz").SetActive(true);
        // The quiz needs a frame after being switched on before it shows its first question.
        q.w.Frames(1);
        // Four wrong answers stay one short of the reset, so the count reaches 4 and the position
        // is 4 % 3 = 1.
        for (int i = 0; i < 4; ++i) q.Answer(false);
        EXPECT_EQ(q.Shown(), q.AtOrder(1)) << "the fifth question is the second again";
        q.Answer(true);
        q.Answer(true);
        q.w.Tap(q.RightButton());
        EXPECT_EQ(q.Finished(), 1);
    }
    {
        SCOPED_TRACE("no questions");
        Quiz q(QuizScene(false, Questions(7), false));
        q.w.Get<mf::Test>("quiz").question.clear();
        q.w.Get("quiz").SetActive(true);
        q.w.Frames(1);
        EXPECT_FALSE(q.Up());
        EXPECT_EQ(q.Finished(), 1);
        EXPECT_TRUE(q.warnings.Contains("the quiz has no questions; the level ends"));
    }
    {
        SCOPED_TRACE("no answer marked");
        Quiz q(QuizScene(false, Questions(7), false));
        // All questions lose their marks, so the outcome does not depend on which one the shuffle
        // puts first.
        for (auto& question : q.w.Get<mf::Test>("quiz").question) question.answer1 = question.answer2 = false;
        q.w.Get("quiz").SetActive(true);
        q.w.Frames(1);
        EXPECT_TRUE(q.warnings.Contains("marks no answer as right"));
        EXPECT_EQ(q.RightButton(), "a1");
        q.w.Tap("a1");
        EXPECT_EQ(q.test().rightAnswer, 1);
    }
}

TEST(QuizTest, TheShippedQuizSceneIsWonThroughItsButtons) {
    TestWorld w(WorldOptions{.builtClips = true});
    w.Open("Quiz");
    mf::Test& quiz = w.Get<mf::Test>("PracticeTest");
    for (int answer = 0; answer < mf::Test::kRightToWin; ++answer) {
        ASSERT_TRUE(w.Shown("QuizPanel"));
        // The count can run past the end of the list, so it is wrapped before it is used as a
        // position in the order; the order then gives the index of the question.
        const std::size_t at = static_cast<std::size_t>(quiz.count) % quiz.questionNumber.size();
        const Question& q = quiz.question.at(static_cast<std::size_t>(quiz.questionNumber[at]));
        EXPECT_EQ(w.Get<Text>("QuizQuestion").text, q.txt_question);
        // The right button comes from the question's own data here, not from the picture as in the
        // Quiz rig.
        w.Tap(q.answer1 ? "QuizAnswer1" : "QuizAnswer2");
        // The extra tenth of a second carries the wait past the moment the next question is due.
        // After the last answer the same wait shows that the panel stays down.
        w.Seconds(mf::Test::kAfterRight + 0.1f);
    }
    EXPECT_EQ(quiz.rightAnswer, mf::Test::kRightToWin);
    EXPECT_FALSE(w.Shown("QuizPanel"));
}

}  // namespace
}  // namespace mf::test
