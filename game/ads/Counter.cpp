// The free-coin clock: the countdown, the exit time and the away-time computation.
#include "game/ads/Counter.hpp"

#include <string>

#include "game/ads/float_text.hpp"
#include "game/saved_state/first_run_blocks.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/clock/date_time_binary.hpp"
#include "platform/engine/core/log.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "platform/engine/prefs/preference_value.hpp"

namespace game {

float Counter::timeLeft_Tap10X = 0;

namespace {
constexpr float kFullCooldownSeconds = 3600.0f;
}  // namespace

void Counter::start() {
    first_run::clock_block(prefs());
    timeLeft_Tap10X = prefs().get_float(keys::FREECOIN_ENABLE_TIME);
}

void Counter::start_countdown() {
    if (countdown_.running()) stop_routine(countdown_);
    countdown_ = start_routine(Coin_WaitDelay());
}

void Counter::FreeCoin_Disable() {
    start_countdown();
    prefs().set_float(keys::FREECOIN_ENABLE_TIME, kFullCooldownSeconds);
}

void Counter::FreeCoin_Wait_Enable() {
    start_countdown();
    prefs().set_float(keys::FREECOIN_ENABLE_TIME, timeLeft_Tap10X);
}

engine::Routine Counter::Coin_WaitDelay() {
    co_await engine::wait_seconds(1.0f);
    float left = prefs().get_float(keys::FREECOIN_ENABLE_TIME);
    if (left <= 0) co_return;
    prefs().set_float(keys::FREECOIN_ENABLE_TIME, left - 1.0f);
    countdown_ = start_routine(Coin_WaitDelay());
}

void Counter::save_exit_time() {
    // The pause call has already set the flag, so the matching resume call saves nothing.
    if (prefs().get_int(keys::FOUCUS_SSS) == 0) {
        prefs().set_string(keys::EXIT_TIME, engine::date_time_binary::to_text(engine::LocalDateTime::now()));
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
    if (prefs().get_int(keys::FOUCUS_SSS) != 1) return;
    prefs().set_int(keys::FOUCUS_SSS, 0);
    CurrentDate = engine::LocalDateTime::now();
    auto exit_time = engine::date_time_binary::from_text(prefs().get_string(keys::EXIT_TIME));
    // An unreadable exit time leaves the cooldown as it was.
    if (!exit_time) return;
    const double elapsed = CurrentDate.seconds_since(*exit_time);
    const float seconds = static_cast<float>(elapsed);
    const float minutes = static_cast<float>(elapsed / 60.0);
    if (timeLeft_Tap10X > 0) {
        // Whole seconds only: 59.9 s away takes 59 off. A clock set back lengthens the wait.
        const float whole = static_cast<float>(engine::truncate_to_int32(seconds));
        prefs().set_float(keys::FREECOIN_ENABLE_TIME, timeLeft_Tap10X - whole);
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
