/*
 * Writes each event to the log and, if a file is set, appends it there as JSON.
 */
#include "platform/Analytics.h"

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/Log.h"

namespace mf {
namespace {
std::filesystem::path gFile;
bool gWriteFailed = false;
}  // namespace

void Analytics::SetFile(const std::filesystem::path& file) {
    gFile = file;
    // A new file gets its own chance to report a write failure.
    gWriteFailed = false;
}

const std::filesystem::path& Analytics::File() { return gFile; }

void Analytics::LogEvent(std::string_view name, std::string_view parameter, int value) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // The doubled braces make params an object: ("level_start", "level_index", 3) gives
    // "params":{"level_index":3}.
    nlohmann::json line = {{"event", name},
                           {"params", {{std::string(parameter), value}}},
                           {"time_ms", std::chrono::duration_cast<std::chrono::milliseconds>(now).count()}};
    LogDebug("analytics: " + line.dump());
    if (gFile.empty()) return;
    // Opened anew for each event in append mode, so earlier lines are kept.
    std::ofstream out(gFile, std::ios::app);
    out << line.dump() << '\n';
    if (!out && !gWriteFailed) {
        // Reported once: a full disk must not flood the log every level.
        gWriteFailed = true;
        LogError("analytics events cannot be written to " + gFile.string());
    }
}

}  // namespace mf
