// The free-coin clock: the countdown, the exit time and the away-time computation.
#include "game/ads/Counter.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/ads/float_text.hpp"
#include "game/saved_state/first_run_blocks.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/clock/date_ticks.hpp"
#include "platform/engine/clock/date_time_binary.hpp"
#include "platform/engine/clock/time_zone.hpp"
#include "platform/engine/clock/wall_clock.hpp"
#include "platform/engine/core/log.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "platform/engine/prefs/preference_value.hpp"

namespace game {

float Counter::timeLeft_Tap10X = 0;

namespace {
constexpr float kFullCooldownSeconds = 3600.0f;
}  // namespace

engine::LocalDateTime Counter::now() {
    return engine::LocalDateTime::now(world().service<engine::WallClock>(), world().service<engine::TimeZone>());
}

void Counter::start() {
    first_run::clock_block(prefs());
    // A cooldown longer than the hour (left by an earlier fault, or written by another program)
    // starts again from the hour.
    if (prefs().get_float(keys::FREECOIN_ENABLE_TIME) > kFullCooldownSeconds)
        prefs().set_float(keys::FREECOIN_ENABLE_TIME, kFullCooldownSeconds);
    timeLeft_Tap10X = prefs().get_float(keys::FREECOIN_ENABLE_TIME);
    // A run ended by a kill, a crash or a flat battery stored no exit time, so no resume
    // computation will start the countdown: the cooldown it left counts down from launch. A
    // pending exit time still takes the time away off first and starts the countdown again.
    if (timeLeft_Tap10X > 0) start_countdown();
}

void Counter::start_countdown() {
    counting_ = true;
    carried_ticks_ = 0;
    last_wall_ticks_ = world().service<engine::WallClock>().now_utc_ticks();
}

void Counter::FreeCoin_Disable() {
    start_countdown();
    prefs().set_float(keys::FREECOIN_ENABLE_TIME, kFullCooldownSeconds);
}

void Counter::FreeCoin_Wait_Enable() {
    start_countdown();
    prefs().set_float(keys::FREECOIN_ENABLE_TIME, timeLeft_Tap10X);
}

void Counter::count_down() {
    if (!counting_) return;
    const std::int64_t wall = world().service<engine::WallClock>().now_utc_ticks();
    std::int64_t step = wall - last_wall_ticks_;
    last_wall_ticks_ = wall;
    // A wall clock that stands still or was set back: the frame's own length.
    if (step <= 0) step = engine::seconds_to_ticks(time().unscaled_delta_time());
    // Whole ticks, so seconds add up exactly however the frames cut them.
    carried_ticks_ += step;
    const std::int64_t whole = carried_ticks_ / engine::ticks::kPerSecond;
    if (whole < 1) return;
    carried_ticks_ -= whole * engine::ticks::kPerSecond;
    const float left = prefs().get_float(keys::FREECOIN_ENABLE_TIME);
    if (left <= 0) {
        counting_ = false;
        return;
    }
    // One off per second while any is left, as a once-a-second countdown would.
    const float taken = std::min(static_cast<float>(whole), std::ceil(left));
    prefs().set_float(keys::FREECOIN_ENABLE_TIME, left - taken);
    if (left - taken <= 0) counting_ = false;
}

void Counter::save_exit_time() {
    // The pause call has already set the flag, so the matching resume call saves nothing.
    if (prefs().get_int(keys::FOUCUS_SSS) == 0) {
        prefs().set_string(keys::EXIT_TIME, engine::date_time_binary::to_text(now()));
        timeLeft_Tap10X = prefs().get_float(keys::FREECOIN_ENABLE_TIME);
    }
    prefs().set_int(keys::FOUCUS_SSS, 1);
}

void Counter::on_application_pause(bool /*paused*/) {
    save_exit_time();
}

void Counter::on_application_quit() {
    save_exit_time();
}

void Counter::update() {
    // While an exit is saved and not yet counted, the time away belongs to the resume computation.
    if (prefs().get_int(keys::FOUCUS_SSS) == 1) count_time_away();
    count_down();
}

void Counter::count_time_away() {
    prefs().set_int(keys::FOUCUS_SSS, 0);
    CurrentDate = now();
    auto exit_time =
        engine::date_time_binary::from_text(prefs().get_string(keys::EXIT_TIME), world().service<engine::TimeZone>());
    // An unreadable exit time leaves the cooldown as it was.
    if (!exit_time) return;
    // The real time between the two moments, not wall reading minus wall reading: a clock that
    // went forward or back for daylight saving in between moves neither.
    const double elapsed = static_cast<double>(CurrentDate.utc_ticks() - exit_time->utc_ticks()) /
                           static_cast<double>(engine::ticks::kPerSecond);
    const float seconds = static_cast<float>(elapsed);
    const float minutes = static_cast<float>(elapsed / 60.0);
    if (timeLeft_Tap10X > 0) {
        // Whole seconds only: 59.9 s away takes 59 off. A clock set back lengthens the wait, but
        // never past the whole hour, and a long absence ends it at 0.
        const float whole = static_cast<float>(engine::truncate_to_int32(seconds));
        prefs().set_float(keys::FREECOIN_ENABLE_TIME, std::clamp(timeLeft_Tap10X - whole, 0.0f, kFullCooldownSeconds));
        timeLeft_Tap10X = prefs().get_float(keys::FREECOIN_ENABLE_TIME);
        if (timeLeft_Tap10X > 0)
            FreeCoin_Wait_Enable();
        else
            prefs().set_float(keys::FREECOIN_ENABLE_TIME, 0.0f);
    }
    engine::debug_log().line("Sec Diff : " + float_text(seconds));
    engine::debug_log().line("Min Diff : " + float_text(minutes));
}

}  // namespace game
