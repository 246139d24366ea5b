#pragma once
// Samples one object's pose into a PoseTrack at a fixed rate of a run's own time, from poses
// handed over once a frame: a sample whose time falls between two frames is the blend of their
// poses at that time, so the track is the same at 30 frames a second as at 144. The track stops
// growing at `max_samples`.

#include <cstddef>

#include "platform/engine/replay/pose_track.hpp"

namespace engine {

class PoseRecorder {
public:
    PoseRecorder(float rate, std::size_t max_samples) : track_(rate), max_(max_samples) {}

    // The object's pose at run time `t`, which rises from one call to the next. The first call is
    // sample 0, at time 0 whatever `t` says; later ones add every sample due by `t` (a time that
    // stands still adds nothing).
    void add(double t, const Pose& pose);

    const PoseTrack& track() const { return track_; }
    bool full() const { return track_.size() >= max_; }
    std::size_t max_samples() const { return max_; }
    // Back to an empty track, for a run that starts again.
    void clear();

private:
    PoseTrack track_;
    std::size_t max_;
    double last_time_ = 0;
    Pose last_{};
};

}  // namespace engine
