// A damaged or foreign file at the store's path is moved aside, logged, and replaced by a fresh store.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <time.h>

#include <chrono>
#include <functional>
#include <random>
#include <regex>
#include <string>

#include "platform/engine/prefs/corrupt_file_quarantine.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "prefs_test_support.hpp"

namespace {

using engine::PreferenceStore;
using prefs_test::read_bytes;
using prefs_test::write_bytes;

// Plants damaged or foreign bytes at the fixture's database path, opens a PreferenceStore there,
// and checks the folder, the captured log and the values read after a reopen. Unusable contents
// must be moved away and leave an empty store, while a preferences table that merely has the wrong
// layout is copied aside and its values carried into a rebuilt table. The fixture helpers build
// their databases under another name and hand on only the bytes. Garbage comes from seeded
// generators, so the expected bytes can be made again for comparison. The last fixture calls the
// quarantine function directly with a fixed time.
std::string random_bytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xff);
    return bytes;
}

class PreferenceStoreCorrupt : public prefs_test::PrefsFixture {
protected:
    // The bytes of a healthy store file holding enough rows to span several pages.
    std::string healthy_database() {
        const auto source = folder_ / "source.db";
        {
            PreferenceStore store(source);
            // The values alone take 300 * 40 = 12000 bytes, so the file reaches past byte 8192 and
            // the damaged-page case has a whole second page to overwrite.
            for (int i = 0; i < 300; ++i) store.set_string("KEY_" + std::to_string(i), std::string(40, 'v'));
            // The caller reads the main file alone, so the rows must first leave the write-ahead
            // log.
            store.flush_sync();
        }
        std::string bytes = read_bytes(source);
        std::filesystem::remove(source);
        return bytes;
    }

