#pragma once
// Settings shared by every car of one world: the handling preset, how the player steers, the touch
// buttons' ramp rates and the known grounds. A world service (`world.service<VehicleSettings>()`),
// made with the defaults on first use; the level and garage change it as the game goes.

#include <string>
#include <string_view>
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

    // Asphalt, grass, sand, water, concrete and rock.
    static std::vector<GroundMaterial> default_grounds();
    // Ground names match whatever their case: a course's "grass" is the tyres' "Grass".
    static bool same_ground_name(std::string_view a, std::string_view b);
    // The ground for a collider material name, or null; and its index in `grounds`, or -1.
    const GroundMaterial* ground(std::string_view material_name) const;
    int ground_index(std::string_view material_name) const;
};

}  // namespace vehicle
