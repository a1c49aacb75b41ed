/*
 * Runs a quiz as a loop of button listeners and delayed calls. Start draws the order and shows a
 * question; an answer closes it and schedules ShowQuestion, until enough right answers lead to
 * Win. count is a position in questionNumber, whose entries are indices into question, and it
 * moves on after right and wrong answers alike. With quiz set, the buttons canvas is switched
 * along with the question and the teacher, not the tester, reacts to a wrong answer.
 */
#include "minigames/Test.h"

#include "core/GameManager.h"
#include "minigames/Cast.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/animation/Animator.h"
#include "tasks/Checkpoint.h"

namespace mf {

void Test::Describe(Schema<Test>& s) {
    s.Field("count", &Test::count)
        .Field("rightAnswer", &Test::rightAnswer)
        .Field("wrongAnswer", &Test::wrongAnswer)
        .Field("questionNumber", &Test::questionNumber)
        .Field("quiz", &Test::quiz)
        .Field("teacher", &Test::teacher)
        .Field("npc", &Test::npc)
        .Field("clap", &Test::clap)
        .Field("cheer", &Test::cheer)
        .Field("testCamera", &Test::testCamera)
        .Field("tester", &Test::tester)
        .Field("trueAnimation", &Test::trueAnimation)
        .Field("falseAnimation", &Test::falseAnimation)
        .Field("trueSound", &Test::trueSound)
        .Field("falseSound", &Test::falseSound)
        .Field("test", &Test::test)
        .Field("answer1", &Test::answer1)
        .Field("answer2", &Test::answer2)
        .Field("img_true", &Test::img_true)
        .Field("img_false", &Test::img_false)
        .Field("questionText", &Test::questionText)
        .Field("answer1Text", &Test::answer1Text)
        .Field("answer2Text", &Test::answer2Text)
        .Field("clapSound", &Test::clapSound)
        .Field("question", &Test::question)
        .Operation("ShowQuestion", &Test::ShowQuestion)
        .Operation("RightAnswer", &Test::RightAnswer)
        .Operation("WrongAnswer", &Test::WrongAnswer)
        .Operation("NumberGenerate", &Test::NumberGenerate)
        .Check(&Test::Checked);
}

// Returns the first problem found. A question that marks both answers passes, and ShowQuestion
// then takes the first as right.
std::string Test::Checked() const {
    if (question.size() < kFewestQuestions)
        return "needs at least " + std::to_string(kFewestQuestions) + " questions in \"question\", has " +
               std::to_string(question.size());
    for (std::size_t i = 0; i < question.size(); ++i)
        if (!question[i].answer1 && !question[i].answer2)
            return "question " + std::to_string(i) + " marks neither \"answer1\" nor \"answer2\" as right";
    return "";
}

namespace {
void SetText(const Ref<Text>& label, const std::string& text) {
    if (Text* t = label.Get()) t->text = text;
}
}  // namespace

void Test::Start() {
    SetText(questionText, "");
    SetText(answer1Text, "");
    SetText(answer2Text, "");
    cast::SetActive(testCamera.Get(), true);
    if (GameManager* manager = GameManager::Instance.Get()) cast::SetActive(manager->mainCamera.Get(), false);
    if (question.empty()) {
        // Nothing to ask: the level must not wait on a quiz that cannot be answered.
        LogError(DebugName() + ": the quiz has no questions; the level ends");
        cast::SetActive(testCamera.Get(), false);
        CallStayinParking(DebugName());
        return;
    }
    // The order must exist first, because ShowQuestion returns at once while questionNumber is
    // empty.
    NumberGenerate();
    ShowQuestion();
}

// Sharing one DistinctDraw over n draws from n indices gives a shuffled order, such as 2, 0, 1 for
// three questions. Whatever questionNumber held is replaced.
void Test::NumberGenerate() {
    const int n = static_cast<int>(question.size());
    questionNumber.assign(question.size(), 0);
    DistinctDraw draw;
    for (int i = 0; i < n; ++i)
        questionNumber[static_cast<std::size_t>(i)] = draw.Draw(Random::Global(), 0, n);
}

void Test::ShowQuestion() {
    if (questionNumber.empty() || question.empty()) return;
    // The restart is made here rather than in WrongAnswer, so the reaction to the fifth wrong
    // answer plays out first. Only these two counters are reset; rightAnswer and the order stay.
    if (wrongAnswer >= kWrongToRestart) {
        count = 0;
        wrongAnswer = 0;
    }
    // A short list starts over rather than running past its end.
    const std::size_t at = static_cast<std::size_t>(count) % questionNumber.size();
    // With the order 2, 0, 1 and a count of 4, position 4 % 3 = 1 gives question 0.
    const int index = questionNumber[at];
    if (index < 0 || static_cast<std::size_t>(index) >= question.size()) return;
    const Question& q = question[static_cast<std::size_t>(index)];
    bool firstRight = q.answer1;
    if (!q.answer1 && !q.answer2) {
        LogWarning(DebugName() + ": question " + std::to_string(index) +
                   " marks no answer as right; the first answer counts");
        firstRight = true;
    }
    // Either button can be the right one, so pictures, animator and listeners are assigned anew
    // for each question.
    Button* right = (firstRight ? answer1 : answer2).Get();
    Button* wrong = (firstRight ? answer2 : answer1).Get();
    if (right)
        if (auto* image = right->gameObject().GetComponent<Image>()) image->picture = img_true;
    if (wrong)
        if (auto* image = wrong->gameObject().GetComponent<Image>()) image->picture = img_false;
    if (right)
        if (auto* animator = right->gameObject().GetComponent<Animator>()) animator->SetEnabled(true);
    Bind(right, &Test::RightAnswer);
    Bind(wrong, &Test::WrongAnswer);
    SetText(questionText, q.txt_question);
    SetText(answer1Text, q.txt_answer1);
    SetText(answer2Text, q.txt_answer2);
    cast::SetActive(test.Get(), true);
    if (quiz) SetButtonsCanvas(true);
}

void Test::Bind(Button* button, void (Test::*answer)()) {
    if (!button) return;
    // Listeners add up, so a leftover one would make a single click count twice or count for the
    // previous question.
    button->onClick.RemoveAllListeners();
    // The listener holds a Ref and tests it on each click; a captured this would dangle if the
    // button outlived the component.
    Ref<Test> self(this);
    button->onClick.AddListener([self, answer] {
        if (Test* t = self.Get()) (t->*answer)();
    });
}

// Removing the listeners keeps further clicks from counting during the wait before the next
// question. Both animators go off because the next right answer may be on the other button.
void Test::CloseQuestion() {
    for (Button* b : {answer1.Get(), answer2.Get()}) {
        if (!b) continue;
        if (auto* animator = b->gameObject().GetComponent<Animator>()) animator->SetEnabled(false);
        b->onClick.RemoveAllListeners();
    }
    cast::SetActive(test.Get(), false);
}

void Test::SetButtonsCanvas(bool active) {
    if (GameManager* manager = GameManager::Instance.Get())
        cast::SetActive(manager->ButonsCanvas.Get(), active);
}

void Test::RightAnswer() {
    ++count;
    ++rightAnswer;
    CloseQuestion();
    if (quiz) SetButtonsCanvas(false);
    // Winning returns before the Invoke below, so no further question is scheduled.
    if (rightAnswer == kRightToWin) {
        Win();
        return;
    }
    cast::Play(tester.Get(), trueAnimation);
    cast::PlayOnce(trueSound);
    Invoke(&Test::ShowQuestion, kAfterRight);
}

// Called from RightAnswer after CloseQuestion, so neither button can answer again while the win
// animations play.
void Test::Win() {
    cast::SetActive(testCamera.Get(), false);
    if (quiz) {
        cast::Play(tester.Get(), cheer);
        cast::Play(teacher.Get(), clap);
        cast::Play(npc.Get(), clap);
        if (GameObject* applause = clapSound.Get()) applause->SetActive(true);
    } else {
        cast::Play(tester.Get(), trueAnimation);
    }
    cast::PlayOnce(trueSound);
    CallStayinParking(DebugName());
}

// The fifth wrong answer takes the same path as the others; the ShowQuestion scheduled here sees
// the total and restarts.
void Test::WrongAnswer() {
    ++count;
    ++wrongAnswer;
    if (quiz) {
        SetButtonsCanvas(false);
        cast::Play(teacher.Get(), falseAnimation);
    } else {
        cast::Play(tester.Get(), falseAnimation);
    }
    cast::PlayOnce(falseSound);
    CloseQuestion();
    Invoke(&Test::ShowQuestion, kAfterWrong);
}

}  // namespace mf
