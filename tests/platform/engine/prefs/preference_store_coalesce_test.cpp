// Coalesced keys: values republished every frame are stored at most once a second, and at once on pause,
// quit and close, while every other key is still stored by the flush of the frame that changed it.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "platform/engine/prefs/preference_store.hpp"
#include "prefs_test_support.hpp"

namespace {

using engine::PreferenceStore;
using namespace std::chrono_literals;

class PreferenceStoreCoalesce : public prefs_test::PrefsFixture {
protected:
    std::string stored(const std::string& key) const {
        auto row = prefs_test::raw_row(db_path(), key);
        return row ? row->text : "(absent)";
    }
    prefs_test::FakeClock time;
};

// Sixty frames of a speed that changes every frame, at 60 frames a second: one transaction, not sixty.
TEST_F(PreferenceStoreCoalesce, AFrameOfOnlyCoalescedChangesWritesNothingUntilTheIntervalIsUp) {
    PreferenceStore store(db_path(), time.clock());
    store.set_coalesced("SPEED");
    store.set_int("SETUP", 1);
    store.flush();
    const int before = prefs_test::count_wal_commits(db_path());
    for (int frame = 0; frame < 120; ++frame) {
        store.set_float("SPEED", static_cast<float>(frame) + 0.5f);
        store.flush();
        time.advance(std::chrono::microseconds(16'667));
    }
    // Frames 0 and 60 reach the file: the first change, then the first flush a second later.
    EXPECT_EQ(prefs_test::count_wal_commits(db_path()) - before, 2);
    EXPECT_EQ(stored("SPEED"), "60.5");
    EXPECT_TRUE(store.has_pending());
    EXPECT_EQ(store.get_float("SPEED"), 119.5f);
}

// A durable key is on disk when its frame's flush returns, even while a coalesced one waits; the waiting
// value rides along with the next write once its interval is up.
TEST_F(PreferenceStoreCoalesce, DurableKeysAreStoredAtTheEndOfTheirFrameWhileCoalescedOnesWait) {
    PreferenceStore store(db_path(), time.clock());
    store.set_coalesced("SPEED");
    store.set_float("SPEED", 1.0f);
    store.flush();  // the first change of a coalesced key is stored at once and starts its interval
    store.set_float("SPEED", 2.0f);
    store.set_int("COINS", 250);
    store.flush();
    EXPECT_EQ(stored("COINS"), "250");
    EXPECT_EQ(stored("SPEED"), "1.0");
    time.advance(PreferenceStore::kCoalesceInterval);
    store.set_int("COINS", 260);
    store.flush();
    EXPECT_EQ(stored("COINS"), "260");
    EXPECT_EQ(stored("SPEED"), "2.0");
    EXPECT_FALSE(store.has_pending());
}

// Pause and quit (flush_sync) and closing the store do not wait for the interval.
TEST_F(PreferenceStoreCoalesce, PauseQuitAndCloseStoreWaitingValuesAtOnce) {
    {
        PreferenceStore store(db_path(), time.clock());
        store.set_coalesced("SPEED");
        store.set_float("SPEED", 1.0f);
        store.flush();
        store.set_float("SPEED", 3.0f);
        store.flush();
        EXPECT_EQ(stored("SPEED"), "1.0");
        store.flush_sync();
        EXPECT_EQ(stored("SPEED"), "3.0");
        store.set_float("SPEED", 4.0f);
        store.flush();
        EXPECT_EQ(stored("SPEED"), "3.0");
    }
    EXPECT_EQ(stored("SPEED"), "4.0");
}

// Marking a key coalesced does not make it exist, and a value already saved reads back as before.
TEST_F(PreferenceStoreCoalesce, MarkingAKeyKeepsItsSavedValueAndStoresNothing) {
    {
        PreferenceStore store(db_path(), time.clock());
        store.set_int("CAM", 3);
        store.flush();
    }
    PreferenceStore store(db_path(), time.clock());
    store.set_coalesced("CAM");
    store.set_coalesced("NEVER_SET");
    EXPECT_TRUE(store.is_coalesced("CAM"));
    EXPECT_FALSE(store.is_coalesced("OTHER"));
    EXPECT_EQ(store.get_int("CAM"), 3);
    EXPECT_FALSE(store.has_pending());
    store.flush_sync();
    EXPECT_EQ(stored("NEVER_SET"), "(absent)");
}

// The car publishes its drift flag and camera view as integers whose first value is often 0: a key
// marked coalesced before it was ever set holds no value yet, so that first 0 is a change, stored
// with its type, and until then the key reads as absent.
TEST_F(PreferenceStoreCoalesce, AMarkedKeyHoldsNothingUntilSetAndItsFirstValueIsStoredWhateverItIs) {
    struct Case {
        const char* key;
        std::function<void(PreferenceStore&)> set;
        int type;  // 0 int, 1 float, 2 text
        const char* text;
    };
    const Case cases[] = {
        {"FLAG", [](PreferenceStore& s) { s.set_int("FLAG", 0); }, 0, "0"},
        {"SPEED", [](PreferenceStore& s) { s.set_float("SPEED", 0.0f); }, 1, "0.0"},
        {"NAME", [](PreferenceStore& s) { s.set_string("NAME", ""); }, 2, ""},
        {"VIEW", [](PreferenceStore& s) { s.set_int("VIEW", 4); }, 0, "4"},
    };
    PreferenceStore store(db_path(), time.clock());
    for (const Case& c : cases) store.set_coalesced(c.key);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_FALSE(store.is_set(c.key));
        c.set(store);
    }
    EXPECT_TRUE(store.has_pending());
    store.flush_sync();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        auto row = prefs_test::raw_row(db_path(), c.key);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->type, c.type);
        EXPECT_EQ(row->text, c.text);
    }
    // Marked and never set: still nothing, and text reads as empty rather than a number's text.
    store.set_coalesced("UNSET");
    EXPECT_EQ(store.get_string("UNSET"), "");
    EXPECT_EQ(store.get_int("UNSET"), 0);
    EXPECT_FALSE(store.is_set("UNSET"));
    store.flush_sync();
    EXPECT_EQ(stored("UNSET"), "(absent)");
}

}  // namespace
