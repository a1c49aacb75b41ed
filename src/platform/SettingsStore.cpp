/*
 * Holds the settings in a map and, when a database is usable, mirrors changes into it. Open loads
 * the map and sets db_ just when the session can save, so the methods test that pointer to tell
 * the two modes apart. SetInt and DeleteAll change the map first, note in unsaved_ and
 * clearUnsaved_ what the file still lacks, then call WriteUnsaved, which sends it all in one
 * transaction. The Store functions at the end forward to the bound store or a memory-only one.
 */
#include "platform/SettingsStore.h"

#include <sqlite3.h>

#include <cstdlib>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/Log.h"
#include "platform/SettingsFile.h"

namespace mf {
namespace fs = std::filesystem;

using namespace settings_file;

// Members are destroyed in reverse order, so conn must stay first: the statements are then
// finalized before their connection closes.
struct SettingsStore::Db {
    Conn conn;
    Stmt begin;
    Stmt commit;
    Stmt upsert;
    Stmt deleteAll;

    // Returns an empty string on success, else SQLite's reason.
    std::string Run(sqlite3_stmt* s) {
        // None of these statements yields rows, so SQLITE_DONE is the one good result. The message
        // is copied before sqlite3_reset because later SQLite calls may overwrite it. Clearing the
        // bindings drops the pointer to the key text, which WriteUnsaved binds without a copy.
        const int rc = sqlite3_step(s);
        std::string reason = rc == SQLITE_DONE ? std::string() : std::string(sqlite3_errmsg(conn.get()));
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        return reason;
    }
};

SettingsStore::SettingsStore() = default;

SettingsStore::~SettingsStore() {
    // The last chance for values a lock or a full disk held back; waiting is fine once play is over.
    if (db_ && HasUnsaved()) {
        sqlite3_busy_timeout(db_->conn.get(), kOpenBusyTimeoutMs);
        WriteUnsaved();
    }
}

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

    // Done before the ReadOnly check so that a file which cannot be written still supplies its
    // values. The two maps use different hash types, so one cannot be moved into the other.
    store->values_.insert(opened.values.begin(), opened.values.end());
    if (opened.status == OpenStatus::ReadOnly) {
        LogError("settings: cannot write " + file.string() + " (" + opened.reason + "); read its " +
                 std::to_string(opened.values.size()) + " saved settings" + memoryOnly);
        return store;
    }
    int rc = SQLITE_OK;
    auto db = std::make_unique<Db>();
    sqlite3* conn = opened.conn.get();
    // rc stops the later steps after a failure, so sqlite3_errmsg below still describes it. BEGIN
    // IMMEDIATE asks for the write lock at the start, so a lock held elsewhere shows up before any
    // row is touched.
    db->begin = Prepare(conn, "BEGIN IMMEDIATE", &rc);
    if (rc == SQLITE_OK) db->commit = Prepare(conn, "COMMIT", &rc);
    if (rc == SQLITE_OK)
        db->upsert = Prepare(conn,
                             "INSERT INTO settings(key, value) VALUES(?1, ?2) "
                             "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                             &rc);
    if (rc == SQLITE_OK) db->deleteAll = Prepare(conn, "DELETE FROM settings", &rc);
    if (rc != SQLITE_OK) {
        LogError("settings: cannot use " + file.string() + " (" + sqlite3_errmsg(conn) + ")" + memoryOnly);
        db.reset();  // statements go before their connection
        return store;
    }
    // From here on a write that meets another program's lock is queued, never waited for.
    sqlite3_busy_timeout(conn, 0);
    // Moving the unique_ptr leaves the raw conn and its statements valid. Storing db_ switches
    // saving on; the earlier returns leave it null and file_ empty.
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

// A stored 0 and an absent key look alike here; HasKey tells them apart.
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
        if (it->second == value && !unsaved_.contains(key) && !clearUnsaved_) return;
        it->second = value;
    }
    if (!db_) return;
    // The set holds keys, not values, so a key changed to 3 and then 5 while the file is locked is
    // written once, as 5.
    if (!unsaved_.contains(key)) unsaved_.emplace(key);
    WriteUnsaved();
}

void SettingsStore::DeleteAll() {
    values_.clear();
    if (!db_) return;
    // Values queued before the clear would be deleted anyway, so clearUnsaved_ stands for them
    // all.
    unsaved_.clear();
    clearUnsaved_ = true;
    WriteUnsaved();
}

void SettingsStore::RetryUnsaved() {
    if (!db_ || !HasUnsaved()) return;
    // WriteUnsaved resets the counter, so attempts by SetInt count too: calls 1 to 29 after the
    // latest attempt return here and the 30th writes.
    if (++retryCalls_ < kRetryCalls) return;
    WriteUnsaved();
}

// The steps form a chain that stops at the first non-empty reason. The DELETE precedes the
// upserts, so a=1, DeleteAll, b=2 queued during a lock leaves just b in the file. The queue is
// emptied after COMMIT succeeds and not sooner, so a failure at any step keeps it whole.
void SettingsStore::WriteUnsaved() {
    retryCalls_ = 0;
    sqlite3* conn = db_->conn.get();
    std::string reason = db_->Run(db_->begin.get());
    if (reason.empty() && clearUnsaved_) reason = db_->Run(db_->deleteAll.get());
    for (auto key = unsaved_.begin(); reason.empty() && key != unsaved_.end(); ++key) {
        const auto it = values_.find(*key);
        if (it == values_.end()) continue;
        sqlite3_stmt* s = db_->upsert.get();
        // A null pointer would bind SQL NULL, so the empty key needs a real (empty) string.
        sqlite3_bind_text(s, 1, key->empty() ? "" : key->data(), static_cast<int>(key->size()),
                          SQLITE_STATIC);
        sqlite3_bind_int(s, 2, it->second);
        reason = db_->Run(s);
    }
    if (reason.empty()) reason = db_->Run(db_->commit.get());
    if (!reason.empty()) {
        // No transaction is open if BEGIN failed or SQLite already rolled back by itself, as it
        // may on a full disk. One left open would make the next BEGIN fail.
        if (!sqlite3_get_autocommit(conn)) Exec(conn, "ROLLBACK");
        ReportWriteFailure(reason);
        return;
    }
    unsaved_.clear();
    clearUnsaved_ = false;
    if (failureReported_) {
        failureReported_ = false;
        LogInfo("settings: " + file_.string() + " takes writes again; every unsaved setting is saved");
    }
}

void SettingsStore::ReportWriteFailure(std::string_view reason) {
    if (failureReported_) return;
    failureReported_ = true;
    LogError("settings: could not save to " + file_.string() + " (" + std::string(reason) +
             "); the game keeps the values and saves them when the file takes writes again; further save "
             "errors are not reported");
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
void Store::RetryUnsaved() { Active().RetryUnsaved(); }
// Values are not carried over: those set before a bind stay in the memory store and are seen again
// after Bind(nullptr).
void Store::Bind(SettingsStore* store) { gBound = store; }
SettingsStore* Store::Bound() { return &Active(); }

}  // namespace mf
