// Reference-resolution scaling of the interface canvas.
#include "platform/engine/ui/canvas_scaler.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

// Blends the width and height ratios as logarithms, so a doubled width and a halved height cancel
// out at match 0.5.
CanvasScale compute_canvas_scale(Vec2 window_size, Vec2 reference, float match) {
    CanvasScale s;
    if (window_size.x <= 0 || window_size.y <= 0 || reference.x <= 0 || reference.y <= 0) {
        // The factor stays 1; a zero size would break the logarithms and divisions below.
        s.canvas_size = reference;
        return s;
    }
    match = std::clamp(match, 0.0f, 1.0f);
    float lw = std::log2(window_size.x / reference.x);
    float lh = std::log2(window_size.y / reference.y);
    // A 2560x720 window on a 1280x720 reference at 0.5 gives 2^0.5, about 1.41.
    s.factor = std::exp2(lw + (lh - lw) * match);
    s.canvas_size = {window_size.x / s.factor, window_size.y / s.factor};
    return s;
}

CanvasScale CanvasScaler::scale_for(Vec2 window_size) const {
    return compute_canvas_scale(window_size, reference_resolution, match_width_or_height);
}

}  // namespace engine
