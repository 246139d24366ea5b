// Scrollbar value and handle geometry.
#include "platform/engine/ui/scrollbar.hpp"

#include <algorithm>

namespace engine {

// Keeps value and handle size within 0 to 1 and calls a copy of the listeners, so one may add
// others meanwhile.
void Scrollbar::set_value(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    if (v == value_) return;
    value_ = v;
    auto copy = listeners_;
    const float v_now = value_;
    for (auto& l : copy)
        if (l) run_guarded("on_value_changed", [&l, v_now] { l(v_now); });
}

void Scrollbar::set_handle_size(float s) {
    handle_size_ = std::clamp(s, 0.0f, 1.0f);
}

float Scrollbar::value_for_handle_centre(float fraction) const {
    float travel = 1 - handle_size_;
    // A handle filling the track cannot move; this also avoids dividing by zero.
    if (travel <= 1e-6f) return 0;
    // With handle size 0.2, fraction 0.3 gives (0.3 - 0.1) / 0.8 = 0.25.
    return std::clamp((fraction - handle_size_ / 2) / travel, 0.0f, 1.0f);
}

}  // namespace engine
