// The settings store when its file misbehaves: a named pipe in its place, a read-only file, a full
// disk, another program's lock, and a writer killed again and again.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <random>
#include <string>

#include "FaultyDisk.h"
#include "SettingsStoreSupport.h"
#include "platform/SettingsStore.h"

namespace mf {
namespace {
namespace fs = std::filesystem;
using test::ErrorCapture;
using test::FaultyDisk;
using test::RawDb;

// Adds nothing to the shared fixture, which names dir_ but does not create it. The separate type
// only gives these tests a suite of their own.
class SettingsFaultsTest : public test::SettingsStoreTest {};

TEST_F(SettingsFaultsTest, ANamedPipeInThePlaceOfTheFileOrItsLogIsMovedAside) {
    struct Case {
        const char* name;
        const char* suffix;
    };
    for (const Case& c : {Case{"the file", ""}, Case{"its log", "-wal"}}) {
        SCOPED_TRACE(c.name);
        // Both cases use the same folder. Without the wipe, the pipe moved aside in the first case
        // would still be counted by AsideFiles() in the second.
        fs::remove_all(dir_);
        // The temporary store is destroyed at the end of this statement, so the file is closed
        // before anything is swapped. The "-wal" case relies on that, because mkfifo fails if a
        // log is still there.
        SettingsStore::Open(dir_)->SetInt("Coins", 5);
        // With an empty suffix the pipe takes the database's own name, so the real file has to go
        // first. In the other case the real file stays and the pipe sits beside it.
        if (std::string(c.suffix).empty()) fs::remove(File());
        ASSERT_EQ(mkfifo((File().string() + c.suffix).c_str(), 0600), 0);
        ErrorCapture log;
        // Reading a pipe nobody writes to would wait for ever.
        auto store = SettingsStore::Open(dir_);
        EXPECT_TRUE(store->IsPersistent());
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find("named pipe"), std::string::npos) << log.errors[0];
        // A name ending in -wal does not pass IsAsideName(), so in the log case this one entry is
        // a main file name and not the moved pipe's own.
        EXPECT_EQ(AsideFiles().size(), 1u);
        store->SetInt("Coins", 6);
        store.reset();
        EXPECT_EQ(SettingsStore::Open(dir_)->GetInt("Coins"), 6);
    }
}

// Runs body in a child process that may not write the data folder or the file (as root, it runs
// as "nobody" for that), and returns the child's exit code.
int AsReader(const fs::path& root, const fs::path& dir, const fs::path& file, int (*body)(const fs::path&)) {
    // Permission bits do not stop root, so a root run has to give up its identity in the child for
    // the test to mean anything.
    const bool root_user = geteuid() == 0;
    if (root_user) {
        // mkdtemp makes the folder with access for its owner alone. The child's new user must be
        // able to pass through it to reach dir.
        fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
    }
    // SQLite creates its -wal and -shm files in this folder, so the folder loses write permission
    // as well as the file.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const pid_t pid = fork();
    if (pid == 0) {
        // The group has to change first, because a process that has given up root may no longer
        // change it. Code 90 keeps this failure apart from the codes body returns.
        if (root_user && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(90);
        // _exit ends the child here, so it runs neither the rest of the test nor the fixture's
        // TearDown, which would delete the folder under the parent.
        _exit(body(dir));
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // Restored only after the child has ended, or it could gain write access midway. The caller's
    // later Open and the cleanup need these rights back.
    fs::permissions(dir, fs::perms::owner_all);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    // A death by signal maps above 100, so SIGKILL (9) gives 109 and cannot be taken for a result
    // of body.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

TEST_F(SettingsFaultsTest, AReadOnlyFileGivesItsValuesAndTheSessionRunsInMemory) {
    {
        auto store = SettingsStore::Open(dir_);
        store->SetInt("PlayerCoins", 1234);
        store->SetInt("Level", 7);
    }
    // A failed EXPECT in the child would not reach the parent's results, so each check returns its
    // own number. The lambda captures nothing because AsReader takes a plain function pointer.
    const int code = AsReader(root_, dir_, File(), [](const fs::path& dir) {
        ErrorCapture log;
        auto store = SettingsStore::Open(dir);
        if (store->GetInt("PlayerCoins") != 1234 || store->GetInt("Level") != 7) return 1;
        if (store->IsPersistent()) return 2;
        store->SetInt("PlayerCoins", 1300);
        if (store->GetInt("PlayerCoins") != 1300) return 3;
        if (log.errors.size() != 1 || log.errors[0].find("cannot write") == std::string::npos) return 4;
        return 0;
    });
    EXPECT_EQ(code, 0) << "1: values lost, 2: claims to save, 3: writes lost, 4: not reported once";
    EXPECT_TRUE(AsideFiles().empty());
    EXPECT_EQ(SettingsStore::Open(dir_)->GetInt("PlayerCoins"), 1234);
}

TEST_F(SettingsFaultsTest, ValuesWrittenWhileTheDiskIsFullAreAllSavedWhenSpaceReturns) {
    struct Case {
        const char* name;
        bool byAnotherWrite;  // else by the per-frame retry alone
    };
    for (const Case& c : {Case{"another write", true}, Case{"the retry", false}}) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        // Declared before the store, which lives in the inner block, so the disk and the log both
        // outlast the store's closing.
        FaultyDisk disk;
        ErrorCapture log;
        {
            auto store = SettingsStore::Open(dir_);
            store->SetInt("PlayerCoins", 100);
            store->SetInt("Gone", 1);
            disk.full = true;
            store->SetInt("PlayerCoins", 400);
            store->SetInt("Level", 3);
            // "Gone" reached the file before the disk filled up, so this delete has to be carried
            // out later too. The end state is 500 and 4 with "Gone" absent; 400 and 3 are
            // superseded.
            store->DeleteAll();
            store->SetInt("PlayerCoins", 500);
            store->SetInt("Level", 4);
            EXPECT_EQ(store->GetInt("PlayerCoins"), 500);
            EXPECT_TRUE(store->HasUnsaved());
            // Five calls were made on the full disk, but only one line may be logged.
            ASSERT_EQ(log.errors.size(), 1u);
            disk.full = false;
            if (c.byAnotherWrite) {
                // The key is unrelated to the waiting ones: a single write that succeeds has to
                // bring the whole backlog with it, since this branch makes no retry call.
                store->SetInt("Sound", 1);
            } else {
                for (int frame = 0; frame < SettingsStore::kRetryCalls; ++frame) store->RetryUnsaved();
            }
            EXPECT_FALSE(store->HasUnsaved());
            // Checked through another connection while the store is still open: no exit needed.
            RawDb raw(File());
            EXPECT_EQ(raw.QueryText("SELECT value FROM settings WHERE key = 'PlayerCoins'"), "500");
            EXPECT_EQ(raw.QueryText("SELECT value FROM settings WHERE key = 'Level'"), "4");
            EXPECT_EQ(raw.QueryText("SELECT count(*) FROM settings WHERE key = 'Gone'"), "0");
        }
        EXPECT_EQ(log.errors.size(), 1u);
    }
}

TEST_F(SettingsFaultsTest, ALockedFileNeverMakesAWriteWaitAndTheWriteIsSavedLater) {
    FaultyDisk disk;
    ErrorCapture log;
    auto store = SettingsStore::Open(dir_);
    store->SetInt("PlayerCoins", 10);
    {
        RawDb other(File());
        // BEGIN IMMEDIATE takes SQLite's write lock at once and holds it until COMMIT, so each
        // store write in this block meets a locked file.
        other.Exec("BEGIN IMMEDIATE; INSERT INTO settings VALUES('OtherProgram', 1)");
        // Reset after the setup, so that only sleeps during the locked writes count.
        disk.sleeps = 0;
        for (int frame = 0; frame < 5; ++frame) store->SetInt("PlayerCoins", 20 + frame);
        store->SetInt("Level", 2);
        // Waiting for the lock is what sleeps; a frame must never do it.
        EXPECT_EQ(disk.sleeps, 0);
        EXPECT_EQ(store->GetInt("PlayerCoins"), 24);
        EXPECT_TRUE(store->HasUnsaved());
        EXPECT_EQ(log.errors.size(), 1u);
        // Without the commit, closing the connection would roll the insert back and the
        // "OtherProgram" check at the end would fail.
        other.Exec("COMMIT");
    }
    for (int frame = 0; frame < SettingsStore::kRetryCalls; ++frame) store->RetryUnsaved();
    EXPECT_FALSE(store->HasUnsaved());
    EXPECT_EQ(disk.sleeps, 0);
    store.reset();
    auto reopened = SettingsStore::Open(dir_);
    EXPECT_EQ(reopened->GetInt("PlayerCoins"), 24);
    EXPECT_EQ(reopened->GetInt("Level"), 2);
    // The late save must add to the table and not replace it, as this row came from outside the
    // store.
    EXPECT_EQ(reopened->GetInt("OtherProgram"), 1);
}

// The run number keeps the rows of different runs apart, so later runs can check them again:
// KillKey(2, 5) is "kill.2.5".
std::string KillKey(int run, int i) { return "kill." + std::to_string(run) + "." + std::to_string(i); }

// A writer killed at a random write, again and again on the same file: every write it reported
// is there afterwards, and the file always opens cleanly.
TEST_F(SettingsFaultsTest, AWriterKilledAtRandomWritesDozensOfTimesLosesNothingReported) {
    constexpr int kRuns = 36;
    // A fixed seed repeats the same kill counts on each execution, though the exact moment of each
    // kill still varies.
    std::mt19937 random(20240917);
    std::vector<int> reportedPerRun;
    for (int run = 0; run < kRuns; ++run) {
        const int killAfter = std::uniform_int_distribution<int>(0, 120)(random);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_NE(pid, -1);
        if (pid == 0) {
            close(fds[0]);
            auto store = SettingsStore::Open(dir_);
            if (!store->IsPersistent()) _exit(2);
            for (int i = 0;; ++i) {
                store->SetInt(KillKey(run, i), i * 3 + run);
                store->SetInt("kill.coins", run * 100000 + i);
                // Sent only after both SetInt calls have returned, so a report of i vouches for
                // both values.
                if (write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(3);
            }
        }
        // While the parent holds this end open, the pipe cannot reach end of file and the draining
        // loop below would hang.
        close(fds[1]);
        int reported = -1;
        int i = 0;
        while (reported < killAfter && read(fds[0], &i, sizeof i) == static_cast<ssize_t>(sizeof i))
            reported = i;
        kill(pid, SIGKILL);
        int status = 0;
        // Reports already in the pipe outlive the writer. Once it is gone, draining them yields
        // the last index it managed to send.
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        while (read(fds[0], &i, sizeof i) == static_cast<ssize_t>(sizeof i)) reported = i;
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "run " << run << ": the writer ended with status " << status;
        reportedPerRun.push_back(reported);

        ErrorCapture log;
        auto store = SettingsStore::Open(dir_);
        ASSERT_TRUE(store->IsPersistent()) << "run " << run;
        ASSERT_TRUE(log.errors.empty()) << "run " << run << ": " << log.errors.front();
        // Rows of earlier runs are checked again, so run 3 covers runs 0 to 3. The INT_MIN
        // fallback equals no expected value, so a lost key fails.
        for (int past = 0; past <= run; ++past)
            for (int w = 0; w <= reportedPerRun[static_cast<std::size_t>(past)]; ++w)
                ASSERT_EQ(store->GetInt(KillKey(past, w), INT_MIN), w * 3 + past) << past << "." << w;
        const int coins = store->GetInt("kill.coins", -1);
        // The kill can fall between storing the next value and reporting it. In run 2 with 120
        // reported, both 200120 and 200121 are right.
        EXPECT_TRUE(coins == run * 100000 + reported || coins == run * 100000 + reported + 1) << coins;
    }
}

}  // namespace
}  // namespace mf
