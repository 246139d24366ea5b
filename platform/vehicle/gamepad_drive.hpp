#pragma once
// A game controller drives the player's cars: the left stick (or the d-pad) steers, the right
// trigger is the throttle, the left trigger the brake (and reverse, as the brake pedal is at a
// standstill), A the handbrake, X the nitro. The pad is one of the player's drive sources, the
// "pad" source beside the keys' (drive_sources.hpp): every car the player controls takes the
// strongest of its own inputs (the touch panel's) and the sources (the larger pedal, the steer
// pushed furthest), so whatever touch layout is shown the pad drives, nothing it uses lives in the
// touch panel, and a finger or a key still works beside it. It drives only while the player has
// the cars (the controller type is touch); an autopilot or a test setting the inputs is left alone.
//
// It also asks the pads to rumble when a car is jolted: an impact or a landing shakes them in
// proportion to the speed the jolt took.

#include <vector>

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/math.hpp"
#include "platform/engine/core/ref.hpp"

namespace vehicle {

class VehicleController;

class GamepadDrive : public engine::Component {
public:
    // The name of the pad's drive source.
    static constexpr const char* kSource = "pad";

    // Steering follows the stick's push (past its dead zone) raised to this power: gentle near the
    // centre for small corrections, full lock at full push.
    float steer_curve = 1.5f;
    // The d-pad steers as the on-screen arrows do: this share of full lock, reached at the touch
    // buttons' ramp rates.
    float dpad_steer = 0.8f;
    // A change of the car's velocity harder than this many g is a jolt (hard braking and kerbs are
    // not); it shakes the pad by the speed it took, fully at `full_rumble_speed` (m/s) and more.
    // A landing shakes it by the fall's speed at touchdown.
    float rumble_from_g = 3.0f;
    float full_rumble_speed = 15.0f;

    // The steer a stick reading (-1 to 1, after the dead zone) asks for on a curve.
    static float steer_for(float stick, float curve);
    // The stick reading that asks for a steer: the inverse of steer_for.
    static float stick_for(float steer, float curve);

    // Beside the keys, before the touch panel and the cars.
    int execution_order() const override { return -60; }
    void update() override;
    void on_disable() override;

private:
    // A car the pad shakes for.
    struct Seat {
        engine::Ref<VehicleController> car;
        engine::Vec3 last_velocity{};
        bool has_velocity = false;
        bool airborne = false;
        float air_time = 0;
    };
    void rumble_for(Seat& seat, float dt);
    Seat* seat_for(VehicleController& car);

    std::vector<Seat> seats_;
    float dpad_ = 0;
};

}  // namespace vehicle
