#pragma once
// A phone browser's tilt: the device's orientation (the angles of a page's deviceorientation event) turned into
// the gravity the game reads from an accelerometer, in g, along the screen as the player holds it.

#include "platform/engine/core/math.hpp"

namespace drivers::sdl {

// `beta` is the front-to-back tilt and `gamma` the side-to-side tilt, in degrees, about the device's own
// x and y axes held upright in its natural (portrait) orientation; the compass heading does not change
// gravity and is not asked for. `screen_angle` is how far the screen's content is turned from that
// orientation (0, 90, 180 or 270 degrees, counter-clockwise, as the page's screen.orientation.angle says).
// The result points where gravity pulls: x to the screen's right, y to its top, z out of the glass; a phone
// held upright reads (0, -1, 0) and one lowered on its right-hand edge reads a positive x, as the game's
// accelerometer does.
engine::Vec3 gravity_from_orientation(float beta, float gamma, int screen_angle);

}  // namespace drivers::sdl
