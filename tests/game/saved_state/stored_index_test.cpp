// Index keys read into their ranges, and the car the level drives: a stored value outside the range
// (the smallest and largest ints included) gives the fallback, and car 2 is driven only when owned.

#include "game/saved_state/stored_index.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/prefs/preference_store.hpp"

namespace {

namespace keys = game::keys;
constexpr int kSmallest = std::numeric_limits<int>::min();
constexpr int kLargest = std::numeric_limits<int>::max();

TEST(StoredIndex, AValueOutsideOneToCountGivesTheFallback) {
    struct Case {
        int stored, count, fallback, read;
    };
    const Case cases[] = {{1, 3, 0, 1},  {3, 3, 0, 3},         {4, 3, 0, 0},        {0, 3, 7, 7},
                          {-1, 6, 1, 1}, {kSmallest, 6, 0, 0}, {kLargest, 2, 1, 1}, {2, 2, 1, 2}};
    for (const Case& c : cases) {
        engine::PreferenceStore prefs = engine::PreferenceStore::in_memory();
        prefs.set_int("INDEX", c.stored);
        EXPECT_EQ(game::stored_index(prefs, "INDEX", c.count, c.fallback), c.read) << c.stored << " of " << c.count;
    }
}

TEST(StoredIndex, TheLevelDrivesTheSelectedCarOnlyWhenItIsOwned) {
    struct Case {
        int selected, car2_owned;
        int shown, driven;
    };
    const Case cases[] = {{1, 1, 1, 1}, {2, 1, 2, 2}, {2, 0, 2, 1},  {2, 3, 2, 2},
                          {0, 1, 1, 1}, {3, 1, 1, 1}, {-1, 1, 1, 1}, {kSmallest, 1, 1, 1}};
    for (const Case& c : cases) {
        engine::PreferenceStore prefs = engine::PreferenceStore::in_memory();
        prefs.set_int(keys::SELECTED_CAR_INDEX, c.selected);
        prefs.set_int(keys::CAR_2_BUY, c.car2_owned);
        // Car 1 is always there to drive, whatever its own key says.
        prefs.set_int(keys::CAR_1_BUY, 0);
        EXPECT_EQ(game::selected_car(prefs), c.shown) << c.selected;
        EXPECT_EQ(game::driven_car(prefs), c.driven) << c.selected << " owned " << c.car2_owned;
    }
}

}  // namespace
