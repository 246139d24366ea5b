// Reads across types and absent keys, on the in-memory store the rest of the game's tests use.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "platform/engine/prefs/preference_store.hpp"

namespace {

using engine::PreferenceStore;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
// A float holds 24 significant bits, so 2147483647 has no exact float form and rounds up to
// 2147483648.0f, which is what the "int max" row expects from the float read.
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();

// One row: a write applied to a fresh store, then what each of the three getters must return. The
// writes have to use the key "K", since the loop reads back no other.
struct CrossTypeCase {
    const char* name;
    std::function<void(PreferenceStore&)> write;
    // Floats lose their fraction toward zero (2.9 gives 2, -2.9 gives -2) and stop at the nearest
    // limit when out of range. A bare cast of such a float, or of NaN, is undefined in C++, so
    // these rows pin down a defined result.
    std::int32_t as_int;
    float as_float;  // compared bit for bit, so NaN must come back as NaN
    // Filled only where text was the last thing written: numbers are not formatted on reading, so
    // a stored 7 reads as "" and not "7".
    std::string as_text;
};

TEST(PreferenceCrossType, ReadsFollowTheStoredType) {
    const CrossTypeCase cases[] = {
        {"absent", [](PreferenceStore&) {}, 0, 0.0f, ""},
        {"int", [](PreferenceStore& s) { s.set_int("K", 7); }, 7, 7.0f, ""},
        {"negative int", [](PreferenceStore& s) { s.set_int("K", -5); }, -5, -5.0f, ""},
        {"int max", [](PreferenceStore& s) { s.set_int("K", kIntMax); }, kIntMax, 2147483648.0f, ""},
        {"float truncates", [](PreferenceStore& s) { s.set_float("K", 2.9f); }, 2, 2.9f, ""},
        {"negative float truncates toward zero", [](PreferenceStore& s) { s.set_float("K", -2.9f); }, -2, -2.9f, ""},
        {"float below one", [](PreferenceStore& s) { s.set_float("K", -0.5f); }, 0, -0.5f, ""},
        {"largest float below 2^31", [](PreferenceStore& s) { s.set_float("K", 2147483520.0f); }, 2147483520,
         2147483520.0f, ""},
        {"float 2^31 clamps", [](PreferenceStore& s) { s.set_float("K", 2147483648.0f); }, kIntMax, 2147483648.0f, ""},
        {"huge float clamps", [](PreferenceStore& s) { s.set_float("K", 1e10f); }, kIntMax, 1e10f, ""},
        {"huge negative float clamps", [](PreferenceStore& s) { s.set_float("K", -1e10f); }, kIntMin, -1e10f, ""},
        {"-2^31 is exact", [](PreferenceStore& s) { s.set_float("K", -2147483648.0f); }, kIntMin, -2147483648.0f, ""},
        {"infinity clamps", [](PreferenceStore& s) { s.set_float("K", kInf); }, kIntMax, kInf, ""},
        {"minus infinity clamps", [](PreferenceStore& s) { s.set_float("K", -kInf); }, kIntMin, -kInf, ""},
        {"NaN reads as int 0", [](PreferenceStore& s) { s.set_float("K", kNaN); }, 0, kNaN, ""},
        {"numeric text is still text", [](PreferenceStore& s) { s.set_string("K", "42"); }, 0, 0.0f, "42"},
        {"empty text", [](PreferenceStore& s) { s.set_string("K", ""); }, 0, 0.0f, ""},
        {"text replaced by int",
         [](PreferenceStore& s) {
             // The later write must replace type and value together; a leftover "x" would show up
             // in the text read.
             s.set_string("K", "x");
             s.set_int("K", 3);
         },
         3, 3.0f, ""},
        {"int replaced by text",
         [](PreferenceStore& s) {
             s.set_int("K", 3);
             s.set_string("K", "x");
         },
         0, 0.0f, "x"},
        {"float replaced by int",
         [](PreferenceStore& s) {
             s.set_float("K", 1.5f);
             s.set_int("K", 9);
         },
         9, 9.0f, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new store for each row, because the rows share one key and would otherwise see each
        // other's values.
        auto store = PreferenceStore::in_memory();
        c.write(store);
        EXPECT_EQ(store.get_int("K"), c.as_int);
        // Plain == would fail NaN against itself and let -0.0f pass for 0.0f.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store.get_float("K")), std::bit_cast<std::uint32_t>(c.as_float))
            << store.get_float("K") << " vs " << c.as_float;
        EXPECT_EQ(store.get_string("K"), c.as_text);
    }
}

TEST(PreferenceInMemory, KeysAreCaseSensitiveAndNothingTouchesDisk) {
    auto store = PreferenceStore::in_memory();
    store.set_int("CAR_1_ABS", 1);
    store.set_int("car_1_abs", 2);
    store.set_int("Car_1_Abs", 3);
    EXPECT_EQ(store.get_int("CAR_1_ABS"), 1);
    EXPECT_EQ(store.get_int("car_1_abs"), 2);
    EXPECT_EQ(store.get_int("Car_1_Abs"), 3);
    // This spelling was never written and differs only in its last letter, so 0, the absent value,
    // shows that lookup does not fold case.
    EXPECT_EQ(store.get_int("CAR_1_ABs"), 0);
    EXPECT_TRUE(store.has_pending());
    store.flush();
    store.flush_sync();
    EXPECT_FALSE(store.has_pending());
    EXPECT_TRUE(store.file().empty());
    // Flushing clears the pending state but keeps the values readable.
    EXPECT_EQ(store.get_int("car_1_abs"), 2);
}

TEST(PreferenceInMemory, SettingTheHeldValueAndTypeLeavesNothingPending) {
    auto store = PreferenceStore::in_memory();
    store.set_int("SOUND", 0);
    store.set_float("SPEED", 12.5f);
    store.set_string("EXIT_TIME", "05/01/2024 10:20:30");
    // Without this flush the first writes would still be pending and hide whether the repeats
    // below add anything.
    store.flush();

    store.set_int("SOUND", 0);
    store.set_float("SPEED", 12.5f);
    store.set_string("EXIT_TIME", "05/01/2024 10:20:30");
    EXPECT_FALSE(store.has_pending());

    // Same number, other type: the type is part of what is stored.
    const std::function<void(PreferenceStore&)> changes[] = {
        [](PreferenceStore& s) { s.set_float("SOUND", 0.0f); },
        [](PreferenceStore& s) { s.set_int("SPEED", 12); },
        [](PreferenceStore& s) { s.set_float("SPEED", -12.5f); },
        [](PreferenceStore& s) { s.set_string("EXIT_TIME", "05/01/2024 10:20:31"); },
        [](PreferenceStore& s) { s.set_string("SOUND", "0"); },
    };
    // The changes build on each other: SPEED goes from 12.5f to int 12, then to -12.5f. Flushing
    // after each one means the next pending state can only come from the next change.
    for (const auto& change : changes) {
        change(store);
        EXPECT_TRUE(store.has_pending());
        store.flush();
    }
}

// Under float ==, -0.0f equals 0.0f and the change would be lost, while NaN never equals itself
// and rewriting it would always look like a change.
TEST(PreferenceInMemory, NegativeZeroAndNaNCountAsTheirOwnValues) {
    auto store = PreferenceStore::in_memory();
    store.set_float("F", 0.0f);
    store.flush();
    store.set_float("F", -0.0f);
    EXPECT_TRUE(store.has_pending());
    store.flush();
    store.set_float("F", kNaN);
    store.flush();
    store.set_float("F", kNaN);
    EXPECT_FALSE(store.has_pending());
}

}  // namespace
