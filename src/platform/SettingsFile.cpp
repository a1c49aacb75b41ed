#include "platform/SettingsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/Log.h"
#include "platform/SettingsStore.h"

namespace mf::settings_file {
namespace fs = std::filesystem;

namespace {

// How a file is opened: for use, or only to read what it holds when it cannot be written. Immutable
// reads the main file alone, for when even SQLite's shared-memory companion cannot be made.
enum class Access { ReadWrite, ReadOnly, Immutable };

// The companions SQLite keeps beside the main file; they belong to whichever file they sit next to.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

bool IsContentError(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

Opened Fail(OpenStatus status, std::string reason) {
    Opened o;
    o.status = status;
    o.reason = std::move(reason);
    return o;
}

Opened Passed() {
    Opened o;
    o.status = OpenStatus::Ok;
    return o;
}

Opened FailFromSqlite(sqlite3* db, int rc) {
    return Fail(IsContentError(rc) ? OpenStatus::BadContent : OpenStatus::CannotOpen, sqlite3_errmsg(db));
}

std::string Hex(std::int64_t v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "0x%08llX",
                  static_cast<unsigned long long>(static_cast<std::uint32_t>(v)));
    return buf;
}

// Checks the layout of our one table: key TEXT PRIMARY KEY, value INTEGER. *rc is left at
// SQLITE_OK unless SQLite itself failed.
bool HasExpectedLayout(sqlite3* db, int* rc) {
    Stmt s = Prepare(db, "SELECT name, type, pk FROM pragma_table_info('settings') ORDER BY cid", rc);
    if (*rc != SQLITE_OK) return false;
    struct Column {
        const char* name;
        const char* type;
        int pk;
    };
    static constexpr Column kExpected[] = {{"key", "TEXT", 1}, {"value", "INTEGER", 0}};
    std::size_t seen = 0;
    while ((*rc = sqlite3_step(s.get())) == SQLITE_ROW) {
        if (seen >= std::size(kExpected)) break;
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 1));
        const Column& want = kExpected[seen++];
        if (!name || !type || sqlite3_stricmp(name, want.name) != 0 ||
            sqlite3_stricmp(type, want.type) != 0 || sqlite3_column_int(s.get(), 2) != want.pk) {
            *rc = SQLITE_OK;
            return false;
        }
    }
    if (*rc != SQLITE_DONE && *rc != SQLITE_ROW) return false;
    const bool extraColumns = *rc == SQLITE_ROW;
    *rc = SQLITE_OK;
    return !extraColumns && seen == std::size(kExpected);
}

// What stands at a path, found without opening it: a named pipe or a device would block a read.
struct PathKind {
    enum { Missing, Regular, Folder, Special, Unknown } kind;
    std::string what;  // Special: what it is instead of a file; Unknown: why stat failed
};

PathKind KindOf(const fs::path& p) {
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0)
        return errno == ENOENT ? PathKind{PathKind::Missing, ""}
                               : PathKind{PathKind::Unknown, std::strerror(errno)};
    if (S_ISREG(st.st_mode)) return {PathKind::Regular, ""};
    if (S_ISDIR(st.st_mode)) return {PathKind::Folder, "a folder"};
    if (S_ISFIFO(st.st_mode)) return {PathKind::Special, "a named pipe"};
    if (S_ISSOCK(st.st_mode)) return {PathKind::Special, "a socket"};
    return {PathKind::Special, "a device"};
}

// Looks at the header ourselves first: SQLite, given a file that is not a database, still deletes
// the -wal and -shm beside it on close, and those belong with the damaged file. A named pipe or a
// device (here or as a companion) is foreign: nothing reads it, it is moved aside like bad content.
Opened CheckHeader(const fs::path& file) {
    const PathKind kind = KindOf(file);
    if (kind.kind == PathKind::Folder) return Fail(OpenStatus::CannotOpen, "it is a folder");
    if (kind.kind == PathKind::Unknown) return Fail(OpenStatus::CannotOpen, kind.what);
    if (kind.kind == PathKind::Special)
        return Fail(OpenStatus::BadContent, "it is " + kind.what + ", not a file");
    for (const char* c : kCompanions) {
        const PathKind companion = KindOf(file.string() + c);
        if (companion.kind == PathKind::Special)
            return Fail(OpenStatus::BadContent, "its companion " + file.filename().string() + c + " is " +
                                                    companion.what + ", not a file");
    }
    const bool missing = kind.kind == PathKind::Missing;
    if (missing) return Passed();  // SQLite will create it

    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Fail(OpenStatus::CannotOpen, std::strerror(errno));
    static constexpr char kMagic[] = "SQLite format 3";  // 16 bytes with its terminating NUL
    char head[sizeof kMagic] = {};
    struct stat st {};
    ssize_t n = 0;
    int readErrno = 0;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        readErrno = EINVAL;  // swapped for something else since the check above
    } else {
        n = ::read(fd, head, sizeof head);
        if (n < 0) readErrno = errno;
    }
    ::close(fd);
    if (readErrno != 0) return Fail(OpenStatus::CannotOpen, std::strerror(readErrno));
    // An empty file is what an interrupted first start leaves; SQLite starts it afresh.
    if (n == 0 || (n == static_cast<ssize_t>(sizeof head) && std::memcmp(head, kMagic, sizeof head) == 0))
        return Passed();
    return Fail(OpenStatus::BadContent, "it is not an SQLite database");
}

