// A save file deep in the folder tree: SQLite takes file names of at most 512 bytes, and the store must
// save, reopen, read without writing and set a damaged file aside there all the same.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/engine/prefs/preference_database.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "prefs_test_support.hpp"

namespace {

using engine::PreferenceStore;

class PreferenceStoreLongPath : public prefs_test::PrefsFixture {
protected:
    // A folder whose path is at least `length` bytes, in steps of 100-character folders.
    std::filesystem::path deep_folder(std::size_t length) const {
        std::filesystem::path folder = folder_.path();
        for (char name = 'a'; folder.string().size() < length; ++name) folder /= std::string(100, name);
        return folder;
    }
};

TEST_F(PreferenceStoreLongPath, SavesAndReopensAtAnyDepth) {
    for (std::size_t length : {300u, 490u, 520u, 1200u, 3000u}) {
        SCOPED_TRACE("folder of " + std::to_string(length) + " bytes");
        const auto file = deep_folder(length) / "preferences.db";
        {
            PreferenceStore store(file);
            store.set_int("CURRENT_GOLD", 740);
            store.set_string("NAME", "deep");
            EXPECT_NO_THROW(store.flush_sync());
            EXPECT_EQ(store.problem(), "");
        }
        EXPECT_TRUE(std::filesystem::is_regular_file(file));
        PreferenceStore reopened(file);
        EXPECT_EQ(reopened.get_int("CURRENT_GOLD"), 740);
        EXPECT_EQ(reopened.get_string("NAME"), "deep");
        reopened.set_int("CURRENT_GOLD", 741);
        EXPECT_NO_THROW(reopened.flush());
    }
}

TEST_F(PreferenceStoreLongPath, ReadsWithoutWritingAtAnyDepth) {
    const auto file = deep_folder(900) / "preferences.db";
    {
        PreferenceStore store(file);
        store.set_int("LVL_COMPLETED", 4);
        store.flush_sync();
    }
    std::string why;
    const auto rows = engine::PreferenceDatabase::read_only_snapshot(file, why);
    ASSERT_TRUE(rows) << why;
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ((*rows)[0].key, "LVL_COMPLETED");
    EXPECT_EQ((*rows)[0].value.as_int(), 4);
}

TEST_F(PreferenceStoreLongPath, ADamagedFileDeepDownIsSetAsideAndAFreshStoreWorks) {
    const auto folder = deep_folder(700);
    std::filesystem::create_directories(folder);
    const auto file = folder / "preferences.db";
    prefs_test::write_bytes(file, std::string(5000, 'x'));
    {
        PreferenceStore store(file);
        EXPECT_EQ(prefs_test::corrupt_copies(folder).size(), 1u);
        store.set_int("CURRENT_GOLD", 500);
        EXPECT_NO_THROW(store.flush());
    }
    EXPECT_EQ(PreferenceStore(file).get_int("CURRENT_GOLD"), 500);
}

}  // namespace
