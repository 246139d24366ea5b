// Game time, unscaled time, the time scale and the fixed physics step.
#include "platform/engine/core/time.hpp"

#include <algorithm>

namespace engine {

void Time::advance(float real_seconds) {
    unscaled_delta_ = std::clamp(real_seconds, 0.0f, kMaxFrameDelta);
    delta_ = unscaled_delta_ * time_scale_;
    if (frame_count_ > 0) {
        unscaled_time_ += unscaled_delta_;
        time_ += delta_;
    }
    ++frame_count_;
}

float RealClock::next_frame_seconds() {
    auto now = std::chrono::steady_clock::now();
    if (!started_) {
        started_ = true;
        last_ = now;
        return 1.0f / 60.0f;
    }
    float s = std::chrono::duration<float>(now - last_).count();
    last_ = now;
    return s;
}

}  // namespace engine
