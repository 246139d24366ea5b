#pragma once
// The keyboard driver: the autopilot's demand worked on the keys a player has and nothing else.
// It may only press and release the four arrow keys, space (handbrake) and shift (nitro), and each
// press or release lands a human reaction time (150 ms) after it decided on it, in the engine's
// input as a window's key events do; the car sees them through the keyboard's drive source, as it
// sees a player's. Being on or off, the keys are pulsed: each is pressed until the value it winds
// up (pedal or steering) will have reached the demand by the time a release lands.
//
// A sloppy driver (a newcomer) misjudges the steering: with `steer_error` set, every road-wheel
// angle it aims for is off by a share of itself drawn evenly within that error, drawn afresh every
// `kErrorHold` game seconds from its own seeded random source, so the same drive repeats exactly.

#include <array>
#include <cstdint>
#include <deque>

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/random.hpp"
#include "platform/engine/core/ref.hpp"
#include "platform/engine/input/input.hpp"

namespace game {

class Autopilot;

class KeyboardPilot : public engine::Component {
public:
    static constexpr float kReaction = 0.15f;  // seconds from deciding to the key moving
    static constexpr double kErrorHold = 0.5;   // game seconds a misjudgement of the steering lasts

    // The share by which its aim for the steering may be off (0.1: up to 10 % too little or too
    // much), and the seed of the misjudgements.
    float steer_error = 0;
    std::uint64_t error_seed = 1;
    // The share its aim is off by now.
    float misjudged() const { return error_; }

    // The autopilot whose demand it works on the keys; it is set to demand only.
    engine::Ref<Autopilot> pilot;

    // Before the keyboard reads the keys.
    int execution_order() const override { return -80; }
    void fixed_update() override;
    void update() override;

private:
    enum Pad { Up, Down, Left, Right, Count };
    struct Change {
        double at = 0;
        Pad key = Up;
        bool down = false;
    };
    static engine::Key key_of(Pad p);
    // The value the keys' source will have `kReaction` from now, from its value now, the keys
    // held now and the changes on their way; for a pedal (one key) or the steering (two).
    float pedal_ahead(float now_value, Pad key, float rise, float fall) const;
    float steer_ahead(float now_value, float rise, float centre) const;
    void plan(Pad key, bool down);

    std::deque<Change> pending_;
    // Each key as it will be once every pending change has landed, and when it was last planned.
    std::array<bool, Count> planned_{};
    std::array<double, Count> planned_at_{-1, -1, -1, -1};
    engine::Random errors_{1};
    bool seeded_ = false;
    float error_ = 0;
    double next_error_at_ = 0;
};

}  // namespace game
