#pragma once
// Opening and checking settings.db for the settings store: what a file on disk holds, whether it
// is ours, and moving a damaged or foreign one aside. Used by SettingsStore only.
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace mf::settings_file {

struct StmtDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

struct ConnDeleter {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Conn = std::unique_ptr<sqlite3, ConnDeleter>;

// Waits for another program's lock while the file is opened, before the first frame. Writes
// during play never wait: a locked write stays queued and is tried again later.
constexpr int kOpenBusyTimeoutMs = 2000;

// What an attempt to open the file found. Only BadContent justifies moving the file aside: on
// I/O or locking errors the file may be fine (another instance, a flaky disk), so it is kept.
// ReadOnly: the values could be read but the file cannot be written.
enum class OpenStatus { Ok, ReadOnly, BadContent, CannotOpen };

struct Opened {
    OpenStatus status = OpenStatus::CannotOpen;
    std::string reason;
    Conn conn;  // set with Ok only
    std::unordered_map<std::string, int> values;
};

Stmt Prepare(sqlite3* db, const char* sql, int* rc);
// Runs statements that return no rows we need. Returns the first failing code, or SQLITE_OK.
int Exec(sqlite3* db, const char* sql);

// Opens (or creates) the file for reading and writing. When it can be read but not written,
// returns ReadOnly with what it holds.
Opened OpenFile(const std::filesystem::path& file);

// Moves file and its companions to file.corrupt-<UTC time>[-n]. Returns the new name, or an
// empty optional with the reason when the file could not be moved.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string* reason);

}  // namespace mf::settings_file
