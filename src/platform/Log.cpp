/*
 * Hands each message to the installed sink or, when there is none, writes it to stderr. One mutex
 * is held through the sink swap and the whole of Log, so a sink must not itself call Log or
 * SetLogSink.
 */
#include "platform/Log.h"

#include <cstdio>
#include <mutex>

namespace mf {
namespace {
LogLevel gLevel = LogLevel::Info;
LogSink gSink;
std::mutex gMutex;

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}
}  // namespace

void SetLogLevel(LogLevel level) { gLevel = level; }
LogLevel GetLogLevel() { return gLevel; }

LogSink SetLogSink(LogSink sink) {
    std::lock_guard lock(gMutex);
    LogSink previous = std::move(gSink);
    gSink = std::move(sink);
    return previous;
}

void Log(LogLevel level, std::string_view message) {
    std::lock_guard lock(gMutex);
    // A sink receives every level; gLevel filters only the stderr lines.
    if (gSink) {
        gSink(level, message);
        return;
    }
    if (level < gLevel) return;
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

}  // namespace mf
