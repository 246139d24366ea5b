#pragma once
// The free-coin clock: counts the cooldown in "FREECOIN_ENABLE_TIME" down once per second of
// game time and, across pauses and restarts, subtracts the wall-clock time the app was away.

#include "platform/engine/clock/local_date_time.hpp"
#include "platform/engine/core/component.hpp"

namespace game {

class Counter : public engine::Component {
public:
    // The remaining cooldown as last taken from or written to the store.
    static float timeLeft_Tap10X;
    // The moment of the last resume computation.
    engine::LocalDateTime CurrentDate;

    void start() override;
    void update() override;
    void on_application_pause(bool paused) override;
    void on_application_quit() override;

    // Starts a full hour's cooldown. Bound in the scene to taking the free coins.
    void FreeCoin_Disable();
    // Continues the cooldown from timeLeft_Tap10X.
    void FreeCoin_Wait_Enable();
    engine::Routine Coin_WaitDelay();

private:
    // One countdown at a time: a new one replaces the running one.
    void start_countdown();
    void save_exit_time();
    engine::RoutineHandle countdown_;
};

}  // namespace game
