#pragma once
// Settings shared by every car of one world: the handling preset, how the player steers, the touch
// buttons' ramp rates and the known grounds. A world service (`world.service<VehicleSettings>()`),
// made with the defaults on first use; the level and garage change it as the game goes.

#include <string>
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
    std::vector<GroundMaterial> grounds = default_grounds();

    // Asphalt, grass and sand.
    static std::vector<GroundMaterial> default_grounds();
    // The ground for a collider material name, or null.
    const GroundMaterial* ground(const std::string& material_name) const;
};

}  // namespace vehicle
