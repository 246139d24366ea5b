// Turning a frame-by-frame series of poses into samples at fixed times.
#include "platform/engine/replay/pose_recorder.hpp"

namespace engine {

void PoseRecorder::add(double t, const Pose& pose) {
    if (track_.empty()) {
        if (max_ > 0) track_.push(pose);
        last_time_ = 0;
        last_ = pose;
        return;
    }
    if (!(t > last_time_)) return;
    while (!full()) {
        const double due = track_.time_of(track_.size());
        if (due > t + PoseTrack::kSnapSeconds) break;
        // A frame that lands on the sample's time gives its pose as it is.
        if (due >= t - PoseTrack::kSnapSeconds)
            track_.push(pose);
        else
            track_.push(blend(last_, pose, static_cast<float>((due - last_time_) / (t - last_time_))));
    }
    last_time_ = t;
    last_ = pose;
}

void PoseRecorder::clear() {
    track_.clear();
    last_time_ = 0;
    last_ = {};
}

}  // namespace engine
