// Slider value, clamped to its range; listeners run behind the error guard.
#include "platform/engine/ui/slider.hpp"

#include <algorithm>

namespace engine {

float Slider::clamp(float v) const {
    return std::clamp(v, min_, max_);
}

void Slider::set_value(float v) {
    v = clamp(v);
    if (v == value_) return;
    value_ = v;
    auto copy = listeners_;
    const float v_now = value_;
    for (auto& l : copy)
        if (l) run_guarded("on_value_changed", [&l, v_now] { l(v_now); });
}

void Slider::set_value_without_notify(float v) {
    value_ = clamp(v);
}

void Slider::set_range(float min, float max) {
    min_ = min;
    max_ = max < min ? min : max;
    value_ = clamp(value_);
}

}  // namespace engine
