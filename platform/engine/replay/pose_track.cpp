// Reading a recorded track at any time.
#include "platform/engine/replay/pose_track.hpp"

#include <cmath>

#include "platform/engine/core/drawn_pose.hpp"

namespace engine {

Pose blend(const Pose& a, const Pose& b, float f) {
    if (f <= 0) return a;
    if (f >= 1) return b;
    return {lerp(a.position, b.position, f), slerp(a.rotation, b.rotation, f)};
}

Pose PoseTrack::at(double t) const {
    if (samples_.empty()) return {};
    // Before the start, and a time that is not a number, read the first sample.
    if (!(t > 0)) return samples_.front();
    const double place = t * static_cast<double>(rate_);
    const auto last = static_cast<double>(samples_.size() - 1);
    if (place >= last) return samples_.back();
    const double nearest = std::round(place);
    if (std::abs(t - nearest / static_cast<double>(rate_)) <= kSnapSeconds)
        return samples_[static_cast<std::size_t>(nearest)];
    const double k = std::floor(place);
    const auto i = static_cast<std::size_t>(k);
    return blend(samples_[i], samples_[i + 1], static_cast<float>(place - k));
}

}  // namespace engine
