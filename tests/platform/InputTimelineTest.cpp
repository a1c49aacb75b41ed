/*
 * Checks how a JSON list of scripted input becomes a sorted queue of events, and how that queue is
 * handed out as time and frame numbers advance. Parse turns text into a timeline or one error
 * message, Load does the same for a file, and TakeDue removes what has fallen due until Finished
 * is true. Events are timed either in seconds or by frame number, and the order between the two
 * kinds is part of what is tested. A table of faulty inputs fixes the wording of the errors.
 */
#include "platform/InputTimeline.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace mf {
namespace {
namespace fs = std::filesystem;
using Kind = InputEvent::Kind;

// Reports a parse failure and then returns an empty timeline, so the caller goes on to fail its
// own checks instead of reading an empty optional.
InputTimeline MustParse(const std::string& json) {
    std::string error;
    auto timeline = InputTimeline::Parse(json, "input.json", &error);
    EXPECT_TRUE(timeline.has_value()) << error;
    return timeline ? *timeline : InputTimeline();
}

// The names of events, to compare orders at a glance.
std::vector<std::string> Names(const std::vector<InputEvent>& events) {
    std::vector<std::string> names;
    for (const InputEvent& e : events) names.push_back(e.name);
    return names;
}

TEST(InputTimelineTest, ReadsEveryKindOfEvent) {
    const InputTimeline timeline = MustParse(R"({ "events": [
        { "t": 0.5, "axis": "Horizontal", "value": -1.0 },
        { "t": 0.75, "button": "Sprint", "down": true },
        { "t": 2, "key": "Escape", "down": false },
        { "t": 3.0, "tap": "PauseButton" },
        { "t": 4.0, "hold": "CheatButton", "for": 2.5 },
        { "t": 5.0, "pointer": [0.25, 1], "down": true },
        { "t": 5.1, "pointer": [0, 0.5] },
        { "t": 5.2, "drag": [0.1, -0.3] }, // comments are allowed
        { "frame": 7, "tap": "Start" }
    ] })");
    const std::vector<InputEvent>& e = timeline.Events();
    // ASSERT, not EXPECT: the checks below index up to e[8], which must not happen on a shorter
    // list.
    ASSERT_EQ(e.size(), 9u);

    EXPECT_EQ(e[0].kind, Kind::Axis);
    EXPECT_EQ(e[0].name, "Horizontal");
    EXPECT_EQ(e[0].value, -1.0f);
    EXPECT_EQ(e[0].time, 0.5);
    // -1 marks the timing that was not given: an event with "t" has frame -1, and one with "frame"
    // has time -1, as e[8] shows.
    EXPECT_EQ(e[0].frame, -1);

    EXPECT_EQ(e[1].kind, Kind::Button);
    EXPECT_EQ(e[1].name, "Sprint");
    EXPECT_TRUE(e[1].down);

    EXPECT_EQ(e[2].kind, Kind::Key);
    EXPECT_EQ(e[2].name, "Escape");
    EXPECT_FALSE(e[2].down);
    EXPECT_EQ(e[2].time, 2.0);

    EXPECT_EQ(e[3].kind, Kind::Tap);
    EXPECT_EQ(e[3].name, "PauseButton");

    EXPECT_EQ(e[4].kind, Kind::Hold);
    EXPECT_EQ(e[4].name, "CheatButton");
    EXPECT_EQ(e[4].duration, 2.5f);

    EXPECT_EQ(e[5].kind, Kind::Pointer);
    EXPECT_EQ(e[5].x, 0.25f);
    // The file gives a whole number here, as it does for the times 2 and 7; both integer and
    // decimal forms are accepted.
    EXPECT_EQ(e[5].y, 1.0f);
    EXPECT_TRUE(e[5].down);
    EXPECT_EQ(e[6].kind, Kind::Pointer);
    EXPECT_FALSE(e[6].down);  // a pointer event without "down" is a released pointer

    EXPECT_EQ(e[7].kind, Kind::Drag);
    EXPECT_EQ(e[7].x, 0.1f);
    EXPECT_EQ(e[7].y, -0.3f);

    EXPECT_EQ(e[8].kind, Kind::Tap);
    EXPECT_EQ(e[8].frame, 7);
    EXPECT_EQ(e[8].time, -1);
}

