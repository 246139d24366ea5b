#pragma once
// Scales an interface laid out at a reference resolution to the window. The canvas keeps the
// reference size on a blend of width and height, so a wide window gets a wider canvas and a
// phone-shaped one a taller canvas; anchors then keep widgets at their edges.
// Put one on a root interface object to change its canvas; without one the defaults hold.

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/math.hpp"

namespace engine {

struct CanvasScale {
    float factor = 1;  // window pixels per canvas unit
    Vec2 canvas_size;  // in canvas units
};

class CanvasScaler : public Component {
public:
    Vec2 reference_resolution{1280, 720};
    // 0 follows the width, 1 the height; in between blends them (geometrically).
    float match_width_or_height = 0.5f;

    CanvasScale scale_for(Vec2 window_size) const;
};

// The same computation for the default settings and any other.
CanvasScale compute_canvas_scale(Vec2 window_size, Vec2 reference_resolution, float match_width_or_height);

}  // namespace engine