// A file: URI for SQLite, so that read-only opens can pass their options.
std::string FileUri(const fs::path& file, const char* options) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : file.string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xf];
        }
    }
    return uri + "?" + options;
}

Conn OpenConnection(const fs::path& file, Access access, int* rc) {
    sqlite3* raw = nullptr;
    switch (access) {
        case Access::ReadWrite:
            *rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
            break;
        case Access::ReadOnly:
            *rc = sqlite3_open_v2(FileUri(file, "mode=ro").c_str(), &raw,
                                  SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
            break;
        case Access::Immutable:
            *rc = sqlite3_open_v2(FileUri(file, "immutable=1").c_str(), &raw,
                                  SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
            break;
    }
    return Conn(raw);
}

// Makes the connection ready for writing: write-ahead logging, and our table in a fresh file.
Opened PrepareForWriting(sqlite3* db, const fs::path& file, bool fresh) {
    int rc = SQLITE_OK;
    // WAL keeps each commit to one append; NORMAL only risks the last commits on power loss,
    // never on a crash of the game itself.
    {
        Stmt s = Prepare(db, "PRAGMA journal_mode=WAL", &rc);
        if (rc != SQLITE_OK) return FailFromSqlite(db, rc);
        rc = sqlite3_step(s.get());
        if (rc != SQLITE_ROW) return FailFromSqlite(db, rc);
        const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0));
        if (!mode || sqlite3_stricmp(mode, "wal") != 0) {
            LogWarning(std::string("settings: ") + file.string() +
                       " could not switch to write-ahead logging; using journal mode " + (mode ? mode : "?"));
        }
    }
    if ((rc = Exec(db, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return FailFromSqlite(db, rc);
    if (fresh) {
        // PRAGMA takes no bound parameters; the only value written in is our own constant.
        const std::string init =
            "BEGIN IMMEDIATE;"
            "PRAGMA application_id=" +
            std::to_string(SettingsStore::kApplicationId) +
            ";"
            "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
            "COMMIT;";
        if ((rc = Exec(db, init.c_str())) != SQLITE_OK) {
            Opened failed = FailFromSqlite(db, rc);
            Exec(db, "ROLLBACK");
            return failed;
        }
    }
    return Passed();
}

Opened ReadValues(sqlite3* db) {
    int rc = SQLITE_OK;
    Opened ok = Passed();
    Stmt s = Prepare(db, "SELECT key, value FROM settings", &rc);
    if (rc != SQLITE_OK) return FailFromSqlite(db, rc);
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
        if (sqlite3_column_type(s.get(), 0) != SQLITE_TEXT) {
            return Fail(OpenStatus::BadContent, "it holds a setting whose name is not text");
        }
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0)),
                        static_cast<std::size_t>(sqlite3_column_bytes(s.get(), 0)));
        if (sqlite3_column_type(s.get(), 1) != SQLITE_INTEGER) {
            return Fail(OpenStatus::BadContent, "the value of '" + key + "' is not a whole number");
        }
        const std::int64_t v = sqlite3_column_int64(s.get(), 1);
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
            return Fail(OpenStatus::BadContent, "the value of '" + key + "' (" + std::to_string(v) +
                                                    ") does not fit a 32-bit integer");
        }
        ok.values.emplace(std::move(key), static_cast<int>(v));
    }
    if (rc != SQLITE_DONE) return FailFromSqlite(db, rc);
    return ok;
}

