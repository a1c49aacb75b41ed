#pragma once
// The analytics service: each event is appended as one JSON line to a local file beside the
// settings store. Nothing leaves the machine.
#include <filesystem>
#include <string_view>

namespace mf {

class Analytics {
public:
    // Where events go from now on; an empty path keeps them in the log only.
    static void SetFile(const std::filesystem::path& file);
    static const std::filesystem::path& File();
    // One custom event with one integer parameter, e.g. ("level_start", "level_index", 3).
    static void LogEvent(std::string_view name, std::string_view parameter, int value);
};

}  // namespace mf
