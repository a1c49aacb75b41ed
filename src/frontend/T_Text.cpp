/*
 * Takes the text out of the level controller's info label at start, then types it into its own
 * label from a sequence that adds a character, plays a click and waits. Without an info label it
 * types the statement it already holds.
 */
#include "frontend/T_Text.h"

#include <algorithm>

#include "audio/MusicSetting.h"
#include "core/GameManager.h"
#include "platform/Log.h"

namespace mf {
namespace {

// Bytes in the UTF-8 character that starts with this byte (a stray byte counts as one), so the
// label never holds half a character.
std::size_t CharacterLength(unsigned char lead) {
    // The tests run downward, so 0xC3 gives 2 and 0xE2 gives 3, while 0xF5 and above fail here and
    // get 1 from the next test.
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC2) return 2;
    return 1;
}

}  // namespace

void T_Text::Describe(Schema<T_Text>& s) {
    s.Field("Statement", &T_Text::Statement)
        .Field("MyText", &T_Text::MyText)
        .Required(&T_Text::MyText)
        .Field("clip", &T_Text::clip)
        .Operation("ButtonClick", &T_Text::ButtonClick);
}

void T_Text::Start() {
    GameManager* manager = GameManager::Instance.Get();
    Text* info = manager ? manager->InfoText.Get() : nullptr;
    if (info) {
        // The copy must come before the clear, or there would be nothing left to type.
        Statement = info->text;
        info->text.clear();
    } else {
        LogWarning("T_Text on \"" + gameObject().name + "\": no level controller info text; typing \"" +
                   Statement + "\"");
    }
    if (!MyText) {
        LogError("T_Text on \"" + gameObject().name + "\": no label to type into");
        return;
    }
    StartSequence(StartText());
}

Sequence T_Text::StartText() {
    for (std::size_t at = 0; at < Statement.size();) {
        // The remaining size caps the step: a three-byte lead with two bytes left takes 2, so the
        // index stops exactly at the end.
        const std::size_t length =
            std::min(CharacterLength(static_cast<unsigned char>(Statement[at])), Statement.size() - at);
        if (Text* label = MyText.Get()) label->text += Statement.substr(at, length);
        at += length;
        ButtonClick();
        co_await Wait(kCharacterWait);
    }
}

void T_Text::ButtonClick() { PlayClickSound(gameObject(), clip, kClickVolume); }

}  // namespace mf
