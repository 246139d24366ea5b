// Smooth two-part slip curve: cubic rise with zero slope at the peak, cubic fall onto the plateau.
#include "platform/vehicle/slip_curve.hpp"

#include <cmath>

namespace vehicle {

float SlipCurve::evaluate(float slip) const {
    float s = std::fabs(slip);
    float v;
    if (s <= 0) {
        v = 0;
    } else if (s < extremum_slip) {
        // Hermite from (0, 0) with slope 2 * peak / slip-at-peak to the peak with slope 0.
        float t = s / extremum_slip;
        v = extremum_value * (2 * t - t * t);
    } else if (s < asymptote_slip) {
        float t = (s - extremum_slip) / (asymptote_slip - extremum_slip);
        float smooth = t * t * (3 - 2 * t);
        v = extremum_value + (asymptote_value - extremum_value) * smooth;
    } else {
        v = asymptote_value;
    }
    return v * stiffness;
}

}  // namespace vehicle
