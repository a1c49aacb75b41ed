#pragma once
// Scripted input for a run (--input FILE): a JSON list of timed input events that the input
// system replays as if a player had produced them.
//
//   { "events": [
//       { "t": 0.5, "axis": "Horizontal", "value": 1.0 },     // holds until the next event for the axis
//       { "t": 0.5, "button": "Sprint", "down": true },
//       { "t": 2.0, "key": "Escape", "down": true },
//       { "t": 3.0, "tap": "PauseButton" },                   // press and release over an interface object
//       { "frame": 240, "hold": "CheatButton", "for": 2.5 },  // press it for 2.5 s
//       { "t": 5.0, "pointer": [0.5, 0.5], "down": true },    // normalised screen position
//       { "t": 5.2, "drag": [0.1, 0.0] }                      // move the pointer by a normalised delta
//   ] }
//
// "t" is seconds of unscaled game time since the start of the run; "frame" may stand instead.
// Comments are allowed in the file.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mf {

struct InputEvent {
    enum class Kind { Axis, Button, Key, Tap, Hold, Pointer, Drag };
    Kind kind;
    double time = -1;    // seconds, or -1 when the event is due at a frame
    int frame = -1;      // frame number, or -1 when the event is due at a time
    std::string name;    // axis, button, key or interface object
    float value = 0;     // Axis
    bool down = false;   // Button, Key, Pointer (a pointer event without "down" is released)
    float duration = 0;  // Hold, in seconds
    float x = 0, y = 0;  // Pointer position or Drag delta
};

class InputTimeline {
public:
    // On failure returns nullopt and, if error is given, one line naming the file, the JSON
    // pointer of the offending value and the reason.
    static std::optional<InputTimeline> Load(const std::filesystem::path& path, std::string* error);
    static std::optional<InputTimeline> Parse(std::string_view json, const std::string& sourceName,
                                              std::string* error);

    // Timed events by time, then frame events by frame; events due together keep file order.
    const std::vector<InputEvent>& Events() const { return events_; }

    // The events due at or before (time, frame) that were not taken before, in Events() order.
    std::vector<InputEvent> TakeDue(double time, int frame);
    bool Finished() const;

private:
    std::vector<InputEvent> events_;
    std::size_t timedCount_ = 0;  // events_[0, timedCount_) are due by time, the rest by frame
    std::size_t nextTimed_ = 0;
    std::size_t nextFramed_ = 0;
};

}  // namespace mf
