#pragma once
// The frame-time report of `--bench-frames`: percentiles of whole frames and the share of
// time spent in the game's update, its physics and the renderer.

#include <cstddef>
#include <string>
#include <vector>

namespace app {

struct FrameSample {
    double total_ms = 0;
    double update_ms = 0;
    double physics_ms = 0;
    double render_ms = 0;
};

class FrameReport {
public:
    explicit FrameReport(std::size_t warm_up_frames = 0) : warm_up_(warm_up_frames) {}
    void add(const FrameSample& s);
    std::size_t counted() const { return samples_.size(); }
    // Nearest-rank percentile of whole frame times, p in (0, 100].
    double percentile(double p) const;
    double mean() const;
    // Shares of the counted frames' total time, 0 to 1.
    double update_share() const;
    double physics_share() const;
    double render_share() const;
    // The printed report; `context` names the size and renderer.
    std::string text(const std::string& context) const;

private:
    std::size_t warm_up_;
    std::size_t seen_ = 0;
    std::vector<FrameSample> samples_;
};

}  // namespace app