TEST(InputTimelineTest, SortsByTimeKeepingFileOrderForTies) {
    const InputTimeline timeline = MustParse(R"({ "events": [
        { "t": 2.0, "tap": "c" },
        { "frame": 10, "tap": "f10" },
        { "t": 0.5, "tap": "a1" },
        { "frame": 3, "tap": "f3" },
        { "t": 0.5, "tap": "a2" },
        { "t": 1.0, "tap": "b" },
        { "frame": 3, "tap": "f3b" },
        { "t": 0.5, "tap": "a3" }
    ] })");
    // Events with a time come first, sorted by it, and those with a frame follow, sorted by frame.
    // Equal keys keep their file order: a1, a2, a3 share 0.5, and f3 stands before f3b.
    EXPECT_EQ(Names(timeline.Events()),
              (std::vector<std::string>{"a1", "a2", "a3", "b", "c", "f3", "f3b", "f10"}));
}

TEST(InputTimelineTest, ManyTiesKeepFileOrder) {
    // Enough events that a sort which is not stable would show it.
    std::string json = R"({ "events": [)";
    std::vector<std::string> expected[3];
    for (int i = 0; i < 60; ++i) {
        // Spreads the events over the times 0, 1 and 2 in turn, so that equal times are never
        // neighbours in the file: i = 0, 1, 2, 3 gives 0, 1, 2, 0. Each time ends up with 20
        // events.
        const int slot = (i * 7) % 3;
        const std::string name = "e" + std::to_string(i);
        expected[slot].push_back(name);
        json += std::string(i ? "," : "") + R"({ "t": )" + std::to_string(slot) + R"(, "tap": ")" + name +
                R"(" })";
    }
    json += "] }";
    std::vector<std::string> all;
    // Joining the three lists gives the expected result: by time first, and in file order within
    // each time.
    for (const auto& slot : expected) all.insert(all.end(), slot.begin(), slot.end());
    EXPECT_EQ(Names(MustParse(json).Events()), all);
}

TEST(InputTimelineTest, TakeDueHandsOutEachEventOnceAsItFallsDue) {
    InputTimeline timeline = MustParse(R"({ "events": [
        { "t": 0.0, "tap": "start" },
        { "t": 0.05, "button": "jump", "down": true },
        { "t": 0.05, "button": "jump", "down": false },
        { "frame": 2, "tap": "frame2" },
        { "t": 1.0, "tap": "late" }
    ] })");
    struct Step {
        double time;
        int frame;
        std::vector<std::string> due;
    };
    // An event is due once the clock has reached its time or the frame count its frame. At 2/60 s,
    // about 0.033, only the frame 2 event is due, as 0.05 has not been reached; in frame 3 both
    // jumps come together.
    const Step steps[] = {
        {0.0, 0, {"start"}},
        {0.0, 0, {}},  // asking again returns nothing new
        {1.0 / 60, 1, {}},
        {2.0 / 60, 2, {"frame2"}},
        {0.05, 3, {"jump", "jump"}},
        {0.9, 54, {}},
        {0.5, 30, {}},  // going back does not return anything twice
        {2.0, 120, {"late"}},
        {3.0, 180, {}},
    };
    for (const Step& s : steps) {
        // Asked before each take, while "late" is still waiting, so the timeline may not call
        // itself finished yet.
        EXPECT_FALSE(timeline.Finished()) << "at " << s.time;
        const std::vector<InputEvent> due = timeline.TakeDue(s.time, s.frame);
        EXPECT_EQ(Names(due), s.due) << "at " << s.time << " / frame " << s.frame;
        if (s.due == std::vector<std::string>{"jump", "jump"} && due.size() == 2) {
            EXPECT_TRUE(due[0].down);  // press before release, as in the file
            EXPECT_FALSE(due[1].down);
        }
        // "late" was the last event, so from here on the check at the top of the loop would no
        // longer hold.
        if (s.time == 2.0) break;
    }
    EXPECT_TRUE(timeline.Finished());
    EXPECT_TRUE(timeline.TakeDue(10.0, 600).empty());
}

TEST(InputTimelineTest, ALongFrameTakesEverythingDueInOrder) {
    InputTimeline timeline = MustParse(R"({ "events": [
        { "frame": 1, "tap": "f1" }, { "t": 0.3, "tap": "b" }, { "t": 0.1, "tap": "a" }, { "t": 9, "tap": "z" }
    ] })");
    // At 0.5 s and frame 5, three events are overdue. They come out in sorted order, timed ones
    // before framed ones, and not in file order; "z" at 9 s stays behind.
    EXPECT_EQ(Names(timeline.TakeDue(0.5, 5)), (std::vector<std::string>{"a", "b", "f1"}));
    EXPECT_FALSE(timeline.Finished());
}

TEST(InputTimelineTest, AnEmptyTimelineIsFinishedAtOnce) {
    InputTimeline timeline = MustParse(R"({ "events": [] })");
    EXPECT_TRUE(timeline.Finished());
    // Asking an empty timeline is allowed and gives an empty list.
    EXPECT_TRUE(timeline.TakeDue(0, 0).empty());
}