Opened OpenWith(const fs::path& file, Access access) {
    int rc = SQLITE_OK;
    Conn conn = OpenConnection(file, access, &rc);
    if (rc != SQLITE_OK) {
        return Fail(OpenStatus::CannotOpen, conn ? sqlite3_errmsg(conn.get()) : sqlite3_errstr(rc));
    }
    sqlite3* db = conn.get();
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kOpenBusyTimeoutMs);
    // SQLite opens a file it may not write read-only, without failing.
    const bool readOnly = access != Access::ReadWrite || sqlite3_db_readonly(db, "main") == 1;

    // Reading the header is the first real access, so a file that is not SQLite fails here.
    std::int64_t appId = 0;
    std::int64_t objects = 0;
    {
        Stmt s = Prepare(
            db, "SELECT (SELECT application_id FROM pragma_application_id), count(*) FROM sqlite_master",
            &rc);
        if (rc != SQLITE_OK) return FailFromSqlite(db, rc);
        rc = sqlite3_step(s.get());
        if (rc != SQLITE_ROW) return FailFromSqlite(db, rc);
        appId = sqlite3_column_int64(s.get(), 0);
        objects = sqlite3_column_int64(s.get(), 1);
    }

    const bool fresh = appId == 0 && objects == 0;
    if (!fresh && appId != SettingsStore::kApplicationId) {
        if (appId != 0) {
            return Fail(
                OpenStatus::BadContent,
                "it is an SQLite database of another application (application id " + Hex(appId) + ")");
        }
        return Fail(OpenStatus::BadContent, "it is an SQLite database of another application");
    }

    if (!fresh) {
        if (!HasExpectedLayout(db, &rc)) {
            if (rc != SQLITE_OK) return FailFromSqlite(db, rc);
            return Fail(OpenStatus::BadContent, "its settings table has an unexpected layout");
        }
        Stmt check = Prepare(db, "PRAGMA quick_check(1)", &rc);
        if (rc != SQLITE_OK) return FailFromSqlite(db, rc);
        rc = sqlite3_step(check.get());
        if (rc != SQLITE_ROW) return FailFromSqlite(db, rc);
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        if (!verdict || std::string_view(verdict) != "ok") {
            return Fail(OpenStatus::BadContent, std::string("it failed the integrity check (") +
                                                    (verdict ? verdict : "no answer") + ")");
        }
    }

    if (readOnly) {
        Opened read = fresh ? Passed() : ReadValues(db);
        if (read.status == OpenStatus::Ok) {
            read.status = OpenStatus::ReadOnly;
            read.reason = "the file is read-only";
        }
        return read;
    }
    if (Opened ready = PrepareForWriting(db, file, fresh); ready.status != OpenStatus::Ok) return ready;
    Opened ok = ReadValues(db);
    if (ok.status == OpenStatus::Ok) ok.conn = std::move(conn);
    return ok;
}

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%S", &tm);
    return buf;
}

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

}  // namespace

Stmt Prepare(sqlite3* db, const char* sql, int* rc) {
    sqlite3_stmt* raw = nullptr;
    *rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    return Stmt(raw);
}

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

Opened OpenFile(const fs::path& file) {
    if (Opened head = CheckHeader(file); head.status != OpenStatus::Ok) return head;
    Opened opened = OpenWith(file, Access::ReadWrite);
    if (opened.status != OpenStatus::CannotOpen) return opened;
    // A full disk or a folder we may not write can stop even the first read of a file opened for
    // writing; what the file holds is still worth reading.
    for (const Access access : {Access::ReadOnly, Access::Immutable}) {
        Opened read = OpenWith(file, access);
        if (read.status == OpenStatus::ReadOnly) {
            read.reason = opened.reason;
            return read;
        }
        if (read.status == OpenStatus::BadContent) return read;
    }
    return opened;
}

std::optional<fs::path> MoveAside(const fs::path& file, std::string* reason) {
    const std::string base = file.string() + ".corrupt-" + UtcStamp();
    fs::path aside;
    for (int n = 1;; ++n) {
        aside = n == 1 ? base : base + "-" + std::to_string(n);
        bool taken = Exists(aside);
        for (const char* c : kCompanions) taken = taken || Exists(aside.string() + c);
        if (!taken) break;
    }
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) {
        *reason = ec.message();
        return std::nullopt;
    }
    for (const char* c : kCompanions) {
        const fs::path from = file.string() + c;
        if (!Exists(from)) continue;
        fs::rename(from, aside.string() + c, ec);
        // A stale -wal left beside the fresh file would be replayed into it, so it must go.
        if (ec) fs::remove(from, ec);
        if (ec) {
            *reason = "could not move " + from.string() + " (" + ec.message() + ")";
            return std::nullopt;
        }
    }
    return aside;
}

}  // namespace mf::settings_file
