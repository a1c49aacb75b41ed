#pragma once
// Types the level's info text into a label one character at a time, with a click for each. The
// text is the one the level controller had put into its info label when this object first came
// on; that label is emptied so the text only appears as it is typed.
#include <string>

#include "platform/Component.h"
#include "platform/audio/AudioSystem.h"
#include "platform/ui/Ui.h"

namespace mf {

class T_Text : public Component {
public:
    static constexpr float kCharacterWait = 0.04f;
    // Quieter than the music under it (0.6): 25 clicks a second must not drown the tune.
    static constexpr float kClickVolume = 0.15f;

    std::string Statement;  // the text being typed; taken from the info label before the first frame
    Ref<Text> MyText;       // where the characters appear
    AudioClip clip;         // the click played per character

    static void Describe(Schema<T_Text>& s);

    void Start() override;

    void ButtonClick();

private:
    Sequence StartText();
};

}  // namespace mf
