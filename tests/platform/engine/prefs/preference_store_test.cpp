// The preference store on a real SQLite file: round trips, odd keys, one transaction per flush, syncing.
#include "platform/engine/prefs/preference_store.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "prefs_test_support.hpp"

namespace {

using engine::PreferenceStore;
using prefs_test::count_wal_commits;
using prefs_test::raw_row;
using prefs_test::read_bytes;
using namespace std::string_literals;

// Drives a PreferenceStore on the fixture's database path and checks it from two sides: another
// store opened on the same file shows what was really saved, and raw reads of rows, commits and
// log bytes show what is on disk while the first store is still open. Setters change values in
// memory and leave them pending, flush writes the pending ones to the write-ahead log as one
// transaction, flush_sync carries the log into the main file, and closing stores whatever is left.
class PreferenceStoreFile : public prefs_test::PrefsFixture {};

TEST_F(PreferenceStoreFile, ValuesOfEachTypeSurviveReopenWithTheirType) {
    // SQLite turns a NaN bound as a double into NULL, so this value does not survive a plain round
    // trip by itself.
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    const float kInf = std::numeric_limits<float>::infinity();
    // The smallest positive float, which would come back as 0 if tiny values were flushed to zero
    // on the way.
    const float kTiny = std::numeric_limits<float>::denorm_min();
    const float floats[] = {3.0f, 0.1f, -0.0f, kInf, -kInf, kNaN, kTiny, std::numeric_limits<float>::max()};
    // "12" and "1e5" would become numbers in a column with numeric affinity, and the s suffix
    // keeps the zero byte and the b after it in the text.
    const std::string texts[] = {
        "05/01/2024 10:20:30",  "", "12", "1e5", "M\xc3\xbcller \xe6\xbc\xa2 \xf0\x9f\x9a\x97", "a\0b"s,
        std::string(10000, 'x')};
    {
        // The inner scope closes this store, so the values below come from the file and not from
        // its memory.
        PreferenceStore store(db_path());
        store.set_int("INT_MIN", std::numeric_limits<std::int32_t>::min());
        store.set_int("INT_MAX", std::numeric_limits<std::int32_t>::max());
        store.set_int("BEYOND_FLOAT", 16777217);  // not representable as float: would change if stored as one
        for (std::size_t i = 0; i < std::size(floats); ++i) store.set_float("F" + std::to_string(i), floats[i]);
        for (std::size_t i = 0; i < std::size(texts); ++i) store.set_string("T" + std::to_string(i), texts[i]);
        store.flush();
    }
    PreferenceStore store(db_path());
    EXPECT_EQ(store.get_int("INT_MIN"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store.get_int("INT_MAX"), std::numeric_limits<std::int32_t>::max());
    // This is 2^24 + 1; a detour through float would give 16777216.
    EXPECT_EQ(store.get_int("BEYOND_FLOAT"), 16777217);
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        SCOPED_TRACE("float " + std::to_string(i));
        // Compared by bits, because NaN never equals itself and -0.0 == 0.0 would hide a lost
        // sign.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store.get_float("F" + std::to_string(i))),
                  std::bit_cast<std::uint32_t>(floats[i]));
    }
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        SCOPED_TRACE("text " + std::to_string(i));
        EXPECT_EQ(store.get_string("T" + std::to_string(i)), texts[i]);
        EXPECT_EQ(store.get_int("T" + std::to_string(i)), 0);  // numeric text was not turned into a number
    }
    // The stored type came back too: the same value with its own type is no change, another type is.
    store.set_float("F0", 3.0f);
    store.set_string("T2", "12");
    store.set_int("BEYOND_FLOAT", 16777217);
    EXPECT_FALSE(store.has_pending());
    // The same number as the stored 3.0f but another type, which counts as a change and must be
    // written.
    store.set_int("F0", 3);
    EXPECT_TRUE(store.has_pending());
    // Absent keys read as zero or empty text in each type, without an error.
    EXPECT_EQ(store.get_int("NEVER_WRITTEN"), 0);
    EXPECT_EQ(store.get_float("NEVER_WRITTEN"), 0.0f);
    EXPECT_EQ(store.get_string("NEVER_WRITTEN"), "");
}

