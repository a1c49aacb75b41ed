#include "platform/SettingsStore.h"

#include <sqlite3.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/Log.h"

namespace mf {
namespace fs = std::filesystem;

namespace {

struct StmtDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

struct ConnDeleter {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Conn = std::unique_ptr<sqlite3, ConnDeleter>;

constexpr int kBusyTimeoutMs = 2000;

// What an attempt to open the file found. Only BadContent justifies moving the file aside:
// on I/O or locking errors the file may be fine (another instance, a flaky disk), so it is kept.
enum class OpenStatus { Ok, BadContent, CannotOpen };

struct Opened {
    OpenStatus status = OpenStatus::CannotOpen;
    std::string reason;
    Conn conn;
    std::unordered_map<std::string, int> values;
};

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

Stmt Prepare(sqlite3* db, const char* sql, int* rc) {
    sqlite3_stmt* raw = nullptr;
    *rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    return Stmt(raw);
}

// Runs statements that return no rows we need. Returns the first failing code, or SQLITE_OK.
int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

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

// Looks at the header ourselves first: SQLite, given a file that is not a database, still deletes
// the -wal and -shm beside it on close, and those belong with the damaged file.
Opened CheckHeader(const fs::path& file) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) {
        if (errno == ENOENT) return Passed();  // SQLite will create it
        return Fail(OpenStatus::CannotOpen, std::strerror(errno));
    }
    static constexpr char kMagic[] = "SQLite format 3";  // 16 bytes with its terminating NUL
    char head[sizeof kMagic] = {};
    const std::size_t n = std::fread(head, 1, sizeof head, f);
    const bool readError = std::ferror(f) != 0;
    const int readErrno = errno;
    std::fclose(f);
    if (readError) return Fail(OpenStatus::CannotOpen, std::strerror(readErrno));
    // An empty file is what an interrupted first start leaves; SQLite starts it afresh.
    if (n == 0 || (n == sizeof head && std::memcmp(head, kMagic, sizeof head) == 0)) return Passed();
    return Fail(OpenStatus::BadContent, "it is not an SQLite database");
}

Opened OpenFile(const fs::path& file) {
    if (Opened head = CheckHeader(file); head.status != OpenStatus::Ok) return head;

    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Conn conn(raw);
    if (rc != SQLITE_OK) {
        return Fail(OpenStatus::CannotOpen, conn ? sqlite3_errmsg(conn.get()) : sqlite3_errstr(rc));
    }
    sqlite3* db = conn.get();
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    if (sqlite3_db_readonly(db, "main") == 1) return Fail(OpenStatus::CannotOpen, "the file is read-only");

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

    ok.conn = std::move(conn);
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

// The companions SQLite keeps beside the main file; they belong to whichever file they sit next to.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

// Moves file and its companions to file.corrupt-<UTC time>[-n]. Returns the new name, or an
// empty optional with the reason when the file could not be moved.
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

}  // namespace

struct SettingsStore::Db {
    Conn conn;
    Stmt upsert;
    Stmt deleteAll;

    // Returns an empty string on success, else SQLite's reason.
    std::string Run(sqlite3_stmt* s) {
        const int rc = sqlite3_step(s);
        std::string reason = rc == SQLITE_DONE ? std::string() : std::string(sqlite3_errmsg(conn.get()));
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        return reason;
    }
};

SettingsStore::SettingsStore() = default;
SettingsStore::~SettingsStore() = default;

std::unique_ptr<SettingsStore> SettingsStore::OpenInMemory() {
    return std::unique_ptr<SettingsStore>(new SettingsStore());
}

std::unique_ptr<SettingsStore> SettingsStore::Open(const fs::path& dataDir) {
    std::unique_ptr<SettingsStore> store(new SettingsStore());
    const std::string memoryOnly = "; settings will not be saved this session";

    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) {
        LogError("settings: cannot create the data folder " + dataDir.string() + " (" + ec.message() + ")" +
                 memoryOnly);
        return store;
    }

