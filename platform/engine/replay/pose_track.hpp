#pragma once
// A recorded path of one object: its pose sampled at a fixed rate of a run's own time (sample k
// at k / rate seconds), and its pose at any time between the samples.

#include <cstddef>
#include <vector>

#include "platform/engine/core/math.hpp"

namespace engine {

struct Pose {
    Vec3 position{};
    Quat rotation{};
    bool operator==(const Pose&) const = default;
};

class PoseTrack {
public:
    // A time this close to a sample's reads that sample as it was recorded, bit for bit: frames that
    // land on sample times (60 frames and 20 samples a second) draw the recorded poses exactly,
    // whatever rounding their sum of frame times carries, and no frame rate can tell the difference.
    static constexpr double kSnapSeconds = 1e-4;

    PoseTrack() = default;
    explicit PoseTrack(float rate) : rate_(rate) {}

    float rate() const { return rate_; }
    const std::vector<Pose>& samples() const { return samples_; }
    std::size_t size() const { return samples_.size(); }
    bool empty() const { return samples_.empty(); }
    // The time of sample k, and of the last sample (0 for an empty track).
    double time_of(std::size_t k) const { return static_cast<double>(k) / static_cast<double>(rate_); }
    double duration() const { return samples_.empty() ? 0 : time_of(samples_.size() - 1); }

    void push(const Pose& pose) { samples_.push_back(pose); }
    void clear() { samples_.clear(); }

    // The pose at time `t`: the first sample before the track, the last after it (the object waits
    // where it stopped), and between two samples their blend (straight for the position, along the
    // shorter arc for the rotation). An empty track gives the identity pose.
    Pose at(double t) const;

private:
    float rate_ = 20;
    std::vector<Pose> samples_;
};

// Between two poses: `f` 0 gives `a` and 1 gives `b`, as they are.
Pose blend(const Pose& a, const Pose& b, float f);

}  // namespace engine