TEST_F(PreferenceStoreFile, AMarkerIsSetByAnyValueThatIsNotZeroWhateverItsType) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*write)(PreferenceStore&);
        bool set;
    };
    // The text cases need more than get_int, which gives 0 for text: "100" and "yes" both count as
    // set, while " 0 " counts as zero despite its spaces.
    const Case cases[] = {
        {"int 100", [](PreferenceStore& s) { s.set_int("MARKER", 100); }, true},
        {"float 0.5", [](PreferenceStore& s) { s.set_float("MARKER", 0.5f); }, true},
        {"text '100'", [](PreferenceStore& s) { s.set_string("MARKER", "100"); }, true},
        {"text 'yes'", [](PreferenceStore& s) { s.set_string("MARKER", "yes"); }, true},
        {"empty text", [](PreferenceStore& s) { s.set_string("MARKER", ""); }, false},
        {"text '0'", [](PreferenceStore& s) { s.set_string("MARKER", " 0 "); }, false},
        {"int 0", [](PreferenceStore& s) { s.set_int("MARKER", 0); }, false},
        {"float 0.0", [](PreferenceStore& s) { s.set_float("MARKER", 0.0f); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both stores of the previous case are closed by now, so removing the file leaves no
        // MARKER behind that could decide this case.
        std::filesystem::remove(db_path());
        {
            PreferenceStore store(db_path());
            // Not flushed here: closing the store at the end of the scope writes the value.
            c.write(store);
        }
        PreferenceStore reopened(db_path());
        EXPECT_EQ(reopened.is_set("MARKER"), c.set);
        EXPECT_FALSE(reopened.is_set("ABSENT"));
    }
}

TEST_F(PreferenceStoreFile, OddKeysAreStoredExactlyAndKeptApart) {
    // The quotes and "?1" would break or change SQL built by pasting in the key. The variants in
    // case and spaces would merge under a loose comparison, and "a" and "a\0b" would merge if keys
    // ended at the first zero byte.
    const std::vector<std::string> keys = {
        "'; DROP TABLE preferences; --",
        "\"); DELETE FROM preferences; --",
        "it's",
        "",
        " CURRENT_GOLD",
        "CURRENT_GOLD ",
        "CURRENT_GOLD",
        "current_gold",
        "Current_Gold",
        "?1",
        "%s%n",
        "\xd0\xba\xd0\xbb\xd1\x8e\xd1\x87",  // Cyrillic
        "\xf0\x9f\x9a\x97",                  // emoji
        "a\0b"s,
        "a",
        "line\nbreak",
    };
    {
        PreferenceStore store(db_path());
        // Values run from 100 to 115, so none equals the 0 that a missing key returns.
        for (std::size_t i = 0; i < keys.size(); ++i) store.set_int(keys[i], static_cast<std::int32_t>(i + 100));
        store.flush();
    }
    // One row per key: had two keys been merged, the count would be lower.
    EXPECT_EQ(prefs_test::raw_row_count(db_path()), static_cast<int>(keys.size()));
    PreferenceStore store(db_path());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(store.get_int(keys[i]), static_cast<std::int32_t>(i + 100));
    }
    // Differs from a stored key only in the case of its last letter and was never set, so it must
    // not find a neighbour's value.
    EXPECT_EQ(store.get_int("CURRENT_GOLd"), 0);
}

TEST_F(PreferenceStoreFile, EachFlushWithChangesIsOneTransactionAndAnEmptyFlushWritesNothing) {
    PreferenceStore store(db_path());
    // Taken after opening, so commits made while setting up the file are not counted as flushes.
    const int before = count_wal_commits(db_path());

    store.set_int("CURRENT_GOLD", 500);
    store.set_int("LVL_NO", 1);
    store.set_float("CAR_1_ENGINE_SLOT", 2.0f);
    store.set_string("EXIT_TIME", "05/01/2024 10:20:30");
    store.set_int("LVL_NO", 2);  // changed twice in one frame: written once, with the last value
    store.set_int("SOUND", 0);
    store.flush();
    EXPECT_EQ(count_wal_commits(db_path()), before + 1);
    EXPECT_FALSE(store.has_pending());

    // Visible to another connection as soon as flush() returned.
    const auto level = raw_row(db_path(), "LVL_NO");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->text, "2");
    // Checks SQLite's own storage class as well as the text: integers must be kept as integers
    // and, below, floats as floating point. The type column is the store's separate record of the
    // type.
    EXPECT_EQ(level->sql_type, SQLITE_INTEGER);
    const auto slot = raw_row(db_path(), "CAR_1_ENGINE_SLOT");
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->type, static_cast<int>(engine::PreferenceType::kFloat));
    EXPECT_EQ(slot->sql_type, SQLITE_FLOAT);

    auto wal = db_path();
    wal += "-wal";
    // Comparing the whole log is stricter than counting commits: it would also show a write that
    // never committed.
    const std::string log_after_write = read_bytes(wal);
    store.flush();
    store.set_int("CURRENT_GOLD", 500);  // unchanged value: nothing to write
    store.flush();
    EXPECT_EQ(read_bytes(wal), log_after_write);

    store.set_int("CURRENT_GOLD", 501);
    store.set_int("DEFAULT_VALUES", 100);
    store.flush();
    // Two changed keys add a single commit, and the two flushes without changes added none.
    EXPECT_EQ(count_wal_commits(db_path()), before + 2);
    EXPECT_EQ(raw_row(db_path(), "CURRENT_GOLD")->text, "501");
}