// One faulty input and the error it must give. The message is compared in full unless prefixOnly
// is set.
struct BadFile {
    const char* json;
    const char* message;
    bool prefixOnly = false;  // for messages that carry the JSON library's own wording
};

// Errors name the place as a JSON Pointer: /events/0/t is the "t" of the first event. In such a
// path "~" is written ~0 and "/" is written ~1, so the key a/b~c appears as a~1b~0c. The too-large
// cases go past the target types: 1e39 exceeds the largest float, about 3.4e38, and 3000000000 the
// largest 32-bit int, 2147483647. A key set to null counts as present with the wrong type, not as
// missing.
const BadFile kBadFiles[] = {
    {"{x", "input.json: malformed JSON at line 1, column 2: ", true},
    {"", "input.json: malformed JSON at line 1, column 1: ", true},
    {"{\n  \"events\": [\n    { \"t\": 1, \"tap\": \"A\" },\n  ]\n}",
     "input.json: malformed JSON at line 4, column 3: ", true},
    {R"([])", R"(input.json: expected an object with "events", found an array of 0 elements)"},
    {R"({})", R"(input.json: missing "events" (a list of input events))"},
    {R"({"events": {}})", "input.json: /events: expected a list of events, found an object"},
    {R"({"events": [], "speed": 2})", R"(input.json: /speed: unknown key (the file holds only "events"))"},
    {R"({"events": [3]})", "input.json: /events/0: expected an event object, found 3"},
    {R"({"events": [{"t": 0, "tap": "A"}, {"t": 1}]})",
     R"(input.json: /events/1: an event needs exactly one of "axis", "button", "key", "tap", "hold", "pointer", "drag")"},
    {R"({"events": [{"t": 1, "tap": "A", "hold": "B", "for": 1}]})",
     R"(input.json: /events/0: an event needs exactly one of "axis", "button", "key", "tap", "hold", "pointer", "drag"; found "tap" and "hold")"},
    {R"({"events": [{"tap": "A"}]})",
     R"(input.json: /events/0: missing "t" (seconds since the start) or "frame")"},
    {R"({"events": [{"t": 1, "frame": 2, "tap": "A"}]})",
     R"(input.json: /events/0: give either "t" or "frame", not both)"},
    {R"({"events": [{"t": -0.5, "tap": "A"}]})",
     "input.json: /events/0/t: a time cannot be negative, found -0.5"},
    {R"({"events": [{"t": "1", "tap": "A"}]})", "input.json: /events/0/t: expected a number, found a string"},
    {R"({"events": [{"t": null, "tap": "A"}]})", "input.json: /events/0/t: expected a number, found null"},
    {R"({"events": [{"frame": 2.5, "tap": "A"}]})",
     "input.json: /events/0/frame: expected a whole frame number, found 2.5"},
    {R"({"events": [{"frame": -1, "tap": "A"}]})",
     "input.json: /events/0/frame: a frame number cannot be negative, found -1"},
    {R"({"events": [{"frame": 3000000000, "tap": "A"}]})",
     "input.json: /events/0/frame: the frame number 3000000000 is too large"},
    {R"({"events": [{"t": 0, "axis": "Horizontal"}]})",
     R"(input.json: /events/0: missing "value" for the "axis" event)"},
    {R"({"events": [{"t": 0, "axis": "Horizontal", "value": "1"}]})",
     "input.json: /events/0/value: expected a number, found a string"},
    {R"({"events": [{"t": 0, "axis": "Horizontal", "value": 1e39}]})",
     "input.json: /events/0/value: the number 1e+39 is too large"},
    {R"({"events": [{"t": 0, "axis": "", "value": 1}]})",
     "input.json: /events/0/axis: expected a name, found an empty string"},
    {R"({"events": [{"t": 0, "button": 5, "down": true}]})",
     "input.json: /events/0/button: expected a name, found 5"},
    {R"({"events": [{"t": 0, "button": "Sprint"}]})",
     R"(input.json: /events/0: missing "down" for the "button" event)"},
    {R"({"events": [{"t": 0, "key": "Escape", "down": 1}]})",
     "input.json: /events/0/down: expected true or false, found 1"},
    {R"({"events": [{"t": 0, "tap": "A", "down": true}]})",
     R"(input.json: /events/0/down: unknown key in this "tap" event)"},
    {R"({"events": [{"t": 0, "tap": "A", "a/b~c": 1}]})",
     R"(input.json: /events/0/a~1b~0c: unknown key in this "tap" event)"},
    {R"({"events": [{"t": 0, "hold": "A"}]})",
     R"(input.json: /events/0: missing "for" for the "hold" event)"},
    {R"({"events": [{"t": 0, "hold": "A", "for": 0}]})",
     "input.json: /events/0/for: a hold must last longer than 0 seconds, found 0"},
    {R"({"events": [{"t": 0, "pointer": [0.5]}]})",
     "input.json: /events/0/pointer: expected [x, y], found an array of 1 element"},
    {R"({"events": [{"t": 0, "pointer": {"x": 1}}]})",
     "input.json: /events/0/pointer: expected [x, y], found an object"},
    {R"({"events": [{"t": 0, "pointer": [0.5, 1.5], "down": true}]})",
     "input.json: /events/0/pointer/1: a screen position runs from 0 to 1, found 1.5"},
    {R"({"events": [{"t": 0, "pointer": [0.5, 0.5], "down": "yes"}]})",
     "input.json: /events/0/down: expected true or false, found a string"},
    {R"({"events": [{"t": 0, "drag": ["0.1", 0]}]})",
     "input.json: /events/0/drag/0: expected a number, found a string"},
    {R"({"events": [{"t": 0, "tap": "A"}, {"t": 1, "tap": "B"}, {"t": 2, "tap": "C"}, {"t": 3, "axis": "H", "value": true}]})",
     "input.json: /events/3/value: expected a number, found true"},
};

