// The starting-value tables: each block writes its table's rows in order with their types, then its
// marker, and no key appears twice across the three tables.

#include "game/saved_state/first_run_values.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/saved_state/first_run_blocks.hpp"
#include "platform/engine/prefs/preference_store.hpp"

namespace {

namespace fr = game::first_run;

TEST(FirstRunValues, EachBlockWritesItsRowsInOrderAndItsMarkerLast) {
    // Pairs the function that writes a block with the table it should write from; values is a
    // reference, so the table itself is read, not a copy.
    struct Case {
        const char* name;
        bool (*block)(engine::PreferenceStore&);
        const fr::Block& values;
    };
    const Case cases[] = {{"menu", fr::menu_block, fr::menu_values()},
                          {"garage", fr::garage_block, fr::garage_values()},
                          {"clock", fr::clock_block, fr::clock_values()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new store for each block: no marker is set yet, and the block must report true.
        auto p = engine::PreferenceStore::in_memory();
        std::vector<std::string> written;
        // Records the keys in the order they are written, which reading the store afterwards could
        // not show.
        p.set_write_listener([&](std::string_view key) { written.emplace_back(key); });
        ASSERT_TRUE(c.block(p));
        // One write per row and one for the marker; a key written twice would make the count too
        // high.
        ASSERT_EQ(written.size(), c.values.values.size() + 1);
        for (std::size_t i = 0; i < c.values.values.size(); ++i) {
            const fr::Start_Value& v = c.values.values[i];
            EXPECT_EQ(written[i], v.key.spelled());
            // A row keeps its number in one field for both types, so a whole-number row is cast
            // before comparing.
            if (v.type == fr::Start_Type::Int)
                EXPECT_EQ(p.get_int(written[i]), static_cast<int>(v.value)) << written[i];
            else
                EXPECT_EQ(p.get_float(written[i]), v.value) << written[i];
        }
        EXPECT_EQ(written.back(), c.values.marker);
        EXPECT_EQ(p.get_int(c.values.marker), c.values.marker_value);
    }
}

TEST(FirstRunValues, NoKeyIsGivenTwoStartingValues) {
    std::set<std::string> seen;
    for (const fr::Block* b : {&fr::menu_values(), &fr::garage_values(), &fr::clock_values()}) {
        // insert() reports false in second when the key is already there, within one table or
        // across them.
        for (const fr::Start_Value& v : b->values) EXPECT_TRUE(seen.insert(v.key.spelled()).second) << v.key.spelled();
        EXPECT_TRUE(seen.insert(std::string(b->marker)).second) << b->marker;
    }
    // Rows and marker of each table in turn, menu, garage and clock: 6 + 83 + 3 = 92 keys.
    EXPECT_EQ(seen.size(), 5u + 1 + 82 + 1 + 2 + 1);
}

// The slot number is added only when one is given: ABS ends without a number, the wheel texture
// ends in 6.
TEST(FirstRunValues, PerCarKeysAreSpelledByCarAndSlot) {
    EXPECT_EQ(fr::plain(game::keys::LVL_NO).spelled(), "LVL_NO");
    EXPECT_EQ(fr::car(2, game::keys::suffix::ABS).spelled(), "CAR_2_ABS");
    EXPECT_EQ(fr::car(1, game::keys::suffix::WHEEL_TEXTURE_, 6).spelled(), "CAR_1_WHEEL_TEXTURE_6");
}

}  // namespace
