// Quiz: a player who knows the answers reads the question on screen and taps the answer whose
// words are the right ones (the buttons swap places from question to question).
#include "autoplay/Minigames.h"
#include "minigames/Test.h"
#include "platform/Engine.h"

namespace mf {
namespace {

const Question* Shown(const Test& quiz) {
    const Text* asked = quiz.questionText.Get();
    if (!asked || !asked->isActiveAndEnabled() || asked->text.empty()) return nullptr;
    for (const Question& q : quiz.question)
        if (q.txt_question == asked->text) return &q;
    return nullptr;
}

}  // namespace

bool PlayQuiz(MinigameTurn& turn) {
    auto* quiz = turn.engine.FindObjectOfType<Test>();
    if (!quiz || !quiz->isActiveAndEnabled()) return false;
    const Question* q = Shown(*quiz);
    if (!q) return false;
    const std::string& right = q->answer1 || !q->answer2 ? q->txt_answer1 : q->txt_answer2;
    const std::pair<const Ref<Button>*, const Ref<Text>*> answers[] = {{&quiz->answer1, &quiz->answer1Text},
                                                                       {&quiz->answer2, &quiz->answer2Text}};
    for (const auto& [button, label] : answers) {
        const Button* b = button->Get();
        const Text* t = label->Get();
        if (!b || !t || t->text != right) continue;
        const ScreenButton* shown = turn.buttons.Named(b->gameObject().name);
        if (!shown) return true;  // the answers are not up yet: wait for them
        turn.fingers.Stick(glm::vec2(0.0f));
        turn.fingers.Tap(shown->at);
        turn.lastAction = "answered \"" + right + "\"";
        return true;
    }
    return true;
}

}  // namespace mf
