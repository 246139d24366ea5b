#pragma once
// A tyre's grip against slip: a rise to a peak (the extremum), a fall to a lower plateau (the
// asymptote), flat beyond it. The value multiplies the load on the tyre.

#include <cmath>

namespace vehicle {

struct SlipCurve {
    float extremum_slip = 0.15f;
    float extremum_value = 1.1f;
    float asymptote_slip = 0.5f;
    float asymptote_value = 0.85f;
    // Scales the whole curve (grip of the preset, the ground).
    float stiffness = 1.0f;

    // Grip at a slip of any sign (only its size counts). In the header, so that the tyre's search
    // for its force, which reads the curve at every halving, has it in line.
    float evaluate(float slip) const {
        const float s = std::fabs(slip);
        float v;
        if (s <= 0) {
            v = 0;
        } else if (s < extremum_slip) {
            // Hermite from (0, 0) with slope 2 * peak / slip-at-peak to the peak with slope 0.
            const float t = s / extremum_slip;
            v = extremum_value * (2 * t - t * t);
        } else if (s < asymptote_slip) {
            // Smooth fall from the peak onto the plateau.
            const float t = (s - extremum_slip) / (asymptote_slip - extremum_slip);
            const float smooth = t * t * (3 - 2 * t);
            v = extremum_value + (asymptote_value - extremum_value) * smooth;
        } else {
            v = asymptote_value;
        }
        return v * stiffness;
    }
};

}  // namespace vehicle
