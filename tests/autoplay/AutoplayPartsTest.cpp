// The automatic player's small parts: the level range it is given, what it does with each kind
// of button, the stick push for a way across the ground, and its report lines.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>

#include "autoplay/ButtonRoles.h"
#include "autoplay/LevelRange.h"
#include "autoplay/PathWalker.h"
#include "autoplay/PersonWatch.h"
#include "autoplay/ProgressReport.h"

namespace mf {
namespace {

// Calls the automatic player's small parts directly, with no scene loaded. Most tests walk a table
// of cases in one loop and print the failing row, so a new case is one more row. The parts share
// no state here: text goes in and a range, role or line comes out, a ground direction becomes a
// stick push, and an input event settles whether a person has stepped in.
TEST(AutoplayLevels, RangesWithinTheGameAreTakenAndOthersRefused) {
    struct Case {
        const char* text;
        bool ok;
        int first, last;
    };
    // A lone number is a range of one level, so "7" gives 7 to 7. Both ends count, and 24 is the
    // highest level taken: "0-24" passes and "0-25" does not.
    const Case cases[] = {{"0-24", true, 0, 24}, {"7", true, 7, 7},     {"3-5", true, 3, 5},
                          {"5-3", false, 0, 0},  {"0-25", false, 0, 0}, {"-3", false, 0, 0},
                          {"a-b", false, 0, 0},  {"", false, 0, 0},     {"1-", false, 0, 0},
                          {"99999", false, 0, 0}};
    for (const Case& c : cases) {
        // No accepted row expects -1, so a parser that reports success without writing both ends
        // fails.
        int first = -1, last = -1;
        const std::string error = ParseLevelRange(c.text, first, last);
        EXPECT_EQ(error.empty(), c.ok) << c.text << ": " << error;
        if (c.ok) {
            EXPECT_EQ(first, c.first) << c.text;
            EXPECT_EQ(last, c.last) << c.text;
        } else {
            EXPECT_NE(error.find(c.text), std::string::npos) << "the refusal names the text: " << error;
        }
    }
}

TEST(AutoplayButtons, BoxesAreClosedAndTheGameIsNeverLeft) {
    struct Case {
        const char* name;
        ButtonRole role;
    };
    // The whole name matters, not its beginning: SuccessNextButton moves on while
    // SuccessReplayButton leaves, and RateLater moves on while RateBoxRate leaves. A name that
    // fits no rule has to come back as Unknown, not as a guess.
    const Case cases[] = {
        {"AdCloseButton", ButtonRole::MoveOn},
        {"InfoOKButton", ButtonRole::MoveOn},
        {"TutorialNext2", ButtonRole::MoveOn},
        {"RateLater", ButtonRole::MoveOn},
        {"SuccessNextButton", ButtonRole::MoveOn},
        {"VideoOfferPopupClose", ButtonRole::MoveOn},
        {"PauseResume", ButtonRole::MoveOn},
        {"ActionButton", ButtonRole::Task},
        {"ThrowButton", ButtonRole::Task},
        {"Level07", ButtonRole::Task},
        {"Day3", ButtonRole::Task},
        {"PauseHome", ButtonRole::Leave},
        {"PauseRestart", ButtonRole::Leave},
        {"ExitYes", ButtonRole::Leave},
        {"SuccessReplayButton", ButtonRole::Leave},
        {"SuccessShareButton", ButtonRole::Leave},
        {"RateBoxRate", ButtonRole::Leave},
        {"Star5", ButtonRole::Leave},
        {"MoreGamesButton", ButtonRole::Leave},
        {"MusicOff", ButtonRole::Leave},
        {"VideoOfferWatch", ButtonRole::Leave},
        {"SuccessBanner", ButtonRole::Leave},
        {"QuizAnswer1", ButtonRole::Unknown},
    };
    for (const Case& c : cases) EXPECT_EQ(RoleOf(c.name), c.role) << c.name;
    // An ad covering a box is closed before the box's own button.
    EXPECT_LT(AdvanceRank("AdCloseButton"), AdvanceRank("InfoOKButton"));
    // The lower rank is pressed first, so the rating box is put off before the next level is asked
    // for.
    EXPECT_LT(AdvanceRank("RateLater"), AdvanceRank("SuccessNextButton"));
    EXPECT_LT(AdvanceRank("InfoOKButton"), AdvanceRank("TutorialNext0"));
}

// The push is x to the camera's right and y along its forward. At yaw 90 forward is +x, so a way
// along +x gives (0, 1) and one along +z lies to the left, (-1, 0). Only direction counts: (0, -3)
// at yaw 0 gives (0, -1), not a longer push.
TEST(AutoplayWalk, TheStickPushesTheWayAcrossTheGroundInTheCamerasHeading) {
    struct Case {
        float yaw, dx, dz, horizontal, vertical;
    };
    // The camera's yaw turns its forward from +z towards +x.
    const Case cases[] = {{0, 0, 1, 0, 1},   {0, 1, 0, 1, 0},    {0, 0, -3, 0, -1},  {90, 1, 0, 0, 1},
                          {90, 0, 1, -1, 0}, {180, 0, 1, 0, -1}, {-90, -2, 0, 0, 1}, {45, 1, 1, 0, 1}};
    for (const Case& c : cases) {
        const glm::vec2 push = PathWalker::StickFor({c.dx, c.dz}, c.yaw);
        EXPECT_NEAR(push.x, c.horizontal, 1e-4f) << c.yaw << " " << c.dx << "," << c.dz;
        EXPECT_NEAR(push.y, c.vertical, 1e-4f) << c.yaw << " " << c.dx << "," << c.dz;
    }
    // A way of no length has no direction to normalise, so the stick must rest at exactly zero
    // whatever the yaw.
    EXPECT_EQ(PathWalker::StickFor({0, 0}, 30), glm::vec2(0.0f));
}

TEST(AutoplayTakeOver, AnyPressOrAFirmPushIsAPersonButAWindowEventIsNot) {
    struct Case {
        const char* what;
        SDL_Event event;
        bool person;
    };
    auto event = [](uint32_t type) {
        // SDL_Event is a union; zeroing it leaves the fields a row does not set at 0 instead of
        // undefined.
        SDL_Event e{};
        e.type = type;
        return e;
    };
    // Axis values run from -32768 to 32767, so -30000 is about 92% of full travel and 2000 about
    // 6%. The firm push is negative so that a check which forgets the sign fails.
    auto stick = [&](int value) {
        SDL_Event e = event(SDL_CONTROLLERAXISMOTION);
        e.caxis.value = static_cast<Sint16>(value);
        return e;
    };
    const Case cases[] = {{"key", event(SDL_KEYDOWN), true},
                          {"click", event(SDL_MOUSEBUTTONDOWN), true},
                          {"wheel", event(SDL_MOUSEWHEEL), true},
                          {"finger", event(SDL_FINGERDOWN), true},
                          {"gamepad button", event(SDL_CONTROLLERBUTTONDOWN), true},
                          {"stick pushed", stick(-30000), true},
                          {"stick resting", stick(2000), false},
                          {"window resized", event(SDL_WINDOWEVENT), false},
                          {"key let go", event(SDL_KEYUP), false}};
    for (const Case& c : cases) {
        // A new watch for each row, so a touch seen in one cannot carry over to the next.
        PersonWatch watch;
        watch.HandleSdlEvent(c.event);
        EXPECT_EQ(watch.Touched(), c.person) << c.what;
    }
}

TEST(AutoplayReport, ALineSaysLevelTitleResultAndTimes) {
    const std::string won = ProgressReport::Line({3, "First lesson", true, "", 42.06, 0.48});
    // The exact text pins the column widths, which the autoplay run test relies on: it looks for
    // "won" 36 characters in, after 10 for the level and 26 for the title. Game time is rounded to
    // one decimal (42.06 to 42.1), wall time to two.
    EXPECT_EQ(won, "level  3  First lesson              won    game    42.1 s  wall   0.48 s");
    const std::string stuck =
        ProgressReport::Line({12, "Walled in", false, "at checkpoint L12/A, last tapped X", 60, 1});
    EXPECT_NE(stuck.find("STUCK"), std::string::npos);
    EXPECT_NE(stuck.find("at checkpoint L12/A, last tapped X"), std::string::npos);
    // The search covers the whole line, so the title and note used here must not contain "won"
    // themselves.
    EXPECT_EQ(stuck.find("won"), std::string::npos);
}

}  // namespace
}  // namespace mf