    // The default schema has the store's table name but other columns, so a check of the name
    // alone would accept it.
    std::string foreign_database(
        const char* schema =
            "CREATE TABLE preferences (name TEXT, setting INTEGER); INSERT INTO preferences VALUES ('a', 1)") {
        const auto source = folder_ / "foreign.db";
        sqlite3* db = nullptr;
        sqlite3_open(source.c_str(), &db);
        // Catches a schema that SQLite refuses, such as the fts5 table where that module is not
        // built in; the case would otherwise run on a file without its table.
        EXPECT_EQ(sqlite3_exec(db, schema, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
        std::string bytes = read_bytes(source);
        std::filesystem::remove(source);
        return bytes;
    }
};

struct CorruptCase {
    const char* name;
    // Called only when its case comes up, because the database helpers need the folder to create
    // their source file in.
    std::function<std::string()> contents;
    // Also plants a garbage -wal file, which must move together with the main file.
    bool with_log_files;
};

TEST_F(PreferenceStoreCorrupt, UnusableFileIsMovedAsideAndAFreshStoreWorks) {
    const CorruptCase cases[] = {
        {"random bytes", [] { return random_bytes(8192, 7); }, true},
        {"text file", [] { return std::string("CURRENT_GOLD=500\nLVL_NO=3\n"); }, false},
        {"truncated header", [this] { return healthy_database().substr(0, 40); }, false},
        {"header then garbage", [this] { return healthy_database().substr(0, 100) + random_bytes(4000, 8); }, false},
        {"damaged page",
         [this] {
             // Bytes 4096 to 8191 are replaced and the header on the first page stays intact, so
             // looking at the header alone cannot reveal this damage.
             std::string bytes = healthy_database();
             const std::string garbage = random_bytes(4096, 9);
             bytes.replace(4096, garbage.size(), garbage);  // the second page
             return bytes;
         },
         false},
        {"foreign table layout", [this] { return foreign_database(); }, false},
        // SQLite names are the same in any case: this is the table the game would read.
        {"foreign table named in capitals",
         [this] { return foreign_database("CREATE TABLE PREFERENCES (name TEXT, setting INTEGER)"); }, false},
        // Something under the table's name that is not a table: no table can be made there.
        {"a view of our columns",
         [this] {
             return foreign_database(
                 "CREATE TABLE kept (key TEXT PRIMARY KEY, type INTEGER, value);"
                 "CREATE VIEW preferences AS SELECT key, type, value FROM kept");
         },
         false},
        {"an index", [this] { return foreign_database("CREATE TABLE t (a); CREATE INDEX preferences ON t (a)"); },
         false},
        {"a virtual table of our columns",
         [this] { return foreign_database("CREATE VIRTUAL TABLE preferences USING fts5(key, type, value)"); }, false},
    };
    // Eight date digits and six time digits, matched over the whole name: a copy ending in a
    // further "-2" would fail, which is one reason the folder is emptied after each case.
    const std::regex copy_name(R"(prefs\.db\.corrupt-\d{8}-\d{6})");

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The log counts below expect exactly 1, so lines from the previous case must go first.
        engine::debug_log().clear_captured();
        const std::string garbage = c.contents();
        write_bytes(db_path(), garbage);
        auto wal = db_path();
        // += appends to the file name without a separator, which gives the name under which SQLite
        // looks for the log.
        wal += "-wal";
        if (c.with_log_files) write_bytes(wal, random_bytes(5000, 10));

        {
            // The constructor alone must set the file aside: the copy is looked for before
            // anything is set or flushed.
            PreferenceStore store(db_path());
            const auto copies = prefs_test::corrupt_copies(folder_.path());
            ASSERT_EQ(copies.size(), 1u);
            EXPECT_TRUE(std::regex_match(copies[0].filename().string(), copy_name)) << copies[0];
            // Compared inside EXPECT_TRUE so that a failure does not print kilobytes of binary
            // data.
            EXPECT_TRUE(read_bytes(copies[0]) == garbage) << "the moved copy differs from the original";
            if (c.with_log_files) {
                auto moved_wal = copies[0];
                moved_wal += "-wal";
                // Seed 10 and size 5000 give the same bytes as the ones planted above.
                EXPECT_TRUE(read_bytes(moved_wal) == random_bytes(5000, 10)) << "the moved log differs";
            }
            EXPECT_EQ(prefs_test::count_log_lines("moved it to " + copies[0].string()), 1);
            EXPECT_EQ(prefs_test::count_log_lines(db_path().string() + " is not a readable preference database"), 1);

            // The fresh store must hold nothing from the old file, not even in the text case,
            // whose contents mention CURRENT_GOLD=500.
            EXPECT_EQ(store.get_int("CURRENT_GOLD"), 0);
            store.set_int("CURRENT_GOLD", 500);
            store.flush();
        }
        // A second open shows that the replacement is itself a valid database: the value is there
        // and the count of copies stays at 1.
        PreferenceStore reopened(db_path());
        EXPECT_EQ(reopened.get_int("CURRENT_GOLD"), 500);
        EXPECT_EQ(prefs_test::corrupt_copies(folder_.path()).size(), 1u);

        for (const auto& entry : std::filesystem::directory_iterator(folder_.path()))
            std::filesystem::remove(entry.path());
    }
}

TEST_F(PreferenceStoreCorrupt, TableOfTheWrongLayoutIsCopiedAsideAndRebuiltWithTheNewestValues) {
    // All three tables have key, type and value, so their rows can be rescued. The first two
    // accept the same key twice, the second because types 0 and 1 make different primary keys.
    const std::pair<const char*, const char*> layouts[] = {
        {"no primary key", "CREATE TABLE preferences (key TEXT, type INTEGER, value)"},
        {"key and type as the key",
         "CREATE TABLE preferences (key TEXT, type INTEGER, value, PRIMARY KEY (key, type))"},
        {"another column", "CREATE TABLE preferences (key TEXT PRIMARY KEY, type INTEGER, value, note TEXT)"},
    };
    for (const auto& [name, create] : layouts) {
        SCOPED_TRACE(name);
        engine::debug_log().clear_captured();
        // Copies left by the previous layout would break the count of exactly one below.
        for (const auto& entry : std::filesystem::directory_iterator(folder_.path()))
            std::filesystem::remove(entry.path());
        sqlite3* db = nullptr;
        sqlite3_open(db_path().c_str(), &db);
        sqlite3_exec(db, create, nullptr, nullptr, nullptr);
        // An older copy of a key, then its newest, stored as a float.
        const bool dup_allowed = std::string(name) != "another column";
        // With key as the primary key, a repeated CURRENT_GOLD would make the whole INSERT fail,
        // so the last layout gets only the newest value. The tables therefore start with 3, 3 and
        // 2 rows.
        sqlite3_exec(db,
                     dup_allowed ? "INSERT INTO preferences (key, type, value) VALUES ('CURRENT_GOLD', 0, 100),"
                                   "('LVL_NO', 0, 3), ('CURRENT_GOLD', 1, 777.0)"
                                 : "INSERT INTO preferences (key, type, value) VALUES ('CURRENT_GOLD', 1, 777.0),"
                                   "('LVL_NO', 0, 3)",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
        const int rows_before = prefs_test::raw_row_count(db_path());

        {
            PreferenceStore store(db_path());
            // The later row wins over the older 100, and the float 777.0 reads as the integer 777.
            EXPECT_EQ(store.get_int("CURRENT_GOLD"), 777);
            EXPECT_EQ(store.get_int("LVL_NO"), 3);
            // Five flushed writes, 778 to 782. In a table without a unique key, inserts meant to
            // replace would pile up rows instead of leaving the count at 2.
            for (int gold = 778; gold < 783; ++gold) {
                store.set_int("CURRENT_GOLD", gold);
                store.flush();
            }
            EXPECT_EQ(prefs_test::raw_row_count(db_path()), 2) << "each write replaces its key's row";
        }
        const auto copies = prefs_test::corrupt_copies(folder_.path());
        ASSERT_EQ(copies.size(), 1u);
        // Still 3 rows where a key was doubled, so the copy must be made before duplicates are
        // dropped.
        EXPECT_EQ(prefs_test::raw_row_count(copies[0]), rows_before) << "the copy is the table as it was found";
        EXPECT_EQ(prefs_test::count_log_lines("copied it to " + copies[0].string()), 1);
        PreferenceStore reopened(db_path());
        EXPECT_EQ(reopened.get_int("CURRENT_GOLD"), 782);
        EXPECT_EQ(reopened.get_int("LVL_NO"), 3);
        EXPECT_EQ(prefs_test::corrupt_copies(folder_.path()).size(), 1u) << "a rebuilt table is not copied again";
    }
}

TEST_F(PreferenceStoreCorrupt, EmptyFileIsAFreshDatabaseNotACorruptOne) {
    write_bytes(db_path(), "");
    {
        PreferenceStore store(db_path());
        store.set_int("LVL_NO", 2);
        store.flush();
    }
    // SQLite itself takes a zero-length file as a new database, so there is nothing to set aside.
    EXPECT_TRUE(prefs_test::corrupt_copies(folder_.path()).empty());
    EXPECT_EQ(PreferenceStore(db_path()).get_int("LVL_NO"), 2);
}

// Fixes the time zone to UTC for each test, so that the time in a copy's name does not depend on
// the machine.
class PreferenceCorruptFileQuarantine : public prefs_test::PrefsFixture {
protected:
    void SetUp() override {
        PrefsFixture::SetUp();
        // Copied into a string because the pointer from getenv may no longer be valid after
        // setenv.
        if (const char* tz = getenv("TZ")) saved_tz_ = tz;
        setenv("TZ", "UTC", 1);
        // Makes the C library read the changed TZ; the same is needed after restoring it.
        tzset();
    }
    void TearDown() override {
        // An empty optional means TZ was not set at all, which is restored by unsetting it rather
        // than by setting it to an empty text.
        if (saved_tz_)
            setenv("TZ", saved_tz_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        PrefsFixture::TearDown();
    }
    std::optional<std::string> saved_tz_;
};

TEST_F(PreferenceCorruptFileQuarantine, NamesCopiesByTimeAndNeverOverwritesAnEarlierOne) {
    using namespace std::chrono;
    // 1 May 2024, 10:20:30 UTC, which must appear in the name as 20240501-102030.
    const auto when = sys_days{2024y / May / 1} + 10h + 20min + 30s;

    write_bytes(db_path(), "first");
    write_bytes(folder_ / "prefs.db-shm", "first shm");
    const auto first = engine::move_aside_corrupt_file(db_path(), when);
    ASSERT_TRUE(first.moved) << first.error;
    EXPECT_EQ(first.moved_to, folder_ / "prefs.db.corrupt-20240501-102030");
    // The side file keeps its suffix at the very end, after the time, so it still matches the name
    // of the moved main file.
    EXPECT_EQ(read_bytes(folder_ / "prefs.db.corrupt-20240501-102030-shm"), "first shm");
    EXPECT_FALSE(std::filesystem::exists(folder_ / "prefs.db-shm"));

    write_bytes(db_path(), "second");
    // The same time again forces a name clash; the second copy must take "-2" and leave the first
    // one's bytes alone.
    const auto second = engine::move_aside_corrupt_file(db_path(), when);
    ASSERT_TRUE(second.moved) << second.error;
    EXPECT_EQ(second.moved_to, folder_ / "prefs.db.corrupt-20240501-102030-2");
    EXPECT_EQ(read_bytes(first.moved_to), "first");
    EXPECT_EQ(read_bytes(second.moved_to), "second");
    EXPECT_FALSE(std::filesystem::exists(db_path()));
}

}  // namespace