    const fs::path file = dataDir / kFileName;
    Opened opened = OpenFile(file);
    if (opened.status == OpenStatus::CannotOpen) {
        LogError("settings: cannot open " + file.string() + " (" + opened.reason + ")" + memoryOnly);
        return store;
    }
    if (opened.status == OpenStatus::BadContent) {
        std::string message =
            "settings: " + file.string() + " is not a usable settings file: " + opened.reason;
        std::string moveReason;
        const std::optional<fs::path> aside = MoveAside(file, &moveReason);
        if (!aside) {
            LogError(message + "; could not move it aside (" + moveReason + ")" + memoryOnly);
            return store;
        }
        message += "; moved it to " + aside->string();
        opened = OpenFile(file);
        if (opened.status != OpenStatus::Ok) {
            LogError(message + " but could not start a new one (" + opened.reason + ")" + memoryOnly);
            return store;
        }
        LogError(message + " and started again from default settings");
    }

    store->values_.insert(opened.values.begin(), opened.values.end());
    int rc = SQLITE_OK;
    auto db = std::make_unique<Db>();
    db->upsert = Prepare(opened.conn.get(),
                         "INSERT INTO settings(key, value) VALUES(?1, ?2) "
                         "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                         &rc);
    if (rc == SQLITE_OK) db->deleteAll = Prepare(opened.conn.get(), "DELETE FROM settings", &rc);
    if (rc != SQLITE_OK) {
        LogError("settings: cannot use " + file.string() + " (" + sqlite3_errmsg(opened.conn.get()) + ")" +
                 memoryOnly);
        db.reset();  // statements go before their connection
        return store;
    }
    db->conn = std::move(opened.conn);
    store->db_ = std::move(db);
    store->file_ = file;
    return store;
}

fs::path SettingsStore::DefaultDataDir() {
    // The XDG rules say a relative XDG_DATA_HOME is to be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "marrowfen";
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".local" / "share" / "marrowfen";
    return fs::path(".") / "marrowfen-data";
}

int SettingsStore::GetInt(std::string_view key) const { return GetInt(key, 0); }

int SettingsStore::GetInt(std::string_view key, int fallback) const {
    const auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

bool SettingsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

bool SettingsStore::IsPersistent() const { return db_ != nullptr; }

void SettingsStore::SetInt(std::string_view key, int value) {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), value);
    } else {
        // Game code often stores the same value every frame; skip the write when the file has it.
        if (it->second == value && !writeFailed_) return;
        it->second = value;
    }
    if (!db_) return;

    sqlite3_stmt* s = db_->upsert.get();
    // A null pointer would bind SQL NULL, so the empty key needs a real (empty) string.
    sqlite3_bind_text(s, 1, key.empty() ? "" : key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(s, 2, value);
    const std::string reason = db_->Run(s);
    if (!reason.empty()) ReportWriteFailure("'" + std::string(key) + "'", reason);
}

void SettingsStore::DeleteAll() {
    values_.clear();
    if (!db_) return;
    const std::string reason = db_->Run(db_->deleteAll.get());
    if (!reason.empty()) ReportWriteFailure("the cleared settings", reason);
}

void SettingsStore::ReportWriteFailure(std::string_view what, std::string_view reason) {
    if (writeFailed_) return;
    writeFailed_ = true;
    LogError("settings: could not save " + std::string(what) + " to " + file_.string() + " (" +
             std::string(reason) +
             "); the game keeps it for this session; further save errors are not reported");
}

namespace {
SettingsStore* gBound = nullptr;

SettingsStore& Active() {
    static const std::unique_ptr<SettingsStore> memory = SettingsStore::OpenInMemory();
    return gBound ? *gBound : *memory;
}
}  // namespace

int Store::GetInt(std::string_view key) { return Active().GetInt(key); }
int Store::GetInt(std::string_view key, int fallback) { return Active().GetInt(key, fallback); }
void Store::SetInt(std::string_view key, int value) { Active().SetInt(key, value); }
bool Store::HasKey(std::string_view key) { return Active().HasKey(key); }
void Store::DeleteAll() { Active().DeleteAll(); }
void Store::Bind(SettingsStore* store) { gBound = store; }
SettingsStore* Store::Bound() { return &Active(); }

}  // namespace mf
