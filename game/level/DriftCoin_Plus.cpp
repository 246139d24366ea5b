// The drift counter's labels, its count routine and its payout.
#include "game/level/DriftCoin_Plus.hpp"

#include <string>

#include "game/saved_state/pref_keys.hpp"
#include "game/saved_state/purse.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "platform/engine/ui/text.hpp"

namespace game {

float DriftCoin_Plus::DriftCoin_Value = 0;

void DriftCoin_Plus::start() {
    DriftCoin_Value = 0;
    prefs().set_int(keys::GamePlayDrift_Coin, 0);
}

void DriftCoin_Plus::update() {
    if (DriftCoin_TXT) DriftCoin_TXT->set_text("+" + std::to_string(static_cast<int>(DriftCoin_Value)));
    if (Coin_TXT) Coin_TXT->set_text(std::to_string(prefs().get_int(keys::GamePlayDrift_Coin)));
    const int drift = prefs().get_int(keys::DRIFT_START);
    if (drift == 1 && !Starting) {
        if (Drift_Obj) Drift_Obj->set_active(true);
        Starting = true;
        increase_ = start_routine(Coin_Increase());
    } else if (drift == 0 && Starting) {
        Starting = false;
        stop_routine(increase_);
        // A drift that resumed and ended again before its first coin left the earlier payout
        // waiting: the one payout now waits from this end and pays both stretches together.
        stop_routine(payout_);
        payout_ = start_routine(Increase_Stop());
    }
}

engine::Routine DriftCoin_Plus::Coin_Increase() {
    co_await engine::wait_seconds(0.2f);
    DriftCoin_Value += 1;
    stop_routine(payout_);
    if (prefs().get_int(keys::DRIFT_START) == 1) increase_ = start_routine(Coin_Increase());
}

engine::Routine DriftCoin_Plus::Increase_Stop() {
    co_await engine::wait_seconds(1.0f);
    const int coins = static_cast<int>(DriftCoin_Value);
    pay_coins(prefs(), keys::CURRENT_GOLD, coins);
    pay_coins(prefs(), keys::GamePlayDrift_Coin, coins);
    DriftCoin_Value = 0;
    // A new drift that began in the last 0.2 s of the wait has had no coin yet to cancel this
    // payout: the old count is paid and the new drift goes on counting from 0, panel shown.
    if (Starting) co_return;
    if (Drift_Obj) Drift_Obj->set_active(false);
    stop_routine(increase_);
}

}  // namespace game
