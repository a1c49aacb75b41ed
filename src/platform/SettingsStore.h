#pragma once
// The game's persistent named integers (volume, unlocked days, best scores...), kept in
// settings.db in the player's data folder.
//
// Reads come from an in-memory copy loaded at open, so game code may read a setting every
// frame. Every write goes to the map and is committed to the file before SetInt returns, so
// a crash or a killed process never loses a write that already returned - unless the file
// cannot take it just then (another program holds its lock, the disk is full). Such values are
// kept as unsaved and all written together by the next write or RetryUnsaved that succeeds; no
// write ever waits for a lock, so a frame never stalls on the store.
//
// Nothing here throws or aborts: a damaged or foreign file (a named pipe, say) is moved aside and
// the store starts empty; a file that can be read but not written gives its values and the store
// runs memory-only; if the file cannot be used at all the store runs memory-only and empty.
// Each problem is logged once. Use from the main thread only.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

namespace mf {

class SettingsStore {
public:
    // Written into the SQLite header ("MFST") so a database of another program is recognised.
    static constexpr std::int32_t kApplicationId = 0x4D465354;
    static constexpr const char* kFileName = "settings.db";

    // Opens (or creates) dataDir/settings.db, creating dataDir as needed. Never returns null.
    static std::unique_ptr<SettingsStore> Open(const std::filesystem::path& dataDir);
    // A store that keeps values for this session only.
    static std::unique_ptr<SettingsStore> OpenInMemory();
    // $XDG_DATA_HOME/marrowfen, else $HOME/.local/share/marrowfen, else ./marrowfen-data.
    static std::filesystem::path DefaultDataDir();

    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // An absent key reads 0 (or fallback). Keys are case-sensitive.
    int GetInt(std::string_view key) const;
    int GetInt(std::string_view key, int fallback) const;
    void SetInt(std::string_view key, int value);
    bool HasKey(std::string_view key) const;
    void DeleteAll();

    // Writes the unsaved values, trying the file at most every kRetryCalls calls. Cheap when
    // nothing is unsaved; the engine calls it once a frame.
    static constexpr int kRetryCalls = 30;
    void RetryUnsaved();
    // True while some value (or a DeleteAll) has not reached the file.
    bool HasUnsaved() const { return clearUnsaved_ || !unsaved_.empty(); }

    // False when values live in memory only (no file, or the file could not be used).
    bool IsPersistent() const;
    // The database file; empty when memory-only.
    const std::filesystem::path& FilePath() const { return file_; }

private:
    struct Db;
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };

    SettingsStore();
    // Writes every unsaved value in one transaction; on failure they all stay unsaved.
    void WriteUnsaved();
    void ReportWriteFailure(std::string_view reason);

    std::unordered_map<std::string, int, KeyHash, std::equal_to<>> values_;
    std::unique_ptr<Db> db_;
    std::filesystem::path file_;
    // Keys whose value in the map may not be in the file, and a DeleteAll that is not.
    std::set<std::string, std::less<>> unsaved_;
    bool clearUnsaved_ = false;
    // Reported once per run of failures; the next success says the values are saved again.
    bool failureReported_ = false;
    int retryCalls_ = 0;
};

// Game code's entry point to the settings. Until a store is bound it uses a memory-only store
// of its own, so game code runs (and is tested) without touching any file.
class Store {
public:
    static int GetInt(std::string_view key);
    static int GetInt(std::string_view key, int fallback);
    static void SetInt(std::string_view key, int value);
    static bool HasKey(std::string_view key);
    static void DeleteAll();
    static void RetryUnsaved();

    // The caller keeps ownership and must Bind(nullptr) before destroying the store.
    // Binding nullptr returns to the internal memory-only store.
    static void Bind(SettingsStore* store);
    // The store in use: the bound one, else the internal memory-only store. Never null.
    static SettingsStore* Bound();
};

}  // namespace mf
