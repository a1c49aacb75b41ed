#pragma once
// Leveled log lines on stderr. Tests can capture them through SetLogSink.
#include <functional>
#include <string>
#include <string_view>

namespace mf {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

using LogSink = std::function<void(LogLevel, std::string_view)>;

void SetLogLevel(LogLevel level);
LogLevel GetLogLevel();
// Replaces the stderr writer (an empty sink restores it). Returns the previous sink.
LogSink SetLogSink(LogSink sink);

void Log(LogLevel level, std::string_view message);
inline void LogDebug(std::string_view m) { Log(LogLevel::Debug, m); }
inline void LogInfo(std::string_view m) { Log(LogLevel::Info, m); }
inline void LogWarning(std::string_view m) { Log(LogLevel::Warning, m); }
inline void LogError(std::string_view m) { Log(LogLevel::Error, m); }

}  // namespace mf
