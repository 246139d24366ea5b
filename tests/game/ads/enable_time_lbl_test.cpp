// The cooldown label: minutes and seconds in two digits, empty while the coins are offered.

#include "game/ads/Enable_Time_Lbl.hpp"

#include <gtest/gtest.h>

#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/ui/text.hpp"
#include "support/test_world.hpp"

namespace {

namespace keys = game::keys;

TEST(EnableTimeLbl, ShowsMinutesAndSecondsOfTheStoredCooldown) {
    testing_support::TestWorld w;
    engine::Object& o = w->create_object("Time_Lbl");
    // The text starts as "stale", so the {0, ""} and {-3, ""} cases can pass only if the label
    // clears it itself.
    auto& text = o.add_component<engine::Text>("stale");
    auto& lbl = o.add_component<game::Enable_Time_Lbl>();
    struct Case {
        float stored;
        const char* shown;
    };
    // 65 seconds splits into 1 minute and 5 seconds, shown as "01:05". There is no hours part, so
    // 6000 seconds reads "100:00" and the minutes outgrow two digits. Zero and negative values
    // give an empty label.
    const Case cases[] = {{3600, "60:00"}, {3599, "59:59"},  {65, "01:05"}, {60, "01:00"},
                          {1, "00:01"},    {6000, "100:00"}, {0, ""},       {-3, ""}};
    for (const Case& c : cases) {
        w.prefs().set_float(keys::FREECOIN_ENABLE_TIME, c.stored);
        w.frames(1);
        EXPECT_EQ(text.text(), c.shown) << c.stored;
    }
    // 125 = 2 * 60 + 5. The fields keep the split as plain numbers, before any padding.
    w.prefs().set_float(keys::FREECOIN_ENABLE_TIME, 125);
    w.frames(1);
    EXPECT_EQ(lbl.secTimer, 125.0f);
    EXPECT_EQ(lbl.minutes, 2.0f);
    EXPECT_EQ(lbl.seconds, 5.0f);
    // The sound manager stores the key as an integer; the label reads it the same.
    w.prefs().set_int(keys::FREECOIN_ENABLE_TIME, 300);
    w.frames(1);
    EXPECT_EQ(text.text(), "05:00");
}

// Two digits is a minimum width, so 123 is not cut. Rounding goes to the nearest whole number with
// no carry into minutes: 59.4 gives "59" but 59.5 gives "60".
TEST(EnableTimeLbl, TwoDigitFormRoundsToWholeNumbers) {
    EXPECT_EQ(game::Enable_Time_Lbl::two_digits(0), "00");
    EXPECT_EQ(game::Enable_Time_Lbl::two_digits(7), "07");
    EXPECT_EQ(game::Enable_Time_Lbl::two_digits(59.4f), "59");
    EXPECT_EQ(game::Enable_Time_Lbl::two_digits(59.5f), "60");
    EXPECT_EQ(game::Enable_Time_Lbl::two_digits(123), "123");
}

}  // namespace
