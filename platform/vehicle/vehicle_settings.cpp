// The shared vehicle settings and their default grounds.
#include "platform/vehicle/vehicle_settings.hpp"

namespace vehicle {

namespace {
VehicleSettings defaults() {
    VehicleSettings s;
    s.grounds = {
        {"Asphalt", 1.0f, 1.0f, {0.85f, 0.85f, 0.85f, 0.6f}, 1.5f},
        {"Grass", 0.75f, 0.7f, {0.35f, 0.55f, 0.25f, 0.6f}, 1.2f},
        {"Sand", 0.6f, 0.6f, {0.85f, 0.72f, 0.5f, 0.6f}, 1.0f},
    };
    return s;
}
}  // namespace

VehicleSettings& VehicleSettings::get() {
    static VehicleSettings settings = defaults();
    return settings;
}

void VehicleSettings::reset() {
    get() = defaults();
}

const GroundMaterial* VehicleSettings::ground(const std::string& name) const {
    for (const auto& g : grounds)
        if (g.material_name == name) return &g;
    return nullptr;
}

}  // namespace vehicle
