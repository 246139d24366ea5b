#pragma once
// How a car handles: the simulator preset grips and forgives, the drift preset lets the rear step
// out under handbrake and power and helps hold the slide with counter-steering.

#include "platform/vehicle/slip_curve.hpp"

namespace vehicle {

enum class Behavior { Simulator, Drift };

struct BehaviorPreset {
    float max_steer_angle = 34;     // degrees at standstill
    float high_speed_steer = 0.4f;  // fraction of the angle left at 200 km/h
    float steer_speed = 180;        // degrees per second the front wheels turn
    float counter_steer = 0;        // share of the body's slip angle fed back into the steering
    float steering_helper = 0.12f;  // pulls the velocity towards the heading, per second
    float traction_helper = 0.15f;  // damps yaw when the car spins (above 0.5 rad/s)
    // Per second, pulls the yaw rate towards the one the steering asks for (within what the tyres
    // hold), all the time rather than once the car spins; 0 leaves that to the traction helper.
    float yaw_stabiliser = 0;
    // Share of the rear tyres' sideways grip that full throttle on full lock takes away, so the
    // throttle can step the tail out and hold it there.
    float power_oversteer = 0;
    float angular_drag = 0.05f;
    SlipCurve forward{0.12f, 1.15f, 0.6f, 0.9f, 1.0f};
    SlipCurve front_sideways{0.16f, 0.92f, 0.5f, 0.75f, 1.0f};
    // A grippier rear keeps the simulator preset stable under power in a curve.
    SlipCurve rear_sideways{0.16f, 0.92f, 0.5f, 0.75f, 1.2f};
    float handbrake_torque = 3500;  // per rear wheel, N m
    // Tyre forces act this far up from the contact patch towards the centre of mass (0 to 1);
    // higher keeps the car from rolling over in hard cornering.
    float force_height = 0.55f;

    static BehaviorPreset of(Behavior b);
};

}  // namespace vehicle