// GoogleTest finds this by argument lookup and prints the JSON for a failing case; without it the
// struct would appear as raw bytes.
void PrintTo(const BadFile& bad, std::ostream* os) { *os << bad.json; }

class InputTimelineBadFileTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(InputTimelineBadFileTest, IsRejectedWithOneClearMessage) {
    const BadFile& bad = GetParam();
    std::string error;
    EXPECT_FALSE(InputTimeline::Parse(bad.json, "input.json", &error).has_value());
    if (bad.prefixOnly) {
        // Only our own part of the message is compared, up to the colon and space. The next check
        // makes sure that the library's reason really follows it.
        EXPECT_EQ(error.substr(0, std::string(bad.message).size()), bad.message) << error;
        EXPECT_GT(error.size(), std::string(bad.message).size()) << "the reason is missing";
    } else {
        EXPECT_EQ(error, bad.message);
    }
    // The message must stay on one line, even when the input itself has several.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    // The error pointer is optional: with nullptr the input must still be rejected, just without a
    // message.
    EXPECT_FALSE(InputTimeline::Parse(bad.json, "input.json", nullptr).has_value());
}

// Each row becomes a test of its own, so one wrong message does not hide the others.
INSTANTIATE_TEST_SUITE_P(Cases, InputTimelineBadFileTest, ::testing::ValuesIn(kBadFiles));

// Gives each test a fresh directory of its own, so tests running side by side do not meet each
// other's files.
class InputTimelineFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "marrowfen-input-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs a writable buffer, and the string holds
        // the real directory name only after the call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        // With an error code the removal does not throw, so a failed clean-up does not turn into a
        // test failure.
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
};

TEST_F(InputTimelineFileTest, LoadsAFileAndNamesItInErrors) {
    const fs::path good = dir_ / "good.json";
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before Load reads it.
    std::ofstream(good) << R"({ "events": [ { "t": 1, "tap": "A" }, { "t": 0, "tap": "B" } ] })";
    std::string error;
    const auto timeline = InputTimeline::Load(good, &error);
    ASSERT_TRUE(timeline.has_value()) << error;
    // B comes first because its time is 0: a loaded file is sorted just as parsed text is.
    EXPECT_EQ(Names(timeline->Events()), (std::vector<std::string>{"B", "A"}));

    const fs::path bad = dir_ / "bad.json";
    std::ofstream(bad) << R"({ "events": [ { "t": 1, "tap": "A", "for": 2 } ] })";
    EXPECT_FALSE(InputTimeline::Load(bad, &error).has_value());
    // Load puts the whole path in front, where the Parse tests show the name they passed in.
    EXPECT_EQ(error, bad.string() + R"(: /events/0/for: unknown key in this "tap" event)");
}

// Two different failures: the missing file cannot be opened at all, while a directory opens on
// Linux and fails only when it is read. The text in brackets is the system's own description of
// the error.
TEST_F(InputTimelineFileTest, AMissingOrUnreadableFileIsReported) {
    std::string error;
    EXPECT_FALSE(InputTimeline::Load(dir_ / "missing.json", &error).has_value());
    EXPECT_EQ(error, (dir_ / "missing.json").string() + ": cannot open the file (No such file or directory)");
    EXPECT_FALSE(InputTimeline::Load(dir_, &error).has_value());
    EXPECT_EQ(error, dir_.string() + ": cannot read the file (Is a directory)");
}

}  // namespace
}  // namespace mf
