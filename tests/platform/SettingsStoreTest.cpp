/*
 * Checks that a settings store gives back what was set, keeps it through closing, reopening and
 * SIGKILL, and carries on with a new file or in memory when its own file is unusable. Two suites
 * run one body over a table of cases, choosing the backing or building a kind of bad file. What
 * reached the disk is judged through a second connection or a fresh Open, since an open store can
 * hold values its file lacks. Error lines are counted by a capture that must exist before the call
 * under test. Environment variables and the bound store are process-wide, so the tests using them
 * put them back.
 */
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "SettingsStoreSupport.h"
#include "platform/Log.h"

namespace mf {
namespace {
namespace fs = std::filesystem;
using test::ErrorCapture;
using test::RawDb;
using test::ReadBytes;
using test::SettingsStoreTest;
using test::WriteBytes;

// ---- Behaviour shared by the file-backed and the memory-only store.

struct Backing {
    // Becomes the ending of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    bool onDisk;
};

// Each body runs once per Backing, so a difference between the two kinds of store shows up as a
// failure of the File or the Memory variant alone.
class SettingsSemanticsTest : public SettingsStoreTest, public ::testing::WithParamInterface<Backing> {
protected:
    // Both kinds start empty: dir_ does not exist yet when a test begins, and the in-memory store
    // is new on each call.
    std::unique_ptr<SettingsStore> Make() {
        return GetParam().onDisk ? SettingsStore::Open(dir_) : SettingsStore::OpenInMemory();
    }
};

TEST_P(SettingsSemanticsTest, AbsentKeysReadZeroOrTheFallback) {
    auto store = Make();
    EXPECT_FALSE(store->HasKey("Volume"));
    // Without a fallback an absent key reads as 0, the same as a stored 0, so only HasKey can tell
    // the two apart.
    EXPECT_EQ(store->GetInt("Volume"), 0);
    EXPECT_EQ(store->GetInt("Volume", 7), 7);
    EXPECT_EQ(store->GetInt("Volume", -3), -3);
}

TEST_P(SettingsSemanticsTest, AStoredZeroIsPresentAndBeatsTheFallback) {
    auto store = Make();
    store->SetInt("Tutorial", 0);
    EXPECT_TRUE(store->HasKey("Tutorial"));
    EXPECT_EQ(store->GetInt("Tutorial", 9), 0);
}

TEST_P(SettingsSemanticsTest, KeysAreCaseSensitive) {
    auto store = Make();
    store->SetInt("Volume", 3);
    // Checked before "volume" is stored, so a lookup that ignored case would be caught here and
    // not hidden by the second write.
    EXPECT_FALSE(store->HasKey("volume"));
    EXPECT_FALSE(store->HasKey("VOLUME"));
    store->SetInt("volume", 4);
    EXPECT_EQ(store->GetInt("Volume"), 3);
    EXPECT_EQ(store->GetInt("volume"), 4);
}

TEST_P(SettingsSemanticsTest, OverwritesAndDeleteAll) {
    auto store = Make();
    store->SetInt("Day", 1);
    store->SetInt("Day", 2);
    store->SetInt("Day", 2);
    store->SetInt("Coins", 50);
    EXPECT_EQ(store->GetInt("Day"), 2);
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("Day"));
    EXPECT_FALSE(store->HasKey("Coins"));
    EXPECT_EQ(store->GetInt("Coins", 11), 11);
    // Emptying the store must not end its use: a deleted key can be set again.
    store->SetInt("Day", 5);
    EXPECT_EQ(store->GetInt("Day"), 5);
}

INSTANTIATE_TEST_SUITE_P(Backings, SettingsSemanticsTest,
                         ::testing::Values(Backing{"File", true}, Backing{"Memory", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Persistence.

struct Stored {
    std::string key;
    int value;
};

// The limits of int, an empty key, and keys that would break SQL built by pasting text together.
// The last key needs its length of 10 spelled out, because a plain literal would end at the zero
// byte after "nul".
const std::vector<Stored> kAwkwardValues = {
    {"Zero", 0},
    {"Negative", -1},
    {"Min", INT_MIN},
    {"Max", INT_MAX},
    {"", 5},
    {"spaces and ünïcödé", 42},
    {"quote's \"and\" ; DROP TABLE settings; --", 7},
    {std::string("nul\0inside", 10), 8},
};

TEST_F(SettingsStoreTest, ValuesSurviveCloseAndReopen) {
    ErrorCapture log;
    {
        auto store = SettingsStore::Open(dir_);
        ASSERT_TRUE(store->IsPersistent());
        EXPECT_EQ(store->FilePath(), File());
        for (const Stored& s : kAwkwardValues) store->SetInt(s.key, s.value);
        store->SetInt("Overwritten", 1);
        store->SetInt("Overwritten", -2);
    }
    auto store = SettingsStore::Open(dir_);
    for (const Stored& s : kAwkwardValues) {
        EXPECT_TRUE(store->HasKey(s.key)) << s.key;
        // The fallback 12345 is not among the stored values, so a lost key cannot pass for a kept
        // one.
        EXPECT_EQ(store->GetInt(s.key, 12345), s.value) << s.key;
    }
    EXPECT_EQ(store->GetInt("Overwritten"), -2);
    // If keys were cut at a zero byte, "nul\0inside" would have been stored as "nul" and this key
    // would exist.
    EXPECT_FALSE(store->HasKey(std::string("nul", 3)));
    // The capture spans both opens. The streamed text is evaluated only when the check fails, so
    // front() is not called on an empty list.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST_F(SettingsStoreTest, DeleteAllIsPersisted) {
    {
        auto store = SettingsStore::Open(dir_);
        store->SetInt("Day", 3);
        store->DeleteAll();
        // Written after the delete, so a delete that took effect only at closing would wipe this
        // key as well.
        store->SetInt("Music", 1);
    }
    auto store = SettingsStore::Open(dir_);
    EXPECT_FALSE(store->HasKey("Day"));
    EXPECT_EQ(store->GetInt("Music"), 1);
}

TEST_F(SettingsStoreTest, TheFileIsMarkedAsOursAndUsesWriteAheadLogging) {
    SettingsStore::Open(dir_)->SetInt("Day", 1);
    RawDb raw(File());
    EXPECT_EQ(raw.QueryText("PRAGMA application_id"), std::to_string(SettingsStore::kApplicationId));
    // WAL mode is recorded in the database file itself, which is why a connection that did not set
    // it still reports it.
    EXPECT_EQ(raw.QueryText("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(raw.QueryText("SELECT value FROM settings WHERE key = 'Day'"), "1");
}

// The store stays open throughout, so no check can be met by work done at closing. Each RawDb is a
// temporary that is closed again before the next write.
TEST_F(SettingsStoreTest, EachWriteIsInTheFileBeforeSetIntReturns) {
    auto store = SettingsStore::Open(dir_);
    store->SetInt("Day", 4);
    // A second connection sees only what has been committed.
    EXPECT_EQ(RawDb(File()).QueryText("SELECT value FROM settings WHERE key = 'Day'"), "4");
    store->SetInt("Day", 5);
    EXPECT_EQ(RawDb(File()).QueryText("SELECT value FROM settings WHERE key = 'Day'"), "5");
    store->DeleteAll();
    EXPECT_EQ(RawDb(File()).QueryText("SELECT count(*) FROM settings"), "0");
}

std::string BurstKey(int i) { return "burst." + std::to_string(i); }
// Runs from -1000 for 0 to 1100 for 300. No i gives 0, because 1000 is not a multiple of 7, so a
// default value cannot match.
int BurstValue(int i) { return i * 7 - 1000; }

TEST_F(SettingsStoreTest, AWriterKilledMidBurstLosesNoReportedWrite) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_NE(pid, -1);
    if (pid == 0) {
        close(fds[0]);
        // Opened after the fork, because an SQLite connection must not be carried from one process
        // into another.
        auto store = SettingsStore::Open(dir_);
        if (!store->IsPersistent()) _exit(2);
        for (int i = 0; i < 1000000; ++i) {
            store->SetInt(BurstKey(i), BurstValue(i));
            store->SetInt("burst.last", i);
            // The report follows both writes, which is what lets the parent treat a reported i as
            // a promise that they are stored.
            if (write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(3);
        }
        for (;;) pause();  // the burst must end by the kill, not by itself
    }
    // The parent's copy of the write end has to go, or reading would block instead of ending once
    // the writer is dead.
    close(fds[1]);

    // Reports arrive in order; the pipe keeps what was written after the kill too.
    int reported = -1;
    // Takes one report and returns false at end of file or on a short read. Starting from -1, it
    // expects 0, 1, 2 and so on without a gap.
    auto readReport = [&] {
        int i = 0;
        if (read(fds[0], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) return false;
        // An ASSERT returns without a value, which does not compile in a lambda returning bool, so
        // this has to be an EXPECT.
        EXPECT_EQ(i, reported + 1);
        reported = i;
        return true;
    };
    // Stops once report 300 is in, which is 301 confirmed writes. It also stops if the writer ends
    // early, and the status check below then shows its exit code.
    while (reported < 300 && readReport()) {
    }
    // SIGKILL cannot be caught, so the writer runs no destructor and gets no chance to close its
    // database.
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    while (readReport()) {
    }
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer ended with status " << status;
    ASSERT_GE(reported, 300);

    ErrorCapture log;
    auto store = SettingsStore::Open(dir_);
    ASSERT_TRUE(store->IsPersistent());
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    for (int i = 0; i <= reported; ++i) ASSERT_EQ(store->GetInt(BurstKey(i), INT_MIN), BurstValue(i)) << i;
    // The kill may land between a commit and its report, but never further on.
    const int last = store->GetInt("burst.last", -1);
    EXPECT_TRUE(last == reported || last == reported + 1) << last << " vs " << reported;
    // The writer could start on reported + 2 only after sending reported + 1, and that report
    // would have been read above.
    EXPECT_FALSE(store->HasKey(BurstKey(reported + 2)));
}

// ---- Damaged and foreign files.

struct BadFile {
    const char* name;
    // Receives a dir that does not exist yet and must leave a closed file behind, since the test
    // reads its bytes straight afterwards.
    void (*make)(const fs::path& dir, const fs::path& file);
    const char* reason;  // part of the logged message
};

// The rows go from bytes SQLite cannot read, through databases with another mark or other columns,
// to a store's own file in which one value is unusable. Each has its own make function and the
// piece of the message that identifies the cause.
const BadFile kBadFiles[] = {
    {"Garbage",
     [](const fs::path& dir, const fs::path& file) {
         fs::create_directories(dir);
         WriteBytes(file,
                    std::string("this is not a database at all\x01\x02\x03", 32) + std::string(4096, 'x'));
     },
     "it is not an SQLite database"},
    {"OtherApplication",
     [](const fs::path& dir, const fs::path& file) {
         fs::create_directories(dir);
         RawDb raw(file);
         // The message shows the id in hexadecimal, and 1234 is 0x4D2.
         raw.Exec(
             "PRAGMA application_id = 1234; CREATE TABLE scores(name TEXT, points INTEGER);"
             "INSERT INTO scores VALUES('ann', 3)");
     },
     "another application (application id 0x000004D2)"},
    {"UnmarkedDatabase",
     [](const fs::path& dir, const fs::path& file) {
         fs::create_directories(dir);
         // The table name and columns look right, but application_id keeps SQLite's default of 0.
         // The mark, and not the layout, has to decide whose file it is.
         RawDb(file).Exec(
             "CREATE TABLE settings(key TEXT PRIMARY KEY, value INTEGER); INSERT INTO settings VALUES('a', "
             "1)");
     },
     "another application"},
    {"WrongLayout",
     [](const fs::path& dir, const fs::path& file) {
         fs::create_directories(dir);
         // The reverse of the row above: the mark is right, so only the columns can give the file
         // away.
         RawDb(file).Exec(
             "PRAGMA application_id = 1296454484; CREATE TABLE settings(key TEXT, value TEXT, extra);"
             "INSERT INTO settings VALUES('a', 'b', 'c')");
     },
     "unexpected layout"},
    {"ValueOutOfRange",
     [](const fs::path& dir, const fs::path& file) {
         // The temporary store makes a valid file and closes it, so the edited value is the only
         // thing wrong. 1099511627776 is 2 to the power 40, far above INT_MAX (2147483647).
         SettingsStore::Open(dir)->SetInt("Coins", 1);
         RawDb(file).Exec("UPDATE settings SET value = 1099511627776 WHERE key = 'Coins'");
     },
     "the value of 'Coins' (1099511627776) does not fit a 32-bit integer"},
    {"ValueNotAWholeNumber",
     [](const fs::path& dir, const fs::path& file) {
         SettingsStore::Open(dir)->SetInt("Coins", 1);
         // In an ordinary SQLite table the column type is only a preference, so text that is not a
         // number stays text.
         RawDb(file).Exec("UPDATE settings SET value = 'lots' WHERE key = 'Coins'");
     },
     "the value of 'Coins' is not a whole number"},
};

// GoogleTest finds this by its name and argument type and prints the row's name in place of the
// raw bytes of the struct.
void PrintTo(const BadFile& bad, std::ostream* os) { *os << bad.name; }

class SettingsBadFileTest : public SettingsStoreTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(SettingsBadFileTest, IsMovedAsideAndTheStoreStartsEmpty) {
    // If the constant changed, the WrongLayout file would count as another application's and no
    // longer reach the layout check.
    ASSERT_EQ(SettingsStore::kApplicationId, 1296454484);  // the WrongLayout row spells it out
    GetParam().make(dir_, File());
    // Taken before Open, which moves the file. These bytes are the yardstick for the moved copy.
    const std::string original = ReadBytes(File());
    ASSERT_FALSE(original.empty());

    {
        ErrorCapture log;
        auto store = SettingsStore::Open(dir_);
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find(File().string()), std::string::npos) << log.errors[0];
        EXPECT_NE(log.errors[0].find(GetParam().reason), std::string::npos) << log.errors[0];

        const auto aside = AsideFiles();
        ASSERT_EQ(aside.size(), 1u);
        // The one line has to tell the user three things: which file, what is wrong with it, and
        // where it went.
        EXPECT_NE(log.errors[0].find(aside[0].string()), std::string::npos) << log.errors[0];
        EXPECT_TRUE(ReadBytes(aside[0]) == original) << "the moved file differs from the original";

        EXPECT_TRUE(store->IsPersistent());
        // "Coins" and "a" are the keys the make functions plant, so finding either would mean data
        // from the rejected file was taken over.
        EXPECT_FALSE(store->HasKey("Coins"));
        EXPECT_FALSE(store->HasKey("a"));
        store->SetInt("Day", 2);
    }
    // The earlier capture ended with its block, so this one starts empty and shows that reopening
    // the replacement file logs nothing.
    ErrorCapture log;
    auto reopened = SettingsStore::Open(dir_);
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    EXPECT_EQ(reopened->GetInt("Day"), 2);
    // Still one: the second Open had nothing to move.
    EXPECT_EQ(AsideFiles().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SettingsBadFileTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsStoreTest, CompanionFilesMoveWithTheDamagedFile) {
    fs::create_directories(dir_);
    // Each file is filled with its own letter, so the contents show which one ended up under which
    // name.
    WriteBytes(File(), std::string(8192, 'g'));
    WriteBytes(File().string() + "-wal", std::string(8192, 'w'));
    WriteBytes(File().string() + "-shm", std::string(32768, 's'));

    ErrorCapture log;
    auto store = SettingsStore::Open(dir_);
    EXPECT_EQ(log.errors.size(), 1u);
    const auto aside = AsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    // ReadBytes gives an empty string for a missing file, so equality also proves that the
    // companion was moved.
    EXPECT_TRUE(ReadBytes(aside[0].string() + "-wal") == std::string(8192, 'w'));
    EXPECT_TRUE(ReadBytes(aside[0].string() + "-shm") == std::string(32768, 's'));
    // The new database uses a -shm file of its own under this name, so the test compares contents
    // and does not demand that the file is absent.
    EXPECT_FALSE(ReadBytes(File().string() + "-shm") == std::string(32768, 's'));
    EXPECT_TRUE(store->IsPersistent());
    store->SetInt("Day", 9);
    EXPECT_EQ(SettingsStore::Open(dir_)->GetInt("Day"), 9);
}

TEST_F(SettingsStoreTest, ASecondDamagedFileDoesNotOverwriteTheFirst) {
    fs::create_directories(dir_);
    ErrorCapture log;
    WriteBytes(File(), std::string(4096, '1'));
    // The returned store is dropped at once, so the database is closed before the next line
    // overwrites it.
    SettingsStore::Open(dir_);
    WriteBytes(File(), std::string(4096, '2'));
    // Aside names carry a time stamp in whole seconds. Both moves usually fall within one second,
    // and the second then needs a -N ending to keep the first file.
    SettingsStore::Open(dir_);
    EXPECT_EQ(log.errors.size(), 2u);

    std::vector<std::string> contents;
    for (const fs::path& p : AsideFiles()) contents.push_back(ReadBytes(p));
    // A directory is listed in no particular order, so the contents are sorted before they are
    // compared by index.
    std::sort(contents.begin(), contents.end());
    ASSERT_EQ(contents.size(), 2u);
    EXPECT_TRUE(contents[0] == std::string(4096, '1'));
    EXPECT_TRUE(contents[1] == std::string(4096, '2'));
}

// ---- Running without a usable file.

TEST_F(SettingsStoreTest, RunsMemoryOnlyWhenTheFolderCannotBeCreated) {
    fs::create_directories(root_);
    // A plain file in the middle of the path makes creating the folder fail for root too, which
    // permission bits would not.
    WriteBytes(root_ / "plain-file", "x");
    ErrorCapture log;
    auto store = SettingsStore::Open(root_ / "plain-file" / "data");
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("cannot create the data folder"), std::string::npos) << log.errors[0];
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_TRUE(store->FilePath().empty());
    store->SetInt("Day", 3);
    EXPECT_EQ(store->GetInt("Day"), 3);
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("Day"));
    // Still the one line from Open: working in memory is not reported again for each write.
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST_F(SettingsStoreTest, RunsMemoryOnlyWhenTheFileCannotBeOpenedAndLeavesItAlone) {
    fs::create_directories(File());  // a folder where the file should be
    ErrorCapture log;
    auto store = SettingsStore::Open(dir_);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("cannot open " + File().string()), std::string::npos) << log.errors[0];
    EXPECT_FALSE(store->IsPersistent());
    // Unlike a damaged file, something that cannot be opened stays where it is and is not renamed.
    EXPECT_TRUE(fs::is_directory(File()));
    EXPECT_TRUE(AsideFiles().empty());
    store->SetInt("Day", 3);
    EXPECT_EQ(store->GetInt("Day"), 3);
}

TEST_F(SettingsStoreTest, AFailingWriteIsReportedOnceAndTheValueStillChanges) {
    // Opened before the triggers exist, so the store begins with a healthy file and meets the
    // failure only while writing.
    auto store = SettingsStore::Open(dir_);
    store->SetInt("Volume", 1);
    {
        // Another program forbids writes, so every statement of the store fails from here on.
        RawDb raw(File());
        raw.Exec(
            "CREATE TRIGGER no_insert BEFORE INSERT ON settings BEGIN SELECT RAISE(ABORT, 'read only'); END;"
            "CREATE TRIGGER no_update BEFORE UPDATE ON settings BEGIN SELECT RAISE(ABORT, 'read only'); END;"
            "CREATE TRIGGER no_delete BEFORE DELETE ON settings BEGIN SELECT RAISE(ABORT, 'read only'); "
            "END;");
    }
    ErrorCapture log;
    // frame % 7 differs from the value before it on each pass, starting with 0 after the stored 1,
    // so no call is a mere repeat. That makes 100 changed values for a single log line.
    for (int frame = 0; frame < 100; ++frame) store->SetInt("Volume", frame % 7);
    store->SetInt("Fresh", 5);
    store->DeleteAll();
    store->SetInt("Volume", 2);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("read only"), std::string::npos) << log.errors[0];
    EXPECT_EQ(store->GetInt("Volume"), 2);
    EXPECT_FALSE(store->HasKey("Fresh"));

    // The triggers go while the first store is still open, so the same object has to recover
    // without being reopened.
    RawDb(File()).Exec("DROP TRIGGER no_insert; DROP TRIGGER no_update; DROP TRIGGER no_delete");
    EXPECT_EQ(SettingsStore::Open(dir_)->GetInt("Volume"), 1);  // the blocked writes never reached the file
    // The file lags the map, so storing the same value again must write it.
    store->SetInt("Volume", 2);
    EXPECT_EQ(SettingsStore::Open(dir_)->GetInt("Volume"), 2);
    EXPECT_EQ(log.errors.size(), 1u);
}

// ---- Where the data lives.

class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied into a string, because the pointer from getenv may stop being valid once the
        // variable is changed.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // An empty old_ means the variable did not exist, which is different from its being set to an
    // empty string, so it is removed again.
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object. String literals, as used
    // here, do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(SettingsDataDirTest, FollowsXdgThenHomeThenTheWorkingDirectory) {
    struct Case {
        const char* xdg;
        const char* home;
        fs::path expected;
    };
    // An empty variable counts as unset, and with neither variable usable the result is a folder
    // below the working directory.
    const Case cases[] = {
        {"/xdg/data", "/home/ann", "/xdg/data/marrowfen"},
        {nullptr, "/home/ann", "/home/ann/.local/share/marrowfen"},
        {"", "/home/ann", "/home/ann/.local/share/marrowfen"},
        {"relative/data", "/home/ann", "/home/ann/.local/share/marrowfen"},  // XDG says ignore relative paths
        {nullptr, nullptr, "./marrowfen-data"},
        {"", "", "./marrowfen-data"},
    };
    for (const Case& c : cases) {
        // Both guards are undone at the end of each pass, so no row sees the variables of the one
        // before it.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(SettingsStore::DefaultDataDir(), c.expected)
            << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)") << " HOME=" << (c.home ? c.home : "(unset)");
    }
}

// ---- The facade game code uses.

TEST_F(SettingsStoreTest, StoreUsesMemoryUntilBoundAndFollowsTheBoundStore) {
    Store::Bind(nullptr);
    // Kept to show later that unbinding returns to this same object and not to a new one.
    SettingsStore* memory = Store::Bound();
    ASSERT_NE(memory, nullptr);
    EXPECT_FALSE(memory->IsPersistent());
    // The memory store is shared by the whole process, so values left by other code are cleared
    // before the checks and again at the end.
    Store::DeleteAll();
    Store::SetInt("Day", 1);
    EXPECT_EQ(Store::GetInt("Day"), 1);
    EXPECT_EQ(Store::GetInt("Missing", 4), 4);

    auto file = SettingsStore::Open(dir_);
    Store::Bind(file.get());
    EXPECT_EQ(Store::Bound(), file.get());
    // "Day" was set in memory only; binding a store does not copy values across.
    EXPECT_FALSE(Store::HasKey("Day"));
    Store::SetInt("Music", 6);
    EXPECT_EQ(file->GetInt("Music"), 6);

    // Has to come before file.reset(): Bind was given a bare pointer while file keeps the
    // ownership, so the facade would otherwise point at a destroyed store.
    Store::Bind(nullptr);
    EXPECT_EQ(Store::Bound(), memory);
    EXPECT_EQ(Store::GetInt("Day"), 1);
    EXPECT_FALSE(Store::HasKey("Music"));
    Store::DeleteAll();
    EXPECT_FALSE(Store::HasKey("Day"));

    file.reset();
    EXPECT_EQ(SettingsStore::Open(dir_)->GetInt("Music"), 6);
}

}  // namespace
}  // namespace mf
