#pragma once
// The frame-time report of `--bench-frames`: percentiles of whole frames, the share of time spent
// in the game's update, its physics and the renderer, and what the slowest frames drew that the
// others did not (so a spike in the p99 can be named).

#include <cstddef>
#include <string>
#include <vector>

namespace app {

struct FrameSample {
    double total_ms = 0;
    double update_ms = 0;
    double physics_ms = 0;
    double render_ms = 0;
    // What the renderer did in this frame.
    bool shadow_redrawn = false;        // the shadow map of moving casters was drawn again
    bool still_shadow_redrawn = false;  // and the map of what stands still
    bool ui_repainted = false;          // some of the interface's layer was painted again
    bool scale_changed = false;         // the scene's scale differed from the frame before
    long scene_pixels = 0;              // pixels of the scene drawn again
    long triangles = 0;                 // triangles drawn into the scene
    long shadow_triangles = 0;          // and into the shadow maps
    std::size_t particles = 0;
};

// How often something happened among some frames: a share of them, 0 to 1, and means.
struct FrameMix {
    std::size_t frames = 0;
    double from_ms = 0;  // the quickest of them
    double shadow = 0, still_shadow = 0, ui = 0, scale = 0, with_particles = 0;
    double scene_pixels = 0, triangles = 0, shadow_triangles = 0;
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
    // The slowest `share` (0 to 1, at least one frame) of the counted frames, and all of them.
    FrameMix slowest(double share) const;
    FrameMix all() const;
    // Counted frames (from 0, warm-up included) of the slowest, slowest first.
    std::vector<std::size_t> slowest_frames(std::size_t count) const;
    // The printed report; `context` names the size and renderer.
    std::string text(const std::string& context) const;

private:
    std::size_t warm_up_;
    std::size_t seen_ = 0;
    std::vector<FrameSample> samples_;
    FrameMix mix_of(const std::vector<std::size_t>& which) const;
    std::vector<std::size_t> by_time() const;
};

}  // namespace app
