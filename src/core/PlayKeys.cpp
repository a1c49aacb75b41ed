/*
 * Attaches key bindings and key hints to scene objects by matching their names against two fixed
 * tables. BindPlayKeys walks the object tree once and checks both tables at each object.
 * Components already present are left alone, so a second call on the same tree adds nothing and
 * returns 0.
 */
#include "core/PlayKeys.h"

#include "platform/GameObject.h"
#include "platform/ui/KeyBinding.h"
#include "platform/ui/KeyHint.h"

namespace mf {
namespace {

// Names must match whole and in the same case, so an object renamed in the scene needs its row
// here renamed too.
constexpr PlayKey kPlayKeys[] = {
    {"PauseButton", "Escape"},
    {"PauseResume", "Escape"},
    {"InfoOKButton", "Submit"},
    {"NotificationOK", "Submit"},
    {"TutorialNext0", "Submit"},
    {"TutorialNext1", "Submit"},
    {"TutorialNext2", "Submit"},
    {"SuccessNextButton", "Submit"},
    {"SuccessFinalNextButton", "Submit"},
    {"FailedRestart", "Submit"},
    {"VideoOfferPopupClose", "Escape"},
    {"VideoNotAvailPopupClose", "Escape"},
    {"VideoSuccessPopupClose", "Escape"},
    {"RateBoxLater", "Escape"},
    {"RateLater", "Escape"},
    {"DialogueNext", "Action"},
};

constexpr PlayHint kPlayHints[] = {
    {"TutorialText0", "(Keys: W A S D or the arrows to walk, Shift to run.)",
     "(Gamepad: the left stick to walk, A to run.)"},
    {"TutorialText1", "(Mouse: drag with the left button.)", "(Gamepad: the right stick.)"},
    {"TutorialText2", "(E or Enter presses the action button, Esc pauses.)",
     "(B presses the action button, Start pauses.)"},
};

// Visits the object itself before its children, depth first, so the root is matched as well.
template <class F>
void ForEachBelow(GameObject& object, const F& visit) {
    visit(object);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) ForEachBelow(object.Child(i), visit);
}

}  // namespace

int BindPlayKeys(GameObject& root) {
    int added = 0;
    // The walk does not stop at a match, so every object bearing a listed name gets its binding.
    ForEachBelow(root, [&added](GameObject& o) {
        for (const PlayKey& key : kPlayKeys) {
            if (o.name != key.object || o.GetComponent<KeyBinding>()) continue;
            o.AddComponent<KeyBinding>().input = std::string(key.input);
            ++added;
        }
        for (const PlayHint& hint : kPlayHints) {
            if (o.name != hint.object || o.GetComponent<KeyHint>()) continue;
            KeyHint& h = o.AddComponent<KeyHint>();
            h.keyboard = std::string(hint.keyboard);
            h.gamepad = std::string(hint.gamepad);
            ++added;
        }
    });
    return added;
}

}  // namespace mf
