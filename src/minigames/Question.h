#pragma once
// One question of a quiz: the question, its two answers, and which of them is right.
#include <string>

#include "platform/Reflection.h"

namespace mf {

struct Question {
    std::string txt_question;
    std::string txt_answer1;
    std::string txt_answer2;
    bool answer1 = false;  // the first answer is right
    bool answer2 = false;  // the second answer is right

    static void Describe(Schema<Question>& s) {
        s.Field("txt_question", &Question::txt_question)
            .Field("txt_answer1", &Question::txt_answer1)
            .Field("txt_answer2", &Question::txt_answer2)
            .Field("answer1", &Question::answer1)
            .Field("answer2", &Question::answer2);
    }
};

}  // namespace mf
