// The store a first launch leaves: two seconds on the main menu of a fresh install (the menu's, the
// garage's and the free-coin clock's first-run blocks, the sound and focus keys and the exit time)
// hold exactly these keys, each with this type and value, as the game stored them before its
// starting values became a table.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "platform/engine/prefs/preference_database.hpp"
#include "support/game_run.hpp"

namespace {

using Type = engine::PreferenceType;

// One expected row. The value is kept as text so that whole numbers, floats and strings fit in one
// table; the test turns it back into a float where the type calls for it.
struct Stored {
    const char* key;
    Type type;
    const char* value;  // as the database shows it
};

// Captured from the first launch of the game as it was (menu, garage and clock blocks written in
// code), with the wall clock stopped at 2026-01-01 00:00 UTC.
const Stored kFirstLaunch[] = {
    {"CAR_1_ABS", Type::kInt, "1"},
    {"CAR_1_ABS_BUY", Type::kInt, "1"},
    {"CAR_1_AWD_BUY", Type::kInt, "0"},
    {"CAR_1_BRAKE", Type::kInt, "3000"},
    {"CAR_1_BRAKE_MAX", Type::kInt, "9000"},
    {"CAR_1_BRAKE_MIN", Type::kInt, "3000"},
    {"CAR_1_BRAKE_SLOT", Type::kFloat, "0.0"},
    {"CAR_1_BUY", Type::kInt, "1"},
    {"CAR_1_COLOR", Type::kInt, "1"},
    {"CAR_1_COLOR_TEXTURE_1", Type::kInt, "1"},
    {"CAR_1_COLOR_TEXTURE_2", Type::kInt, "0"},
    {"CAR_1_COLOR_TEXTURE_3", Type::kInt, "0"},
    {"CAR_1_COLOR_TEXTURE_4", Type::kInt, "0"},
    {"CAR_1_COLOR_TEXTURE_5", Type::kInt, "0"},
    {"CAR_1_COLOR_TEXTURE_6", Type::kInt, "0"},
    {"CAR_1_ENGINE", Type::kInt, "4000"},
    {"CAR_1_ENGINE_MAX", Type::kInt, "6000"},
    {"CAR_1_ENGINE_MIN", Type::kInt, "4000"},
    {"CAR_1_ENGINE_SLOT", Type::kFloat, "0.0"},
    {"CAR_1_ESP", Type::kInt, "0"},
    {"CAR_1_ESP_BUY", Type::kInt, "0"},
    {"CAR_1_FWD_BUY", Type::kInt, "0"},
    {"CAR_1_NITRO_BUY", Type::kInt, "0"},
    {"CAR_1_RWD_BUY", Type::kInt, "1"},
    {"CAR_1_SPEED", Type::kInt, "160"},
    {"CAR_1_SPEED_MAX", Type::kInt, "250"},
    {"CAR_1_SPEED_MIN", Type::kInt, "160"},
    {"CAR_1_SPEED_SLOT", Type::kFloat, "0.0"},
    {"CAR_1_STICKER", Type::kInt, "1"},
    {"CAR_1_STICKER_TEXTURE_1", Type::kInt, "1"},
    {"CAR_1_STICKER_TEXTURE_2", Type::kInt, "0"},
    {"CAR_1_STICKER_TEXTURE_3", Type::kInt, "0"},
    {"CAR_1_STICKER_TEXTURE_4", Type::kInt, "0"},
    {"CAR_1_STICKER_TEXTURE_5", Type::kInt, "0"},
    {"CAR_1_STICKER_TEXTURE_6", Type::kInt, "0"},
    {"CAR_1_TCS", Type::kInt, "0"},
    {"CAR_1_TCS_BUY", Type::kInt, "0"},
    {"CAR_1_WHEEL", Type::kInt, "1"},
    {"CAR_1_WHEEL_TEXTURE_1", Type::kInt, "1"},
    {"CAR_1_WHEEL_TEXTURE_2", Type::kInt, "0"},
    {"CAR_1_WHEEL_TEXTURE_3", Type::kInt, "0"},
    {"CAR_1_WHEEL_TEXTURE_4", Type::kInt, "0"},
    {"CAR_1_WHEEL_TEXTURE_5", Type::kInt, "0"},
    {"CAR_1_WHEEL_TEXTURE_6", Type::kInt, "0"},
    {"CAR_1_WHEEL_TYPE", Type::kInt, "3"},
    {"CAR_2_ABS", Type::kInt, "1"},
    {"CAR_2_ABS_BUY", Type::kInt, "1"},
    {"CAR_2_AWD_BUY", Type::kInt, "0"},
    {"CAR_2_BUY", Type::kInt, "1"},
    {"CAR_2_COLOR", Type::kInt, "1"},
    {"CAR_2_COLOR_TEXTURE_1", Type::kInt, "1"},
    {"CAR_2_COLOR_TEXTURE_2", Type::kInt, "0"},
    {"CAR_2_COLOR_TEXTURE_3", Type::kInt, "0"},
    {"CAR_2_COLOR_TEXTURE_4", Type::kInt, "0"},
    {"CAR_2_COLOR_TEXTURE_5", Type::kInt, "0"},
    {"CAR_2_COLOR_TEXTURE_6", Type::kInt, "0"},
    {"CAR_2_ESP", Type::kInt, "0"},
    {"CAR_2_ESP_BUY", Type::kInt, "0"},
    {"CAR_2_FWD_BUY", Type::kInt, "0"},
    {"CAR_2_NITRO_BUY", Type::kInt, "0"},
    {"CAR_2_RWD_BUY", Type::kInt, "1"},
    {"CAR_2_STICKER", Type::kInt, "1"},
    {"CAR_2_STICKER_TEXTURE_1", Type::kInt, "1"},
    {"CAR_2_STICKER_TEXTURE_2", Type::kInt, "0"},
    {"CAR_2_STICKER_TEXTURE_3", Type::kInt, "0"},
    {"CAR_2_STICKER_TEXTURE_4", Type::kInt, "0"},
    {"CAR_2_STICKER_TEXTURE_5", Type::kInt, "0"},
    {"CAR_2_STICKER_TEXTURE_6", Type::kInt, "0"},
    {"CAR_2_TCS", Type::kInt, "0"},
    {"CAR_2_TCS_BUY", Type::kInt, "0"},
    {"CAR_2_WHEEL", Type::kInt, "1"},
    {"CAR_2_WHEEL_TEXTURE_1", Type::kInt, "1"},
    {"CAR_2_WHEEL_TEXTURE_2", Type::kInt, "0"},
    {"CAR_2_WHEEL_TEXTURE_3", Type::kInt, "0"},
    {"CAR_2_WHEEL_TEXTURE_4", Type::kInt, "0"},
    {"CAR_2_WHEEL_TEXTURE_5", Type::kInt, "0"},
    {"CAR_2_WHEEL_TEXTURE_6", Type::kInt, "0"},
    {"CAR_2_WHEEL_TYPE", Type::kInt, "3"},
    {"CAR_COLOR", Type::kInt, "1"},
    {"CAR_SOUND", Type::kInt, "0"},
    {"CONTROL_NO", Type::kInt, "3"},
    {"CURRENT_GOLD", Type::kInt, "500"},
    {"DEFAULT_VALUES", Type::kInt, "100"},
    {"EXIT_TIME", Type::kText, "-8584343812854775808"},
    {"FIRST_TIME_VALUES", Type::kInt, "100"},
    {"FOUCUS_SSS", Type::kInt, "1"},
    {"FREECOIN_ENABLE_TIME", Type::kFloat, "0.0"},
    {"LVL_COMPLETED", Type::kInt, "1"},
    {"LVL_NO", Type::kInt, "1"},
    {"MUSIC_VOLUME", Type::kFloat, "1.0"},
    {"One_Time_SET", Type::kInt, "1"},
    {"SELECTED_CAR_INDEX", Type::kInt, "1"},
    {"SELECTED_PARTNER_INDEX", Type::kInt, "1"},
    {"SOUND_VOLUME", Type::kFloat, "1.0"},
};

// Gives a saved value as text, for comparing with a table row and for failure messages. A float
// goes through a stream with default formatting, so 1.0 comes out as "1" and would not match the
// table's "1.0"; the test therefore compares floats as numbers.
std::string shown(const engine::PreferenceValue& v) {
    switch (v.type()) {
        case Type::kInt:
            return std::to_string(v.as_int());
        case Type::kFloat: {
            std::ostringstream s;
            s << v.as_float();
            return s.str();
        }
        case Type::kText:
            return v.as_text();
    }
    // Reached only if the type is none of the three above; the switch has no default, so this
    // gives the function a result on that path too.
    return {};
}

// Turns the type into a word so that a mismatch prints as "int" against "float". Whatever is
// neither of those two is called "text".
const char* type_name(Type t) {
    return t == Type::kInt ? "int" : t == Type::kFloat ? "float" : "text";
}

// Checks in both directions: each table row must be in the save, and whatever the save holds
// beyond the table is a failure too. A key added to the first launch therefore needs a row here.
TEST(FirstLaunchStore, HoldsTheSameKeysTypesAndValuesAsBefore) {
    // The game runs as a separate process and its save is read afterwards. The 120 frames are the
    // two seconds on the menu, and the wall-clock argument is 2026-01-01 00:00 UTC in Unix
    // seconds, the moment the table was captured at. Another moment could change what is stored
    // under time keys such as EXIT_TIME.
    const auto game =
        testing_support::saved_game_after(GAME_BINARY, "--headless --frames 120 --seed 1 --wall-clock 1767225600");
    // Stops here with the reason when no save could be read, since the next line dereferences
    // keys.
    ASSERT_TRUE(game.keys) << game.why;
    // A copy of its own, because the loop below strikes out each key it has matched.
    std::map<std::string, engine::PreferenceValue> saved = *game.keys;

    for (const Stored& e : kFirstLaunch) {
        // Adds the key to each failure reported in this pass, as the checks below print only types
        // and values.
        SCOPED_TRACE(e.key);
        const auto it = saved.find(e.key);
        // An ASSERT leaves the whole test, which keeps the end iterator from being dereferenced
        // below. After one missing key, the later rows and the leftovers are not looked at.
        ASSERT_NE(it, saved.end()) << "not stored";
        // Compares the words, not the addresses of the two C strings.
        EXPECT_STREQ(type_name(it->second.type()), type_name(e.type));
        // Exact equality is enough for floats here: the table's float rows are all 0.0 or 1.0,
        // which a float holds without rounding.
        if (e.type == Type::kFloat)
            EXPECT_EQ(it->second.as_float(), std::strtof(e.value, nullptr));
        else
            EXPECT_EQ(shown(it->second), e.value);
        // A second row with the same key would now fail as not stored, so each key may stand in
        // the table only once.
        saved.erase(it);
    }
    // What is left had no row. ADD_FAILURE does not stop the test, so one run lists all the extra
    // keys with their values.
    for (const auto& [key, value] : saved) ADD_FAILURE() << key << " = " << shown(value) << ": not stored before";
}

}  // namespace
