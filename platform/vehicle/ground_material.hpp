#pragma once
// A kind of ground the wheels know (asphalt, grass, sand): matched by the collider's material name,
// it sets the grip and the colour of the smoke the tyres raise on it.

#include <string>

#include "platform/engine/core/math.hpp"

namespace vehicle {

struct GroundMaterial {
    std::string material_name;  // the PhysicMaterial name of the ground's collider
    float forward_grip = 1.0f;
    float sideways_grip = 1.0f;
    engine::Color smoke_color{0.85f, 0.85f, 0.85f, 0.6f};
    // Smoke appears above this combined slip (1 is where the tyre's grip peaks).
    float smoke_slip = 1.5f;
};

}  // namespace vehicle
