// The first-run blocks and the composed per-car keys.

#include "game/saved_state/first_run_blocks.hpp"

#include <gtest/gtest.h>

#include <variant>

#include "game/saved_state/car_key.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/prefs/preference_store.hpp"

namespace {

namespace keys = game::keys;
using engine::PreferenceStore;
using Value = std::variant<int, float>;

// The type held by the variant picks the getter, so the literal in a test is part of the
// expectation: 500 is read back with get_int, 1.0f with get_float. The key is printed on failure
// because most callers loop or list many keys.
void expect_value(const PreferenceStore& p, const std::string& key, Value v) {
    if (std::holds_alternative<int>(v))
        EXPECT_EQ(p.get_int(key), std::get<int>(v)) << key;
    else
        EXPECT_FLOAT_EQ(p.get_float(key), std::get<float>(v)) << key;
}

// The expected strings are written out in full, so a change in how the parts are joined shows here
// and not as values stored under another name. With a slot, car 2 and slot 5 give
// CAR_2_WHEEL_TEXTURE_5; without one the key ends at the suffix.
TEST(CarKey, ComposesCarNumberSuffixAndSlot) {
    EXPECT_EQ(game::car_key(2, keys::suffix::WHEEL_TEXTURE_, 5), "CAR_2_WHEEL_TEXTURE_5");
    EXPECT_EQ(game::car_key(1, keys::suffix::STICKER), "CAR_1_STICKER");
    EXPECT_EQ(game::car_key(1, keys::suffix::NITRO_BUY), keys::CAR_1_NITRO_BUY)
        << "the level and the garage share the key";
    EXPECT_EQ(game::car_key(2, keys::suffix::ABS), "CAR_2_ABS");
}

TEST(MenuBlock, FreshInstallGetsStartingValuesOnceOnly) {
    auto p = PreferenceStore::in_memory();
    EXPECT_TRUE(game::first_run::menu_block(p));
    expect_value(p, "CURRENT_GOLD", 500);
    expect_value(p, "LVL_NO", 1);
    expect_value(p, "LVL_COMPLETED", 1);
    expect_value(p, "SOUND_VOLUME", 1.0f);
    expect_value(p, "MUSIC_VOLUME", 1.0f);
    expect_value(p, "DEFAULT_VALUES", 100);

    // Progress made since is not reset by the next start.
    p.set_int(keys::CURRENT_GOLD, 1234);
    p.set_int(keys::LVL_NO, 7);
    // The first call left DEFAULT_VALUES at 100, and that alone makes the second call return false
    // and write nothing.
    EXPECT_FALSE(game::first_run::menu_block(p));
    expect_value(p, "CURRENT_GOLD", 1234);
    expect_value(p, "LVL_NO", 7);
}

// A block looks at its marker only for being non-zero, not for the number it writes itself.
// Negative and large markers therefore count as well, and the block must return false and leave
// its values alone.
TEST(FirstRunBlocks, AnyNonZeroMarkerSuppressesItsBlock) {
    struct Case {
        bool (*block)(PreferenceStore&);
        keys::Key marker;
        // A key that the block writes when it runs. The test stores 77 there, which is none of the
        // starting values (500, 3 and 0), so finding 77 afterwards proves the block was skipped.
        keys::Key probe;
    };
    const Case cases[] = {
        {game::first_run::menu_block, keys::DEFAULT_VALUES, keys::CURRENT_GOLD},
        {game::first_run::garage_block, keys::FIRST_TIME_VALUES, keys::CONTROL_NO},
        {game::first_run::clock_block, keys::One_Time_SET, keys::FOUCUS_SSS},
    };
    for (const Case& c : cases)
        for (int marker : {1, 2, -1, 100, 99999}) {
            // Each of the 15 pairs of block and marker gets a new store, so no marker is left over
            // from the pair before.
            auto p = PreferenceStore::in_memory();
            p.set_int(c.marker, marker);
            p.set_int(c.probe, 77);
            EXPECT_FALSE(c.block(p)) << c.marker << " = " << marker;
            EXPECT_EQ(p.get_int(c.probe), 77);
        }
}

// The marker test goes by the stored value whatever its type, so a marker saved as text or float
// still protects the player's progress.
TEST(FirstRunBlocks, AMarkerStoredWithAnotherTypeStillCounts) {
    struct Case {
        const char* name;
        void (*write)(PreferenceStore&, keys::Key);
        bool block_runs;
    };
    // Non-empty text counts even when it is no number, and 0.5 counts although it would be cut to
    // 0 as an int. Empty text and 0.0 are the only entries here that count as unset and let the
    // block run.
    const Case cases[] = {
        {"text '100'", [](PreferenceStore& p, keys::Key k) { p.set_string(k, "100"); }, false},
        {"float 0.5", [](PreferenceStore& p, keys::Key k) { p.set_float(k, 0.5f); }, false},
        {"text 'yes'", [](PreferenceStore& p, keys::Key k) { p.set_string(k, "yes"); }, false},
        {"empty text", [](PreferenceStore& p, keys::Key k) { p.set_string(k, ""); }, true},
        {"float 0.0", [](PreferenceStore& p, keys::Key k) { p.set_float(k, 0.0f); }, true},
    };
    for (const Case& c : cases) {
        auto p = PreferenceStore::in_memory();
        c.write(p, keys::DEFAULT_VALUES);
        // 777 differs from the starting gold of 500, so the value read back tells whether the
        // block wrote.
        p.set_int(keys::CURRENT_GOLD, 777);
        EXPECT_EQ(game::first_run::menu_block(p), c.block_runs) << c.name;
        EXPECT_EQ(p.get_int(keys::CURRENT_GOLD), c.block_runs ? 500 : 777) << c.name;
    }
}

TEST(GarageBlock, WritesEveryStartingValueOfBothCars) {
    auto p = PreferenceStore::in_memory();
    ASSERT_TRUE(game::first_run::garage_block(p));
    // Several entries expect 0, which is also what an absent int key reads as. Such an entry
    // checks the value but not that it was written; the count of writes in the order test covers
    // that.
    const std::pair<const char*, Value> expected[] = {
        {"CAR_1_ENGINE", 4000},     {"CAR_1_ENGINE_MIN", 4000},
        {"CAR_1_ENGINE_MAX", 6000}, {"CAR_1_ENGINE_SLOT", 0.0f},
        {"CAR_1_SPEED", 160},       {"CAR_1_SPEED_MIN", 160},
        {"CAR_1_SPEED_MAX", 250},   {"CAR_1_SPEED_SLOT", 0.0f},
        {"CAR_1_BRAKE", 3000},      {"CAR_1_BRAKE_MIN", 3000},
        {"CAR_1_BRAKE_MAX", 9000},  {"CAR_1_BRAKE_SLOT", 0.0f},
        {"CAR_1_AWD_BUY", 0},       {"CAR_1_FWD_BUY", 0},
        {"CAR_1_RWD_BUY", 1},       {"CAR_2_AWD_BUY", 0},
        {"CAR_2_FWD_BUY", 0},       {"CAR_2_RWD_BUY", 1},
        {"CAR_1_ABS_BUY", 1},       {"CAR_1_TCS_BUY", 0},
        {"CAR_1_ESP_BUY", 0},       {"CAR_2_ABS_BUY", 1},
        {"CAR_2_TCS_BUY", 0},       {"CAR_2_ESP_BUY", 0},
        {"CAR_1_ABS", 1},           {"CAR_1_TCS", 0},
        {"CAR_1_ESP", 0},           {"CAR_2_ABS", 1},
        {"CAR_2_TCS", 0},           {"CAR_2_ESP", 0},
        {"CAR_1_BUY", 1},           {"CAR_2_BUY", 1},
        {"CAR_1_NITRO_BUY", 0},     {"CAR_2_NITRO_BUY", 0},
        {"CAR_1_COLOR", 1},         {"CAR_2_COLOR", 1},
        {"CAR_1_WHEEL", 1},         {"CAR_2_WHEEL", 1},
        {"CAR_1_STICKER", 1},       {"CAR_2_STICKER", 1},
        {"SELECTED_CAR_INDEX", 1},  {"SELECTED_PARTNER_INDEX", 1},
        {"CAR_1_WHEEL_TYPE", 3},    {"CAR_2_WHEEL_TYPE", 3},
        {"CAR_COLOR", 1},           {"CONTROL_NO", 3},
        {"FIRST_TIME_VALUES", 100},
    };
    for (auto& [key, v] : expected) expect_value(p, key, v);
    // Two cars, three shops and six slots make 36 values, with only slot 1 set to 1. Together with
    // the 47 entries above they are the 83 writes that the order test counts.
    for (int car : {1, 2})
        for (auto shop : {keys::suffix::COLOR_TEXTURE_, keys::suffix::WHEEL_TEXTURE_, keys::suffix::STICKER_TEXTURE_})
            for (int slot = 1; slot <= 6; ++slot) expect_value(p, game::car_key(car, shop, slot), slot == 1 ? 1 : 0);
    // The three slot counters are floats.
    EXPECT_FLOAT_EQ(p.get_float(keys::CAR_1_ENGINE_SLOT), 0.0f);
}

// The marker has to be the last write. If the app stops part way, the marker is still unset and
// the next start runs the whole block again; written first, it would leave the remaining values
// missing for good.
TEST(FirstRunBlocks, WriteInTheirOrderWithTheMarkerLast) {
    auto p = PreferenceStore::in_memory();
    std::vector<std::string> order;
    // The key arrives as a view, and emplace_back makes a string of it, so the record does not
    // depend on how long the view stays valid.
    p.set_write_listener([&order](std::string_view key) { order.emplace_back(key); });
    game::first_run::menu_block(p);
    EXPECT_EQ(order, (std::vector<std::string>{"LVL_NO", "LVL_COMPLETED", "SOUND_VOLUME", "MUSIC_VOLUME",
                                               "CURRENT_GOLD", "DEFAULT_VALUES"}));
    // Clearing makes the positions start at 0 for each block. The same store can serve all three
    // blocks because each one checks a marker of its own.
    order.clear();
    game::first_run::clock_block(p);
    EXPECT_EQ(order, (std::vector<std::string>{"FREECOIN_ENABLE_TIME", "FOUCUS_SSS", "One_Time_SET"}));
    order.clear();
    game::first_run::garage_block(p);
    // This must stop the test on a wrong count, since the lines below index into the list.
    ASSERT_EQ(order.size(), 83u) << "82 values and the marker";
    EXPECT_EQ(order.front(), "CAR_1_ENGINE");
    // Engine, speed and brake take positions 0 to 11, four keys each. Textures follow by shop,
    // then car, then slot: six slots put car 2 at 18, two cars put the next shop at 24, and three
    // shops end at 47, just before the drive keys.
    EXPECT_EQ(order[12], "CAR_1_COLOR_TEXTURE_1");
    EXPECT_EQ(order[18], "CAR_2_COLOR_TEXTURE_1");
    EXPECT_EQ(order[24], "CAR_1_WHEEL_TEXTURE_1");
    EXPECT_EQ(order[48], "CAR_1_AWD_BUY");
    EXPECT_EQ(order[66], "CAR_1_BUY");
    EXPECT_EQ(order[70], "CAR_1_COLOR");
    EXPECT_EQ(order[81], "CONTROL_NO");
    EXPECT_EQ(order.back(), "FIRST_TIME_VALUES");
}

// A block that runs again does not keep what it finds: it writes every value anew, which is what
// makes a half-finished first run recoverable.
TEST(GarageBlock, BlockCutShortRunsAgainInFullAndOverwrites) {
    auto p = PreferenceStore::in_memory();
    ASSERT_TRUE(game::first_run::garage_block(p));
    // As if the app died before the marker was stored: some values are stale or odd.
    p.set_int(keys::FIRST_TIME_VALUES, 0);
    // The three values are set away from their starting values of 3, 1 and 1, so one that the
    // second run missed would show.
    p.set_int(keys::CONTROL_NO, 9);
    p.set_int("CAR_2_WHEEL_TEXTURE_1", 2);
    p.set_int(keys::CAR_2_BUY, 0);
    ASSERT_TRUE(game::first_run::garage_block(p));
    EXPECT_EQ(p.get_int(keys::CONTROL_NO), 3);
    EXPECT_EQ(p.get_int("CAR_2_WHEEL_TEXTURE_1"), 1);
    EXPECT_EQ(p.get_int(keys::CAR_2_BUY), 1);
    EXPECT_EQ(p.get_int(keys::FIRST_TIME_VALUES), 100);
}

TEST(ClockBlock, SetsTheCooldownKeysOnce) {
    auto p = PreferenceStore::in_memory();
    // Both keys start non-zero, so the zeros read afterwards were written by the block and are not
    // the default of an absent key.
    p.set_float(keys::FREECOIN_ENABLE_TIME, 55.0f);
    p.set_int(keys::FOUCUS_SSS, 1);
    ASSERT_TRUE(game::first_run::clock_block(p));
    EXPECT_FLOAT_EQ(p.get_float(keys::FREECOIN_ENABLE_TIME), 0.0f);
    EXPECT_EQ(p.get_int(keys::FOUCUS_SSS), 0);
    // This marker is 1 where the other two blocks store 100; any non-zero number suppresses the
    // block.
    EXPECT_EQ(p.get_int(keys::One_Time_SET), 1);
    EXPECT_FALSE(game::first_run::clock_block(p));
}

// No block runs here. These settings have no starting value checked elsewhere, so code reading
// them has to cope with 0 on a first start.
TEST(SavedState, SettingsAbsentOnAFreshInstallReadAsZero) {
    auto p = PreferenceStore::in_memory();
    for (auto k : {keys::MODE_TYPE, keys::SOUND, keys::MUSIC, keys::CHK_HOME, keys::RATE_CLICK})
        EXPECT_EQ(p.get_int(k), 0) << k;
}

}  // namespace
