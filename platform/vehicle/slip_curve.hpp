#pragma once
// A tyre's grip against slip: a rise to a peak (the extremum), a fall to a lower plateau (the
// asymptote), flat beyond it. The value multiplies the load on the tyre.

namespace vehicle {

struct SlipCurve {
    float extremum_slip = 0.15f;
    float extremum_value = 1.1f;
    float asymptote_slip = 0.5f;
    float asymptote_value = 0.85f;
    // Scales the whole curve (grip of the preset, the ground).
    float stiffness = 1.0f;

    // Grip at a slip of any sign (only its size counts).
    float evaluate(float slip) const;
};

}  // namespace vehicle
