// The vehicle settings' default grounds.
#include "platform/vehicle/vehicle_settings.hpp"

namespace vehicle {

// Supplies the built-in ground table and looks up an entry by exact material name.
std::vector<GroundMaterial> VehicleSettings::default_grounds() {
    return {
        {"Asphalt", 1.0f, 1.0f, {0.85f, 0.85f, 0.85f, 0.6f}, 1.5f},
        {"Grass", 0.75f, 0.7f, {0.35f, 0.55f, 0.25f, 0.6f}, 1.2f},
        {"Sand", 0.6f, 0.6f, {0.85f, 0.72f, 0.5f, 0.6f}, 1.0f},
    };
}

const GroundMaterial* VehicleSettings::ground(const std::string& name) const {
    // With duplicate names the first entry wins; the returned pointer lasts only until grounds is
    // changed.
    for (const auto& g : grounds)
        if (g.material_name == name) return &g;
    return nullptr;
}

}  // namespace vehicle
