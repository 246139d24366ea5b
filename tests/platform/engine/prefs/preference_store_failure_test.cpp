// A store that cannot write keeps working in memory, throws from flush(), logs once, and retries.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "faulty_vfs.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "prefs_test_support.hpp"

namespace {

using engine::PreferenceStore;
using prefs_test::count_log_lines;
using prefs_test::faults;

// The exact message of the exception from flush() and flush_sync(). The two texts after it are not
// exceptions but parts of log lines, which the tests count.
constexpr const char* kStoreError = "Could not store preference value";
constexpr const char* kFailureLine = "keeping values in memory and retrying";
constexpr const char* kRecoveryLine = "works again";
// The usual number of the unprivileged user "nobody" on Linux, used below as both user and group
// id.
constexpr uid_t kNobody = 65534;

// What a flush threw; any exception other than PreferenceError escapes and fails the test.
template <typename Flush>
std::string thrown_by(Flush&& flush) {
    // Turns the exception into a string, so one EXPECT_EQ checks both that a flush threw and what
    // it said.
    try {
        flush();
    } catch (const engine::PreferenceError& error) {
        return error.what();
    }
    // Differs from every expected message, so a flush that unexpectedly succeeds fails the
    // comparison too.
    return "<nothing thrown>";
}

class PreferenceStoreFailure : public prefs_test::PrefsFixture {};

// ---- A full disk and a file that cannot be created, through a faulty SQLite file layer ----

TEST_F(PreferenceStoreFailure, FullDiskKeepsValuesUntilAWriteWorksAgain) {
    // Declared before the store and outside its block, so the store is closed while the faulty
    // file layer and the clock still exist.
    prefs_test::ScopedFaultyVfs vfs;
    prefs_test::FakeClock time;
    {
        PreferenceStore store(db_path(), time.clock());
        // One healthy commit first: the file and its table exist, and the failure below hits a
        // store that was already working.
        store.set_int("CURRENT_GOLD", 500);
        store.flush();

        faults().fail_writes = true;
        store.set_int("CURRENT_GOLD", 1000);
        store.set_string("EXIT_TIME", "05/01/2024 10:20:30");
        // The failed flush must not drop anything. Both changes stay readable and pending,
        // including the new 1000 over the stored 500.
        EXPECT_EQ(thrown_by([&] { store.flush(); }), kStoreError);
        EXPECT_EQ(store.get_int("CURRENT_GOLD"), 1000);
        EXPECT_EQ(store.get_string("EXIT_TIME"), "05/01/2024 10:20:30");
        EXPECT_TRUE(store.has_pending());

        // Following frames keep failing: values stay, and the log says so only once.
        store.set_float("CAR_1_ENGINE_SLOT", 3.0f);
        // The fake clock is not advanced between these calls, so flush() has to report the failure
        // even while it waits for the next retry.
        EXPECT_EQ(thrown_by([&] { store.flush(); }), kStoreError);
        EXPECT_EQ(thrown_by([&] { store.flush_sync(); }), kStoreError);
        // Three failed calls so far, yet one line: the log marks the start of a failing streak,
        // not each failure.
        EXPECT_EQ(count_log_lines(kFailureLine), 1);
        EXPECT_EQ(count_log_lines("database or disk is full"), 1);
        EXPECT_EQ(count_log_lines(kRecoveryLine), 0);

        faults().fail_writes = false;
        // A plain flush() tries the disk again only after the retry wait; without this step it
        // would still throw although writes work.
        time.skip_retry_wait();
        store.flush();
        EXPECT_FALSE(store.has_pending());
        EXPECT_EQ(count_log_lines(kRecoveryLine), 1);

        // A new streak is logged again.
        faults().fail_writes = true;
        // A changed value is needed here, since a flush with nothing pending has no write that
        // could fail.
        store.set_int("LVL_NO", 3);
        EXPECT_EQ(thrown_by([&] { store.flush(); }), kStoreError);
        // The count goes from 1 to 2 because the success in between ended the first streak.
        EXPECT_EQ(count_log_lines(kFailureLine), 2);
        faults().fail_writes = false;
        time.skip_retry_wait();
        store.flush();
    }
    // Reads from disk what was set before, during and after the failing streaks.
    PreferenceStore reopened(db_path());
    EXPECT_EQ(reopened.get_int("CURRENT_GOLD"), 1000);
    EXPECT_EQ(reopened.get_string("EXIT_TIME"), "05/01/2024 10:20:30");
    EXPECT_EQ(reopened.get_float("CAR_1_ENGINE_SLOT"), 3.0f);
    EXPECT_EQ(reopened.get_int("LVL_NO"), 3);
}

// Here the commit succeeds and only the checkpoint fails: flush() has already put the value in the
// write-ahead log, and flush_sync() still has to copy it into the main file.
TEST_F(PreferenceStoreFailure, FailedSyncThrowsAndIsRetried) {
    prefs_test::ScopedFaultyVfs vfs;
    PreferenceStore store(db_path());
    store.set_int("CURRENT_GOLD", 640);
    store.flush();
    faults().fail_writes = true;  // the checkpoint writes the main file
    EXPECT_EQ(thrown_by([&] { store.flush_sync(); }), kStoreError);
    // With immutable=1 SQLite reads the main file alone and ignores the log, so a value that was
    // committed but not checkpointed is not found.
    EXPECT_FALSE(prefs_test::raw_row(db_path(), "CURRENT_GOLD", "?immutable=1"));
    faults().fail_writes = false;
    // No value was set since the failed call, yet the sync must still be finished. No clock is
    // skipped either, as flush_sync() does not wait for the retry interval.
    store.flush_sync();
    ASSERT_TRUE(prefs_test::raw_row(db_path(), "CURRENT_GOLD", "?immutable=1"));
    EXPECT_EQ(prefs_test::raw_row(db_path(), "CURRENT_GOLD", "?immutable=1")->text, "640");
}

// The constructor must not throw when the file cannot be opened. The store then works in memory
// until a flush manages to open the file.
TEST_F(PreferenceStoreFailure, FileThatCannotBeCreatedIsOpenedAtALaterFlush) {
    prefs_test::ScopedFaultyVfs vfs;
    prefs_test::FakeClock time;
    {
        // Set before the store is built, because the constructor makes the first attempt to open
        // the file.
        faults().fail_opens = true;
        PreferenceStore store(db_path(), time.clock());
        EXPECT_EQ(count_log_lines("could not open " + db_path().string()), 1);
        store.set_int("DEFAULT_VALUES", 100);
        store.set_int("CURRENT_GOLD", 500);
        EXPECT_EQ(thrown_by([&] { store.flush(); }), kStoreError);
        EXPECT_EQ(thrown_by([&] { store.flush(); }), kStoreError);
        EXPECT_EQ(store.get_int("CURRENT_GOLD"), 500);
        // One line covers the constructor and both failed flushes.
        EXPECT_EQ(count_log_lines(kFailureLine), 1);

        faults().fail_opens = false;
        time.skip_retry_wait();
        // This single call opens the file for the first time and writes both waiting values.
        store.flush();
        EXPECT_FALSE(store.has_pending());
    }
    PreferenceStore reopened(db_path());
    EXPECT_EQ(reopened.get_int("DEFAULT_VALUES"), 100);
    EXPECT_EQ(reopened.get_int("CURRENT_GOLD"), 500);
}

// What the main menu does on a start it takes for the first: starting values, then its marker.
bool run_first_start_block(PreferenceStore& store) {
    // The marker is tested first and set last. If the store could not read an existing save, the
    // marker looks absent and the block puts its starting values, such as 500 gold, in front of
    // the saved ones. That is the situation the next test builds.
    if (store.is_set("DEFAULT_VALUES")) return false;
    store.set_int("LVL_COMPLETED", 1);
    store.set_float("SOUND_VOLUME", 1.0f);
    store.set_int("CURRENT_GOLD", 500);
    store.set_int("DEFAULT_VALUES", 100);
    return true;
}

// When the save cannot be read at the start, the game takes the start for its first and sets
// default values. Once the file is readable, keys it holds must win over values set before the
// read, while keys it lacks keep the values set in memory.
TEST_F(PreferenceStoreFailure, StartOnAFullDiskNeverWritesOverTheSavedGame) {
    struct Case {
        const char* name;
        bool log_with_commits;  // a killed run left its last commits in the log, which a full disk keeps unread
        bool read_at_start;
    };
    // In the first case the main file holds everything and can be read. In the second the newest
    // commits are in the log, which the faults make unreadable, so the store starts out empty.
    const Case cases[] = {
        {"empty log left by the failed open", false, true},
        {"log with commits left by a killed run", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder, so no file of the first case can affect the second.
        prefs_test::TempFolder folder;
        const auto file = folder / "prefs.db";
        prefs_test::ScopedFaultyVfs vfs;
        prefs_test::FakeClock time;
        {
            // Builds the save under another name; its files are then copied to the path under
            // test.
            PreferenceStore saved(folder / "saved.db");
            saved.set_int("CURRENT_GOLD", 777);
            saved.set_int("LVL_COMPLETED", 5);
            saved.set_int("DEFAULT_VALUES", 100);
            saved.flush_sync();
            if (c.log_with_commits) {
                // 777 is already in the main file through flush_sync(), and this 778 goes to the
                // log only.
                saved.set_int("CURRENT_GOLD", 778);
                saved.flush();
                // The files as a killed process leaves them: the last commit only in the log.
                prefs_test::write_bytes(file.string() + "-wal", prefs_test::read_bytes(folder / "saved.db-wal"));
            }
            // Copied while `saved` is still open. Closing the last connection would move the log
            // into the main file and delete it, and the state of a killed process would be lost.
            prefs_test::write_bytes(file, prefs_test::read_bytes(folder / "saved.db"));
        }
        const std::int32_t saved_gold = c.log_with_commits ? 778 : 777;

        // Both faults are active before the constructor runs, so already the opening meets the
        // full disk.
        faults().fail_writes = true;
        faults().fail_log_index = true;
        {
            PreferenceStore store(file, time.clock());
            // 777 in the first case. In the second the save is unread, and a missing key reads as
            // 0 rather than as the outdated 777.
            EXPECT_EQ(store.get_int("CURRENT_GOLD"), c.read_at_start ? saved_gold : 0);
            // The first-start block runs only where the marker could not be read; it then sets
            // gold to 500 and LVL_COMPLETED to 1 in memory.
            EXPECT_EQ(run_first_start_block(store), !c.read_at_start);
            // The save has no LVL_NO, so this value must survive in both cases.
            store.set_int("LVL_NO", 2);
            EXPECT_EQ(thrown_by([&] { store.flush(); }), kStoreError);
            // problem() is non-empty while the store cannot work with its file and becomes empty
            // after the flush that recovers.
            EXPECT_FALSE(store.problem().empty());

            // Space comes back: the saved game is read before anything is written.
            faults().fail_writes = false;
            faults().fail_log_index = false;
            time.skip_retry_wait();
            store.flush();
            EXPECT_TRUE(store.problem().empty());
            // In the second case the 500 set before the read gives way to the saved 778, and
            // likewise LVL_COMPLETED goes from 1 back to 5.
            EXPECT_EQ(store.get_int("CURRENT_GOLD"), saved_gold);
            EXPECT_EQ(store.get_int("LVL_COMPLETED"), 5);
            EXPECT_EQ(store.get_int("LVL_NO"), 2) << "a key the file did not hold is stored";
            store.set_int("CURRENT_GOLD", saved_gold + 10);  // set after the read: newer than the file
        }
        // The last gold value was not flushed, so it reached the file when the store closed: 787
        // in the first case, 788 in the second.
        PreferenceStore reopened(file);
        EXPECT_EQ(reopened.get_int("CURRENT_GOLD"), saved_gold + 10);
        EXPECT_EQ(reopened.get_int("LVL_COMPLETED"), 5);
        EXPECT_EQ(reopened.get_int("DEFAULT_VALUES"), 100);
        EXPECT_EQ(reopened.get_int("LVL_NO"), 2);
        // Only the first-start block sets SOUND_VOLUME and the save lacks it. It is therefore
        // absent in the first case and kept as 1.0 in the second.
        EXPECT_EQ(reopened.get_float("SOUND_VOLUME"), c.read_at_start ? 0.0f : 1.0f);
    }
}

// Counts how often the main file is opened, as a measure of real attempts, and compares that with
// the number of flush calls.
TEST_F(PreferenceStoreFailure, RetriesEveryFewSecondsButAtOnceOnPauseAndQuit) {
    prefs_test::ScopedFaultyVfs vfs;
    prefs_test::FakeClock time;
    faults().fail_opens = true;
    PreferenceStore store(db_path(), time.clock());
    // The one attempt made by the constructor; it is included in the totals below.
    ASSERT_EQ(faults().main_file_opens, 1);

    // 100 seconds of frames at 60 a second, a value changed in each.
    constexpr int kFrames = 6000;
    for (int frame = 0; frame < kFrames; ++frame) {
        // Integer division gives 16666666 ns, so 6000 frames come to just under 100 seconds.
        time.advance(std::chrono::nanoseconds(1'000'000'000 / 60));
        store.set_int("FRAME", frame);
        // Each frame's flush throws, also in the many frames where the file is not tried at all.
        EXPECT_EQ(thrown_by([&] { store.flush(); }), kStoreError);
    }
    // With an interval of 5 seconds, for example, this is 100 / 5 = 20, and 20 to 22 opens would
    // pass. The margin of 2 leaves room for the constructor's attempt and for rounding at the
    // ends.
    const int per_retry_wait = 100 / static_cast<int>(PreferenceStore::kRetryInterval.count());
    EXPECT_GE(faults().main_file_opens, per_retry_wait);
    EXPECT_LE(faults().main_file_opens, per_retry_wait + 2);

    // Pausing tries at once, however recent the last try.
    const int before = faults().main_file_opens;
    // The clock has not moved since the last frame, so any new attempt comes from flush_sync()
    // itself, and it must be exactly one.
    EXPECT_EQ(thrown_by([&] { store.flush_sync(); }), kStoreError);
    EXPECT_EQ(faults().main_file_opens, before + 1);
    faults().fail_opens = false;
    // Succeeds without skipping the retry wait, for the same reason.
    store.flush_sync();
    EXPECT_FALSE(store.has_pending());
    // Frames count from 0, so the newest value is 5999; the values of earlier frames were replaced
    // in memory.
    EXPECT_EQ(PreferenceStore(db_path()).get_int("FRAME"), kFrames - 1);
}

// ---- A folder the process may not write, in a child process without root's powers ----

enum ChildResult : int {
    kChildOk = 0,
    // The child reports its result as an exit code, of which the parent sees only 8 bits. The
    // values run from 10 to 23 and so arrive unchanged.
    kCannotDropPrivileges = 10,
    kCouldStillWrite,
    kConstructorThrew,
    kSavedValueNotRead,
    kFirstFlushDidNotThrowTheError,
    kValuesLostInMemory,
    kNothingPending,
    kLaterFlushDidNotThrowTheError,
    kFailureNotLoggedExactlyOnce,
    kCauseNotLogged,
    kCannotUnlockFolder,
    kRecoveryFlushFailed,
    kRecoveryNotLogged,
    kUnexpectedException,
};

// Takes an int because the value comes from WEXITSTATUS and may lie outside the enum, which the
// default branch covers.
const char* describe(int code) {
    switch (code) {
        case kChildOk:
            return "ok";
        case kCannotDropPrivileges:
            return "could not drop root privileges";
        case kCouldStillWrite:
            return "the folder was writable after all";
        case kConstructorThrew:
            return "the constructor threw";
        case kSavedValueNotRead:
            return "the saved value was not read";
        case kFirstFlushDidNotThrowTheError:
            return "the first flush did not throw PreferenceError with its message";
        case kValuesLostInMemory:
            return "get_* lost the values";
        case kNothingPending:
            return "has_pending() was false";
        case kLaterFlushDidNotThrowTheError:
            return "a later flush did not throw PreferenceError";
        case kFailureNotLoggedExactlyOnce:
            return "the failure was not logged exactly once";
        case kCauseNotLogged:
            return "the log did not name the cause";
        case kCannotUnlockFolder:
            return "could not make the folder writable";
        case kRecoveryFlushFailed:
            return "the flush after unlocking failed";
        case kRecoveryNotLogged:
            return "the recovery was not logged";
        case kUnexpectedException:
            return "unexpected exception";
        default:
            return "unknown child result";
    }
}

struct ReadOnlyCase {
    const char* name;
    // May name a subfolder that does not exist, as "saves/prefs.db" does; the store must then fail
    // to create it.
    std::string subpath;             // the store's file inside the locked folder
    bool saved_before = false;       // the folder already holds a save with CURRENT_GOLD 1234
    bool damaged_before = false;     // the folder already holds a damaged file
    bool child_owns_folder = false;  // the child can unlock the folder later and must then succeed
    const char* expected_log = "";   // what the failure line must say about the cause
};

bool drop_privileges() {
    // A user other than root is already bound by permission bits, so nothing has to be dropped.
    if (geteuid() != 0) return true;
    // The order matters: groups and group id can be changed only while the process is still root,
    // so setuid comes last. It cannot be undone, which is why this runs in a child and not in the
    // test process.
    return setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0 && geteuid() == kNobody;
}

// Runs in the forked child and returns the code of the first check that fails. gtest results
// recorded here would not reach the parent, so no EXPECT macros are used.
int run_read_only_child(const ReadOnlyCase& c, const std::filesystem::path& folder) {
    if (!drop_privileges()) return kCannotDropPrivileges;
    // The checks mean something only if the folder really is locked for this user.
    if (access(folder.c_str(), W_OK) == 0) return kCouldStillWrite;
    try {
        prefs_test::FakeClock time;
        PreferenceStore store(folder / c.subpath, time.clock());
        // A folder without write permission must still allow an existing save to be read.
        if (c.saved_before && store.get_int("CURRENT_GOLD") != 1234) return kSavedValueNotRead;

        store.set_int("CURRENT_GOLD", 1500);
        store.set_float("CAR_1_ENGINE_SLOT", 2.0f);
        store.set_string("EXIT_TIME", "05/01/2024 10:20:30");
        if (thrown_by([&] { store.flush(); }) != kStoreError) return kFirstFlushDidNotThrowTheError;
        if (store.get_int("CURRENT_GOLD") != 1500 || store.get_float("CAR_1_ENGINE_SLOT") != 2.0f ||
            store.get_string("EXIT_TIME") != "05/01/2024 10:20:30")
            return kValuesLostInMemory;
        if (!store.has_pending()) return kNothingPending;

        store.set_int("LVL_NO", 4);
        if (thrown_by([&] { store.flush(); }) != kStoreError) return kLaterFlushDidNotThrowTheError;
        // Nothing was set since the previous flush; it must throw again because older values are
        // still waiting.
        if (thrown_by([&] { store.flush(); }) != kStoreError) return kLaterFlushDidNotThrowTheError;
        if (store.get_int("LVL_NO") != 4 || store.get_int("CURRENT_GOLD") != 1500) return kValuesLostInMemory;
        // Three flushes have failed by now, and the streak is logged once.
        if (count_log_lines(kFailureLine) != 1) return kFailureNotLoggedExactlyOnce;
        if (count_log_lines(c.expected_log) != 1) return kCauseNotLogged;

        if (c.child_owns_folder) {
            // An owner may change the mode of a folder even without write permission on it, so the
            // child can unlock it from inside.
            if (chmod(folder.c_str(), 0755) != 0) return kCannotUnlockFolder;
            time.skip_retry_wait();
            // Caught here so that a failed recovery gets its own code; the outer handler would
            // report it as an unexpected exception.
            try {
                store.flush();
            } catch (const engine::PreferenceError&) {
                return kRecoveryFlushFailed;
            }
            if (store.has_pending()) return kRecoveryFlushFailed;
            if (count_log_lines(kRecoveryLine) != 1) return kRecoveryNotLogged;
        }
    } catch (...) {
        // No exception may leave this function, or the child would skip its _exit and carry on
        // inside the copied test run.
        return kUnexpectedException;
    }
    return kChildOk;
}

// The parent prepares and locks one folder per case, the child uses the store in it, and the
// parent then checks the exit code and the files.
TEST_F(PreferenceStoreFailure, ReadOnlyFolderKeepsValuesInMemoryAndRetries) {
    const ReadOnlyCase cases[] = {
        {"new file", "prefs.db", false, false, false, "is not writable"},
        {"new folder", "saves/prefs.db", false, false, false, "could not create the folder"},
        {"existing save", "prefs.db", true, false, false, "read 1 saved value from"},
        {"damaged file that cannot be moved aside", "prefs.db", false, true, false, "could not be moved aside"},
        {"folder becomes writable again", "prefs.db", false, false, true, "is not writable"},
    };
    const bool root = geteuid() == 0;
    // The unprivileged child must be able to reach the folders.
    std::filesystem::permissions(folder_.path(), static_cast<std::filesystem::perms>(0755));

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const ReadOnlyCase& c = cases[i];
        SCOPED_TRACE(c.name);
        // The child inherits the captured log through fork, so it must be empty for the child's
        // counts to hold.
        engine::debug_log().clear_captured();
        const auto folder = folder_ / ("case" + std::to_string(i));
        std::filesystem::create_directory(folder);
        const auto file = folder / c.subpath;
        if (c.saved_before) {
            PreferenceStore saved(file);
            saved.set_int("CURRENT_GOLD", 1234);
            // Syncs and closes the save before the folder is locked, since neither would be
            // possible for the child afterwards.
            saved.flush_sync();
        }
        if (c.damaged_before) prefs_test::write_bytes(file, "not a database");
        if (std::filesystem::exists(file))
            std::filesystem::permissions(file, static_cast<std::filesystem::perms>(0644));
        // Taken before the child runs and compared afterwards, to show that a locked file keeps
        // its contents.
        const std::string before = prefs_test::read_bytes(file);
        // Root ignores permission bits, so for root the child runs as nobody: a root-owned 0755 folder
        // locks it out, a nobody-owned 0555 one it can unlock itself.
        if (root && c.child_owns_folder) {
            ASSERT_EQ(chown(folder.c_str(), kNobody, kNobody), 0);
        }
        // Comes after all files are in place. When the test does not run as root, the user owns
        // the folder and 0555 takes away its own write permission.
        ASSERT_EQ(chmod(folder.c_str(), (root && !c.child_owns_folder) ? 0755 : 0555), 0);

        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // _exit ends the child without running destructors or exit handlers. Otherwise the copied
        // fixture could clean up the folder the parent is still using.
        if (child == 0) _exit(run_read_only_child(c, folder));
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // A child killed by a signal has no exit code, so this is checked before WEXITSTATUS is
        // used.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), kChildOk) << describe(WEXITSTATUS(status));

        if (c.child_owns_folder) {
            // A new store in the parent reads what the child wrote after unlocking, including
            // LVL_NO, which was set between two failed flushes.
            PreferenceStore reopened(file);
            EXPECT_EQ(reopened.get_int("CURRENT_GOLD"), 1500);
            EXPECT_EQ(reopened.get_float("CAR_1_ENGINE_SLOT"), 2.0f);
            EXPECT_EQ(reopened.get_string("EXIT_TIME"), "05/01/2024 10:20:30");
            EXPECT_EQ(reopened.get_int("LVL_NO"), 4);
        } else {
            // Nothing in the locked folder changed.
            EXPECT_TRUE(prefs_test::read_bytes(file) == before);
            // A damaged file that could not be moved must stay under its own name, without a
            // partial copy beside it.
            EXPECT_TRUE(prefs_test::corrupt_copies(folder).empty());
        }
    }
}

}  // namespace
