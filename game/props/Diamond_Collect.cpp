// Diamond spin, its direction routine and the payment.
#include "game/props/Diamond_Collect.hpp"

#include "game/audio/Sound_Manager.hpp"
#include "game/props/Pickup_Burst.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "game/saved_state/purse.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/core/time.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "platform/tween/per_second.hpp"

namespace game {

// Runs the spin from two sides: a routine flips the direction flag on a timer, and update reads
// that flag each frame to sign its step. Entering the trigger pays, plays the sound, spawns the
// burst and then destroys the object.
void Diamond_Collect::start() {
    start_routine(Delay_Rotate());
}

void Diamond_Collect::update() {
    const float step = tween::step_over(Value, time().delta_time());
    object().transform().turn(step_.of({0, 0, Rotate ? step : -step}));
}

engine::Routine Diamond_Collect::Delay_Rotate() {
    // One draw serves both waits, so the turns cancel out: with 3 drawn and Value 1, it turns 180
    // degrees one way and 180 back.
    const float d = static_cast<float>(world().random().range(2, 5));
    Rotate = true;
    co_await engine::wait_seconds(d);
    Rotate = false;
    co_await engine::wait_seconds(d);
    // Starting itself anew draws a fresh length for the next pair.
    start_routine(Delay_Rotate());
}

void Diamond_Collect::on_trigger_enter(engine::Collider&) {
    // Several colliders of one car can enter in the same step; the diamond pays once.
    if (object().destroying()) return;
    pay_coins(prefs(), keys::CURRENT_GOLD, 1);
    pay_coins(prefs(), keys::GamePlayDrift_Coin, 1);
    if (Sound_Manager* sound = Sound_Manager::on_sound_object(*this)) sound->CoinCollect_Sound();
    Pickup_Burst::spawn(world(), object().transform().position());
    world().destroy(object());
}

}  // namespace game
