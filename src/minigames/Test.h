#pragma once
// A question-and-answer game in front of its own camera: a question and two answer buttons come
// up, the tester (and in a class quiz the teacher) reacts to the answer, and the next question
// follows. Three right answers end the level; every fifth wrong answer goes back to the first
// question of the same shuffled order, keeping the right answers given.
#include <string>
#include <vector>

#include "minigames/Question.h"
#include "platform/Component.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/Ui.h"

namespace mf {

class Test : public Component {
public:
    static constexpr int kRightToWin = 3;
    static constexpr int kWrongToRestart = 5;
    static constexpr float kAfterRight = 1.0f;
    static constexpr float kAfterWrong = 1.5f;
    // The most questions a quiz can show before it ends or starts over (two right, four wrong).
    static constexpr std::size_t kFewestQuestions = 7;

    int count = 0;
    int rightAnswer = 0;
    int wrongAnswer = 0;
    std::vector<int> questionNumber;
    bool quiz = false;
    Ref<GameObject> teacher;
    Ref<GameObject> npc;
    std::string clap;
    std::string cheer;
    Ref<Camera> testCamera;
    Ref<GameObject> tester;
    std::string trueAnimation;
    std::string falseAnimation;
    AudioClip trueSound;
    AudioClip falseSound;
    Ref<Image> test;
    Ref<Button> answer1;
    Ref<Button> answer2;
    Picture img_true;
    Picture img_false;
    Ref<Text> questionText;
    Ref<Text> answer1Text;
    Ref<Text> answer2Text;
    Ref<GameObject> clapSound;
    std::vector<Question> question;

    static void Describe(Schema<Test>& s);

    void Start() override;

    void ShowQuestion();
    void RightAnswer();
    void WrongAnswer();
    void NumberGenerate();

    // The load-time check: enough questions, each with its right answer marked.
    std::string Checked() const;

private:
    // Both buttons stop reacting and the panel goes away until the next question.
    void CloseQuestion();
    void Bind(Button* button, void (Test::*answer)());
    void SetButtonsCanvas(bool active);
    void Win();
};

}  // namespace mf
