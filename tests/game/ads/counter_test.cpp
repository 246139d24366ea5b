// The free-coin clock: its first-run block, the hour's countdown and its label, one countdown
// at a time, a cooldown left by a run that ended without an exit time, the away time subtracted
// on resume (whole seconds of real time, across daylight saving, never below zero nor above the
// hour, longer when the clock went back), exit times of every kind, one saved exit per pause and
// resume, an unreadable exit time, and the sound manager's integer countdown on the same key.

#include "game/ads/Counter.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "game/ads/Enable_Time_Lbl.hpp"
#include "game/ads/Video_ADS_Call.hpp"
#include "game/audio/Sound_Manager.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/clock/date_ticks.hpp"
#include "platform/engine/clock/date_time_binary.hpp"
#include "platform/engine/clock/time_zone.hpp"
#include "platform/engine/clock/wall_clock.hpp"
#include "platform/engine/render/animation.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/text.hpp"
#include "support/test_world.hpp"

namespace {

namespace keys = game::keys;
using game::Counter;
using testing_support::TestWorld;

class CounterTest : public ::testing::Test {
protected:
    void SetUp() override {
        w->service<engine::TimeZone>().set_rules("UTC0");
        wall_clock().freeze_at_unix_seconds(1'700'000'000);
        Counter::timeLeft_Tap10X = 0;
        engine::Object& root = w->create_object("FreeCoin");
        counter = &root.add_component<Counter>();
        call = &root.add_component<game::Video_ADS_Call>();
        engine::Object& bt = w->create_object("FreeCoin_BT", &root);
        button = &bt.add_component<engine::Button>();
        icon = &w->create_object("Video_IMG", &bt).add_component<engine::Animation>();
        engine::Object& lbl = w->create_object("Time_Lbl", &root);
        label = &lbl.add_component<engine::Text>();
        lbl.add_component<game::Enable_Time_Lbl>();
        call->FreeCoin_BT = button;
        call->Video_IMG = icon;
    }
    engine::WallClock& wall_clock() { return w->service<engine::WallClock>(); }
    float cooldown() { return w.prefs().get_float(keys::FREECOIN_ENABLE_TIME); }
    // The player leaves for `seconds` of wall-clock time and comes back.
    void away(double seconds) {
        w->pause_app(true);
        wall_clock().advance_seconds(seconds);
        w->pause_app(false);
        w.frames(1);
    }

    TestWorld w{0.1f};
    Counter* counter = nullptr;
    game::Video_ADS_Call* call = nullptr;
    engine::Button* button = nullptr;
    engine::Animation* icon = nullptr;
    engine::Text* label = nullptr;
};

TEST_F(CounterTest, AFreshInstallOffersTheFreeCoins) {
    w.frames(1);
    EXPECT_EQ(w.prefs().get_float(keys::FREECOIN_ENABLE_TIME), 0.0f);
    EXPECT_EQ(w.prefs().get_int(keys::FOUCUS_SSS), 0);
    EXPECT_EQ(w.prefs().get_int(keys::One_Time_SET), 1);
    EXPECT_TRUE(button->interactable());
    EXPECT_TRUE(icon->enabled());
    EXPECT_EQ(label->text(), "");
}

TEST_F(CounterTest, TheHourCountsDownOnceASecondAndLocksTheButton) {
    w.frames(1);
    counter->FreeCoin_Disable();
    w.frames(1);
    EXPECT_EQ(label->text(), "60:00");
    EXPECT_FALSE(button->interactable());
    EXPECT_FALSE(icon->enabled());
    w.run_for(1.0);
    EXPECT_EQ(label->text(), "59:59");
    w.run_for(4.0);
    EXPECT_EQ(cooldown(), 3595.0f);
    // Starting again replaces the running countdown instead of adding a second one.
    counter->FreeCoin_Disable();
    w.run_for(3.0);
    EXPECT_EQ(cooldown(), 3597.0f);
}

TEST_F(CounterTest, WhileTheGameRunsTheCountdownFollowsTheWallClock) {
    w.frames(1);
    counter->FreeCoin_Disable();
    // A long frame (a scene being built) counts in full, not as the frame time it is cut to.
    wall_clock().advance_seconds(25.4);
    w.frames(1);
    EXPECT_EQ(cooldown(), 3575.0f);
    // Then one a second as the wall clock goes on, whatever the frames.
    for (int second = 1; second <= 3; ++second) {
        for (int i = 0; i < 4; ++i) {
            wall_clock().advance_seconds(0.25);
            w.frames(1);
        }
        EXPECT_EQ(cooldown(), 3575.0f - static_cast<float>(second)) << second;
    }
    // A clock set back while playing: frames count instead, and no time is given back.
    wall_clock().advance_seconds(-100);
    w.run_for(2.0);
    EXPECT_EQ(cooldown(), 3570.0f);
    EXPECT_TRUE(counter->counting());
}

TEST_F(CounterTest, TheCountdownStopsAtZeroAndTheButtonReturns) {
    w.frames(1);
    w.prefs().set_float(keys::FREECOIN_ENABLE_TIME, 2.0f);
    counter->FreeCoin_Wait_Enable();  // timeLeft_Tap10X is 0 here, so this writes 0
    EXPECT_EQ(cooldown(), 0.0f);
    w.prefs().set_float(keys::FREECOIN_ENABLE_TIME, 2.0f);
    Counter::timeLeft_Tap10X = 2.0f;
    counter->FreeCoin_Wait_Enable();
    w.run_for(5.0);
    EXPECT_EQ(cooldown(), 0.0f);
    EXPECT_TRUE(button->interactable());
    EXPECT_EQ(label->text(), "");
}

TEST_F(CounterTest, TimeAwayIsTakenOffInWholeSecondsAndNeverBelowZero) {
    struct Case {
        float left;
        double away_seconds;
        float expected;
        float time_left;  // the class-wide copy of what was stored
        const char* sec_line;
    };
    const Case cases[] = {
        {3000, 600, 2400, 2400, "Sec Diff : 600"},
        {3000, 59.9, 2941, 2941, "Sec Diff : 59.9"},
        {100, 200, 0, 0, "Sec Diff : 200"},
        // A clock set back makes the wait longer, up to the whole hour.
        {3000, -600, 3600, 3600, "Sec Diff : -600"},
        {3000, -100, 3100, 3100, "Sec Diff : -100"},
    };
    w.frames(1);
    for (const Case& c : cases) {
        engine::debug_log().clear_captured();
        w.prefs().set_float(keys::FREECOIN_ENABLE_TIME, c.left);
        away(c.away_seconds);
        EXPECT_EQ(cooldown(), c.expected) << c.away_seconds;
        EXPECT_EQ(Counter::timeLeft_Tap10X, c.time_left) << c.away_seconds;
        EXPECT_EQ(w.prefs().get_int(keys::FOUCUS_SSS), 0);
        EXPECT_TRUE(engine::debug_log().contains(c.sec_line)) << c.sec_line;
        EXPECT_TRUE(engine::debug_log().contains("Min Diff : ")) << c.away_seconds;
    }
    EXPECT_TRUE(button->interactable() == (cooldown() <= 0));
}

// A run ended by a kill, a crash or a flat battery stores no exit time ("FOUCUS_SSS" stays 0): the
// next launch counts the cooldown it finds down from its first second. One that an earlier fault
// left longer than the hour starts again from the hour.
TEST_F(CounterTest, ACooldownLeftWithoutAnExitCountsDownFromLaunch) {
    struct Case {
        float stored;
        float after_ten_seconds;
    };
    const Case cases[] = {{3600, 3590}, {89'399, 3590}, {5, 0}, {0, 0}, {-3, -3}};
    // Each launch has its own clock; the button and the label stay.
    counter->set_enabled(false);
    engine::Object* clock = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        if (clock) w->destroy(*clock);
        w.frames(1);
        clock = &w->create_object("FreeCoin_Clock");
        clock->add_component<Counter>();
        w.prefs().set_int(keys::One_Time_SET, 1);
        w.prefs().set_int(keys::FOUCUS_SSS, 0);
        w.prefs().set_float(keys::FREECOIN_ENABLE_TIME, c.stored);
        w.run_for(10.0);
        EXPECT_NEAR(cooldown(), c.after_ten_seconds, 1.0f);
        EXPECT_EQ(button->interactable(), c.after_ten_seconds <= 0);
    }
}

// The device's own zone, as a phone has it: TZ set in this process, and put back afterwards.
class CounterInTheDeviceZone : public CounterTest {
protected:
    static constexpr const char* kNewYork = "EST5EDT,M3.2.0,M11.1.0";
    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) saved_tz_ = tz;
        setenv("TZ", kNewYork, 1);
        tzset();
        CounterTest::SetUp();
        w->service<engine::TimeZone>().set_rules("");
    }
    void TearDown() override {
        if (saved_tz_)
            setenv("TZ", saved_tz_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    // The player leaves at `exit_unix` (UTC) and comes back `seconds` of clock reading later.
    void away_from(long exit_unix, double seconds) {
        wall_clock().set_offset_seconds(0);
        wall_clock().freeze_at_unix_seconds(static_cast<double>(exit_unix));
        away(seconds);
    }
    std::optional<std::string> saved_tz_;
};

TEST_F(CounterInTheDeviceZone, TimeAwayIsTheRealTimeBetweenTheTwoMomentsAndStaysWithinTheHour) {
    struct Case {
        const char* when;
        long exit_unix;
        double away_seconds;
        float left, expected;
        const char* label;
    };
    const Case cases[] = {
        // 01:59 EST on 10 March 2024, two minutes before the clocks go forward to 03:00.
        {"clocks go forward", 1'710'053'940, 120, 2999, 2879, "47:59"},
        // 01:59 EDT on 3 November 2024, two minutes before the clocks go back to 01:00.
        {"clocks go back", 1'730'613'540, 120, 2999, 2879, "47:59"},
        {"a winter evening", 1'705'000'000, 600, 3000, 2400, "40:00"},
        {"a summer afternoon", 1'720'000'000, 600, 3000, 2400, "40:00"},
        {"the clock set back a day", 1'720'000'000, -86'400, 3000, 3600, "60:00"},
        {"the clock set back a day, little left", 1'720'000'000, -86'400, 1, 3600, "60:00"},
        {"away longer than what was left", 1'730'613'540, 200, 100, 0, ""},
    };
    w.frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        engine::debug_log().clear_captured();
        w.prefs().set_float(keys::FREECOIN_ENABLE_TIME, c.left);
        away_from(c.exit_unix, c.away_seconds);
        EXPECT_EQ(cooldown(), c.expected);
        w.frames(1);
        EXPECT_EQ(label->text(), c.label);
        EXPECT_TRUE(engine::debug_log().contains("Sec Diff : " + std::to_string(static_cast<int>(c.away_seconds))));
    }
}

// Another program may have stored the exit time as UTC, as local time, or with no kind at all (a
// wall reading in the device's zone): each is the moment it says.
TEST_F(CounterInTheDeviceZone, AnExitTimeOfEveryKindIsTheMomentItSays) {
    namespace bin = engine::date_time_binary;
    // 2024-01-11 19:06:40 UTC, 14:06:40 in New York's winter; the player is back ten minutes later.
    constexpr long kExit = 1'705'000'000;
    const std::int64_t utc = engine::ticks::from_unix_seconds(kExit);
    const std::int64_t wall = utc - 5 * 3600 * engine::ticks::kPerSecond;
    struct Case {
        const char* kind;
        std::uint64_t stored;
    };
    const Case cases[] = {
        {"utc", static_cast<std::uint64_t>(utc) | bin::kUtcKindBit},
        {"local", static_cast<std::uint64_t>(utc) | bin::kLocalKindBit},
        {"no kind", static_cast<std::uint64_t>(wall)},
    };
    w.frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        w.prefs().set_float(keys::FREECOIN_ENABLE_TIME, 3000.0f);
        Counter::timeLeft_Tap10X = 3000.0f;
        w.prefs().set_string(keys::EXIT_TIME, std::to_string(static_cast<std::int64_t>(c.stored)));
        w.prefs().set_int(keys::FOUCUS_SSS, 1);
        wall_clock().freeze_at_unix_seconds(kExit + 600);
        w.frames(1);
        EXPECT_EQ(cooldown(), 2400.0f);
    }
}

TEST_F(CounterTest, AfterAResumeTheCountdownGoesOnFromTheNewValue) {
    w.frames(1);
    w.prefs().set_float(keys::FREECOIN_ENABLE_TIME, 3000.0f);
    away(600);
    EXPECT_EQ(cooldown(), 2400.0f);
    EXPECT_EQ(label->text(), "40:00");
    w.run_for(2.0);
    EXPECT_EQ(cooldown(), 2398.0f);
    EXPECT_TRUE(engine::debug_log().contains("Min Diff : 10"));
}

TEST_F(CounterTest, APauseAndItsResumeSaveTheExitTimeOnce) {
    w.frames(1);
    w->pause_app(true);
    const std::string saved = w.prefs().get_string(keys::EXIT_TIME);
    EXPECT_FALSE(saved.empty());
    EXPECT_EQ(saved.front(), '-');
    wall_clock().advance_seconds(30);
    w->pause_app(false);
    EXPECT_EQ(w.prefs().get_string(keys::EXIT_TIME), saved);
    EXPECT_EQ(w.prefs().get_int(keys::FOUCUS_SSS), 1);
    w.frames(1);
    EXPECT_EQ(w.prefs().get_int(keys::FOUCUS_SSS), 0);
    // Quitting saves a fresh exit time.
    w->quit_app();
    EXPECT_NE(w.prefs().get_string(keys::EXIT_TIME), saved);
    EXPECT_EQ(w.prefs().get_int(keys::FOUCUS_SSS), 1);
}

TEST_F(CounterTest, AnUnreadableExitTimeLeavesTheCooldownAsItWas) {
    w.frames(1);
    counter->FreeCoin_Disable();
    w.frames(1);
    EXPECT_EQ(label->text(), "60:00");
    w.prefs().set_string(keys::EXIT_TIME, "not a date");
    w.prefs().set_int(keys::FOUCUS_SSS, 1);
    engine::debug_log().clear_captured();
    w.frames(1);
    EXPECT_EQ(w.prefs().get_int(keys::FOUCUS_SSS), 0);
    EXPECT_EQ(cooldown(), 3600.0f);
    EXPECT_EQ(label->text(), "60:00");
    EXPECT_FALSE(engine::debug_log().contains("Sec Diff"));
    w.run_for(1.0);
    EXPECT_EQ(label->text(), "59:59");
}

TEST_F(CounterTest, AnExitSavedBeforeQuittingIsCountedByTheNextCounterToRun) {
    w.frames(1);
    w.prefs().set_float(keys::FREECOIN_ENABLE_TIME, 500.0f);
    w->quit_app();
    wall_clock().advance_seconds(120);
    // The next launch: a new clock component reads the stored cooldown and the pending exit.
    engine::Object& again = w->create_object("FreeCoin2");
    again.add_component<Counter>();
    counter->object().set_active(false);
    w.frames(1);
    EXPECT_EQ(cooldown(), 380.0f);
}

TEST_F(CounterTest, TheSoundManagersIntegerCountdownMeetsTheFloatReaders) {
    engine::Object& sound = w->create_object("SOUND");
    auto& manager = sound.add_component<game::Sound_Manager>();
    w.frames(1);
    manager.FreeCoin_Disable();
    w.frames(1);
    EXPECT_EQ(label->text(), "05:00");
    EXPECT_FALSE(button->interactable());
    w.run_for(1.0);
    EXPECT_EQ(label->text(), "04:59");
    // The clock reads the integer as seconds too.
    away(60);
    EXPECT_EQ(cooldown(), 239.0f);
}

}  // namespace
