#pragma once
// Settings shared by every car: the handling preset, how the player steers, the touch buttons'
// ramp rates and the known grounds. One set for the whole game, as the level and garage change it.

#include <vector>

#include "platform/vehicle/behavior_preset.hpp"
#include "platform/vehicle/ground_material.hpp"

namespace vehicle {

enum class ControllerType {
    Touch,     // on-screen buttons (the desktop keys press the same buttons)
    External,  // inputs set by code: tests, replays, scripted drives
};

struct VehicleSettings {
    Behavior behavior = Behavior::Simulator;
    ControllerType controller_type = ControllerType::Touch;
    bool use_tilt = false;
    bool use_steering_wheel = false;
    float tilt_sensitivity = 1.0f;
    // Touch button value change per second while pressed and after release.
    float button_rise_rate = 5.0f;
    float button_fall_rate = 6.0f;
    std::vector<GroundMaterial> grounds;

    static VehicleSettings& get();
    // Back to the defaults (new game, tests).
    static void reset();
    // The ground for a collider material name, or null.
    const GroundMaterial* ground(const std::string& material_name) const;
};

}  // namespace vehicle