// A copy of the file kept elsewhere (the browser's IndexedDB) is written when this count moves: once per
// transaction stored, never for a flush that stored nothing.
TEST_F(PreferenceStoreFile, CommitsCountsEachStoredTransactionAndNothingElse) {
    PreferenceStore store(db_path());
    const int before = count_wal_commits(db_path());
    // The counter starts at zero even though opening has just created the database, so setup does
    // not count as a stored transaction.
    EXPECT_EQ(store.commits(), 0u);
    store.set_int("CURRENT_GOLD", 500);
    store.set_int("LVL_NO", 2);
    store.flush();
    EXPECT_EQ(store.commits(), 1u);
    store.flush();
    store.set_int("CURRENT_GOLD", 500);  // unchanged value: nothing to write
    store.flush();
    EXPECT_EQ(store.commits(), 1u);
    store.set_int("CURRENT_GOLD", 501);
    store.flush();
    EXPECT_EQ(store.commits(), 2u);
    // The store's own counter must agree with the commits really found in the log.
    EXPECT_EQ(count_wal_commits(db_path()) - before, 2);
}

TEST_F(PreferenceStoreFile, FlushSyncMovesTheValuesIntoTheMainFile) {
    PreferenceStore store(db_path());
    store.set_int("CURRENT_GOLD", 777);
    store.flush();
    // Read the main file alone, ignoring the write-ahead log: the value is not there yet.
    EXPECT_FALSE(raw_row(db_path(), "CURRENT_GOLD", "?immutable=1"));
    store.flush_sync();
    const auto row = raw_row(db_path(), "CURRENT_GOLD", "?immutable=1");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text, "777");
    auto wal = db_path();
    wal += "-wal";
    // Empty while the store is still open, so the log was truncated too; a plain checkpoint copies
    // the pages but leaves the log file at its size.
    EXPECT_EQ(std::filesystem::file_size(wal), 0u);
}

TEST_F(PreferenceStoreFile, CreatesMissingFoldersAndReportsItsFile) {
    // Two folder levels are missing, one with a space in its name.
    const auto nested = folder_.path() / "Drift Garage" / "saves" / "prefs.db";
    {
        PreferenceStore store(nested);
        EXPECT_EQ(store.file(), nested);
        store.set_int("FIRST_TIME_VALUES", 100);
        store.flush();
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(nested));
    EXPECT_EQ(PreferenceStore(nested).get_int("FIRST_TIME_VALUES"), 100);
    // Creating folders is part of a normal first start and must not be logged as a problem.
    EXPECT_EQ(prefs_test::count_log_lines("Preferences:"), 0);
}

TEST_F(PreferenceStoreFile, ClosingStoresWhatWasNotFlushedYet) {
    {
        PreferenceStore store(db_path());
        // No flush follows, so only the destructor can bring this value to the file.
        store.set_int("LVL_COMPLETED", 4);
    }
    EXPECT_EQ(PreferenceStore(db_path()).get_int("LVL_COMPLETED"), 4);
}

TEST_F(PreferenceStoreFile, AMovedStoreKeepsItsPendingValues) {
    PreferenceStore first(db_path());
    first.set_int("CURRENT_GOLD", 12);
    // The moved-from store lives until the end of the test and is destroyed after the second one,
    // so its destructor has to cope with having given everything away.
    PreferenceStore second(std::move(first));
    EXPECT_TRUE(second.has_pending());
    second.set_int("LVL_NO", 3);
    second.flush();
    // Opened while the second store is still open, so the values must come from its flush and not
    // from its closing.
    PreferenceStore reopened(db_path());
    EXPECT_EQ(reopened.get_int("CURRENT_GOLD"), 12);
    EXPECT_EQ(reopened.get_int("LVL_NO"), 3);
}

}  // namespace
