#pragma once
// The free-coin clock: counts the cooldown in "FREECOIN_ENABLE_TIME" down one a second of wall-clock
// time (of frame time while the wall clock stands still, as it does in tests and stopped-clock
// runs) and, across pauses and restarts, subtracts the wall-clock time the app was away, from the
// exit time it stores in "EXIT_TIME" when the app is paused or quits. The menu keeps it on an
// object that survives scene loads, so the cooldown goes on in every scene and the exit time is
// stored however the game ends.
//
// The time away is the real time between the two moments, so daylight saving changes in between
// move nothing; a clock set back lengthens the wait, and the result always stays between 0 and
// the full hour. A cooldown found at launch counts down from the first second, also when the last
// run ended without storing an exit time (a kill, a crash, a flat battery).

#include <cstdint>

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
    // Whether this clock is counting a cooldown down.
    bool counting() const { return counting_; }

private:
    // One countdown at a time: a new one replaces the running one.
    void start_countdown();
    void save_exit_time();
    // After a pause or a restart: takes the time away off the stored cooldown.
    void count_time_away();
    // Takes the whole seconds passed since the last frame off the stored cooldown.
    void count_down();
    engine::LocalDateTime now();

    bool counting_ = false;
    std::int64_t last_wall_ticks_ = 0;
    std::int64_t carried_ticks_ = 0;
};

}  // namespace game
