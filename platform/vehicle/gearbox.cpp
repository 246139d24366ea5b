// Overall gear ratios.
#include "platform/vehicle/gearbox.hpp"

#include <algorithm>

namespace vehicle {

// Turns a gear into an engine-to-wheel ratio: negative gears are reverse, and gears past the top
// use the last ratio.
float Gearbox::ratio(int gear) const {
    if (gear < 0) return -reverse_ratio * final_drive;
    if (forward_ratios.empty()) return final_drive;
    int g = std::min(gear, top_gear());
    return forward_ratios[static_cast<std::size_t>(g)] * final_drive;
}

}  // namespace vehicle
