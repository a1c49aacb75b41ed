/*
 * Sorts buttons by name alone into those that move the game on, those that belong to a task, those
 * to leave alone, and unknown ones. AdvanceRank gives the pressing order for the first group, and
 * RoleOf asks it before trying the other lists. The first match wins, so the order of the tests is
 * part of the result. AutoPlayer taps by rank and tries unknown buttons only when idle.
 */
#include "autoplay/ButtonRoles.h"

#include <array>

namespace mf {
namespace {

// substr shortens the count to what is there, so a name shorter than the prefix just compares
// unequal.
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }
bool EndsWith(std::string_view s, std::string_view suffix) {
    // Without the size test the subtraction would wrap around and substr would throw.
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// In the order they are pressed when several are up at once.
constexpr std::array<std::string_view, 14> kMoveOn = {"AdCloseButton",
                                                      "VideoOfferPopupClose",
                                                      "VideoNotAvailPopupClose",
                                                      "VideoSuccessPopupClose",
                                                      "NotificationOK",
                                                      "RateLater",
                                                      "RateBoxLater",
                                                      "SuccessOK",
                                                      "InfoOKButton",
                                                      "DialogueNext",
                                                      "SuccessNextButton",
                                                      "SuccessFinalNextButton",
                                                      "FailedRestart",
                                                      "PauseResume"};

constexpr std::array<std::string_view, 4> kTask = {"ActionButton", "ThrowButton", "CheatButton",
                                                   "HelpButton"};

constexpr std::array<std::string_view, 12> kLeavePrefixes = {"Pause",      "Exit",   "Music",   "Sound",
                                                             "FullScreen", "Star",   "Rate",    "Promo",
                                                             "Success",    "Failed", "Setting", "FrameCap"};

constexpr std::array<std::string_view, 9> kLeaveNames = {
    "PlayButton", "MoreGamesButton", "FreeCoinsButton", "FeedbackButton", "HomeButton",
    "PrevButton", "NextButton",      "VideoOfferWatch", "SkipButton"};

}  // namespace

int AdvanceRank(std::string_view name) {
    // Matches any ending and ranks 14, after the listed names at 0 to 13: with "DialogueNext" (9)
    // also up, the dialogue goes first.
    if (StartsWith(name, "TutorialNext")) return static_cast<int>(kMoveOn.size());
    for (std::size_t i = 0; i < kMoveOn.size(); ++i)
        if (kMoveOn[i] == name) return static_cast<int>(i);
    return -1;
}

ButtonRole RoleOf(std::string_view name) {
    // Has to come first: "SuccessOK", "RateLater" and "PauseResume" also start with prefixes that
    // would mark them as Leave.
    if (AdvanceRank(name) >= 0) return ButtonRole::MoveOn;
    for (std::string_view task : kTask)
        if (task == name) return ButtonRole::Task;
    if (StartsWith(name, "Answer") || StartsWith(name, "Level") || StartsWith(name, "Day"))
        return ButtonRole::Task;
    for (std::string_view leave : kLeaveNames)
        if (leave == name) return ButtonRole::Leave;
    for (std::string_view prefix : kLeavePrefixes)
        if (StartsWith(name, prefix)) return ButtonRole::Leave;
    // "VideoOfferPopupClose" was already matched above; other names ending in "Close" are left
    // alone.
    if (EndsWith(name, "Banner") || EndsWith(name, "Close")) return ButtonRole::Leave;
    // A button added to the game under an unlisted name ends up here, and the idle player will
    // press it.
    return ButtonRole::Unknown;
}

}  // namespace mf
