#pragma once
// Gear ratios and shift points. Gear -1 is reverse, 0 the first forward gear.

#include <vector>

namespace vehicle {

struct Gearbox {
    std::vector<float> forward_ratios{3.4f, 2.2f, 1.6f, 1.25f, 1.02f, 0.86f};
    float reverse_ratio = 3.2f;
    float final_drive = 3.6f;
    float efficiency = 0.88f;
    float shift_up_rpm = 6400;
    float shift_down_rpm = 3000;
    float shift_delay = 0.25f;  // seconds without drive while a gear changes

    int top_gear() const { return static_cast<int>(forward_ratios.size()) - 1; }
    // Overall ratio from engine to wheel, negative in reverse.
    float ratio(int gear) const;
};

}  // namespace vehicle
