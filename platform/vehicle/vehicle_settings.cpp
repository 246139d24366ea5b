// The vehicle settings' default grounds.
#include "platform/vehicle/vehicle_settings.hpp"

#include <cctype>

namespace vehicle {

std::vector<GroundMaterial> VehicleSettings::default_grounds() {
    // What a slipping tyre raises: light grey smoke on the hard grounds, dust on the soft ones (a
    // grey-brown off grass, where the tyre tears up earth, not a green haze; a light brown off sand).
    return {
        {"Asphalt", 1.0f, 1.0f, {0.85f, 0.85f, 0.85f, 0.6f}, 1.5f},
        {"Grass", 0.75f, 0.7f, {0.66f, 0.58f, 0.47f, 0.6f}, 1.2f},
        {"Sand", 0.6f, 0.6f, {0.85f, 0.72f, 0.5f, 0.6f}, 1.0f},
        // Shallow water: the tyres aquaplane, and throw up spray rather than smoke.
        {"Water", 0.4f, 0.35f, {0.8f, 0.88f, 0.95f, 0.5f}, 0.8f},
        {"Concrete", 0.95f, 0.95f, {0.85f, 0.85f, 0.85f, 0.6f}, 1.5f},
        {"Rock", 0.85f, 0.8f, {0.6f, 0.58f, 0.55f, 0.6f}, 1.3f},
    };
}

bool VehicleSettings::same_ground_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

int VehicleSettings::ground_index(std::string_view name) const {
    for (std::size_t i = 0; i < grounds.size(); ++i)
        if (same_ground_name(grounds[i].material_name, name)) return static_cast<int>(i);
    return -1;
}

const GroundMaterial* VehicleSettings::ground(std::string_view name) const {
    const int i = ground_index(name);
    return i < 0 ? nullptr : &grounds[static_cast<std::size_t>(i)];
}

}  // namespace vehicle
