#pragma once
// A game controller drives the player's cars: the left stick (or the d-pad) steers, the right
// trigger is the throttle, the left trigger the brake (and reverse, as the brake pedal is at a
// standstill), A the handbrake. The pad is one source among the car's others: it adds into the
// inputs the touch panel and the keys have set this frame, the strongest of them winning (the
// larger pedal, the steer pushed furthest), so whatever touch layout is shown the pad drives, and
// a finger or a key still works beside it. It drives only while the player has the cars (the
// controller type is touch); an autopilot or a test setting the inputs is left alone.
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

    // After the touch panel (and the keys) have set the inputs, before the cars read them.
    int execution_order() const override { return -20; }
    void update() override;
    void on_disable() override;

private:
    struct Seat {
        engine::Ref<VehicleController> car;
        // What the other sources had set before the pad added in, and what the pad left: when the
        // car still holds what the pad left, nobody else wrote it this frame.
        float base[4]{}, left[4]{};
        engine::Vec3 last_velocity{};
        bool has_velocity = false;
        bool airborne = false;
        float air_time = 0;
    };
    void drive(Seat& seat, float throttle, float brake, float steer, float handbrake);
    void rumble_for(Seat& seat, float dt);
    Seat* seat_for(VehicleController& car);

    std::vector<Seat> seats_;
    float dpad_ = 0;
};

}  // namespace vehicle
