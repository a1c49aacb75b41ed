/*
 * Logs events to a file and reads them back as one JSON object per line, then counts the errors
 * logged when the file can't be written. The target file and the log sink are shared state, so
 * each test puts them back.
 */
#include "platform/Analytics.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/Log.h"

namespace mf {
namespace {

TEST(Analytics, EventsAreAppendedAsJsonLines) {
    // The process id keeps test runs in parallel apart.
    auto file = std::filesystem::temp_directory_path() / ("marrowfen-analytics-" + std::to_string(getpid()));
    // Events are appended, so a leftover file would supply the first lines.
    std::filesystem::remove(file);
    Analytics::SetFile(file);
    Analytics::LogEvent("level_start", "level_index", 3);
    Analytics::LogEvent("level_start", "level_index", 4);
    Analytics::SetFile({});
    std::ifstream in(file);
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    auto a = nlohmann::json::parse(first), b = nlohmann::json::parse(second);
    EXPECT_EQ(a["event"], "level_start");
    EXPECT_EQ(a["params"]["level_index"], 3);
    EXPECT_EQ(b["params"]["level_index"], 4);
    std::filesystem::remove(file);
}

TEST(Analytics, AnUnwritableFileIsReportedOnce) {
    int errors = 0;
    LogSink previous = SetLogSink([&](LogLevel l, std::string_view) { errors += l == LogLevel::Error; });
    Analytics::SetFile("/nonexistent-folder/analytics.jsonl");
    Analytics::LogEvent("level_start", "level_index", 1);
    Analytics::LogEvent("level_start", "level_index", 2);
    Analytics::SetFile({});
    // The sink refers to a local counter and must not outlive it.
    SetLogSink(previous);
    EXPECT_EQ(errors, 1);
}

}  // namespace
}  // namespace mf
