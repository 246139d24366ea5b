// The device's orientation angles to gravity along the screen.
#include "platform/drivers/sdl/device_tilt.hpp"

#include <cmath>

namespace drivers::sdl {

engine::Vec3 gravity_from_orientation(float beta, float gamma, int screen_angle) {
    constexpr float kRad = 3.14159265358979f / 180.0f;
    const float b = beta * kRad, g = gamma * kRad;
    // Straight down in the world, (0, 0, -1), seen from the device turned by beta about x and then gamma
    // about y.
    const float dx = std::sin(g) * std::cos(b);
    const float dy = -std::sin(b);
    const float dz = -std::cos(g) * std::cos(b);
    // The screen's axes are the device's turned by the screen's angle.
    const int quarter = ((screen_angle % 360 + 360) % 360 + 45) / 90 % 4;
    switch (quarter) {
        case 1:
            return {-dy, dx, dz};
        case 2:
            return {-dx, -dy, dz};
        case 3:
            return {dy, -dx, dz};
        default:
            return {dx, dy, dz};
    }
}

}  // namespace drivers::sdl
