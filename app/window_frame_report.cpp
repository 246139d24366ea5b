// Frame-time percentiles and shares.
#include "app/window_frame_report.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace app {

void FrameReport::add(const FrameSample& s) {
    // Counts the frame whether or not it is kept: with a warm-up of 10, seen_ values 0 to 9 are
    // dropped and the eleventh frame is the first stored.
    if (seen_++ < warm_up_) return;
    samples_.push_back(s);
}

double FrameReport::percentile(double p) const {
    if (samples_.empty()) return 0;
    std::vector<double> t;
    t.reserve(samples_.size());
    for (const auto& s : samples_) t.push_back(s.total_ms);
    std::sort(t.begin(), t.end());
    // With 10 samples, p 95 gives 9.5, rounded up to rank 10, the slowest frame; p 50 gives rank
    // 5, t[4]. The clamp keeps the index valid when p is 0 or above 100.
    auto rank = static_cast<std::size_t>(std::ceil(p / 100.0 * static_cast<double>(t.size())));
    rank = std::clamp<std::size_t>(rank, 1, t.size());
    return t[rank - 1];
}

double FrameReport::mean() const {
    if (samples_.empty()) return 0;
    double sum = 0;
    for (const auto& s : samples_) sum += s.total_ms;
    return sum / static_cast<double>(samples_.size());
}

namespace {
// Divides sums rather than averaging each frame's ratio, so long frames weigh more: 5 of 10 ms and
// 10 of 40 ms give 15 / 50 = 0.3, not 0.375.
template <class F>
double share(const std::vector<FrameSample>& v, F part) {
    double total = 0, p = 0;
    for (const auto& s : v) {
        total += s.total_ms;
        p += part(s);
    }
    return total > 0 ? p / total : 0;
}
}  // namespace

double FrameReport::update_share() const {
    return share(samples_, [](const FrameSample& s) { return s.update_ms; });
}
double FrameReport::physics_share() const {
    return share(samples_, [](const FrameSample& s) { return s.physics_ms; });
}
double FrameReport::render_share() const {
    return share(samples_, [](const FrameSample& s) { return s.render_ms; });
}

std::vector<std::size_t> FrameReport::by_time() const {
    std::vector<std::size_t> order(samples_.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Slowest first; of equal times, the earlier frame first, so the order is the same every run.
    std::stable_sort(order.begin(), order.end(),
                     [this](std::size_t a, std::size_t b) { return samples_[a].total_ms > samples_[b].total_ms; });
    return order;
}

FrameMix FrameReport::mix_of(const std::vector<std::size_t>& which) const {
    FrameMix m;
    m.frames = which.size();
    if (which.empty()) return m;
    m.from_ms = samples_[which.front()].total_ms;
    for (std::size_t i : which) {
        const FrameSample& s = samples_[i];
        m.from_ms = std::min(m.from_ms, s.total_ms);
        m.shadow += s.shadow_redrawn ? 1 : 0;
        m.still_shadow += s.still_shadow_redrawn ? 1 : 0;
        m.ui += s.ui_repainted ? 1 : 0;
        m.scale += s.scale_changed ? 1 : 0;
        m.with_particles += s.particles > 0 ? 1 : 0;
        m.scene_pixels += static_cast<double>(s.scene_pixels);
        m.triangles += static_cast<double>(s.triangles);
        m.shadow_triangles += static_cast<double>(s.shadow_triangles);
    }
    const double n = static_cast<double>(which.size());
    for (double* v : {&m.shadow, &m.still_shadow, &m.ui, &m.scale, &m.with_particles, &m.scene_pixels, &m.triangles,
                      &m.shadow_triangles})
        *v /= n;
    return m;
}

FrameMix FrameReport::slowest(double share) const {
    std::vector<std::size_t> order = by_time();
    const auto want = static_cast<std::size_t>(std::ceil(std::clamp(share, 0.0, 1.0) * static_cast<double>(order.size())));
    order.resize(std::min(order.size(), std::max<std::size_t>(1, want)));
    return mix_of(order);
}

FrameMix FrameReport::all() const {
    std::vector<std::size_t> every(samples_.size());
    std::iota(every.begin(), every.end(), std::size_t{0});
    return mix_of(every);
}

std::vector<std::size_t> FrameReport::slowest_frames(std::size_t count) const {
    std::vector<std::size_t> order = by_time();
    order.resize(std::min(order.size(), count));
    for (std::size_t& i : order) i += std::min(seen_, warm_up_);
    return order;
}

std::string FrameReport::text(const std::string& context) const {
    char buf[1536];
    double u = update_share(), ph = physics_share(), r = render_share();
    std::snprintf(buf, sizeof buf,
                  "Frame times over %zu frames (%s; %zu warm-up frames not counted):\n"
                  "  p50 %.2f ms  p95 %.2f ms  p99 %.2f ms  mean %.2f ms  max %.2f ms\n"
                  "  update %.1f %%  physics %.1f %%  render %.1f %%  other %.1f %%\n",
                  samples_.size(), context.c_str(), std::min(seen_, warm_up_), percentile(50), percentile(95),
                  percentile(99), mean(), percentile(100), u * 100, ph * 100, r * 100,
                  std::max(0.0, 1 - u - ph - r) * 100);
    std::string out = buf;
    if (samples_.empty()) return out;
    // What the slowest frames drew against what every frame drew: a share far above the whole run's names
    // the spike.
    const auto line = [&buf](const char* what, const FrameMix& m) {
        std::snprintf(buf, sizeof buf,
                      "  %s (%zu frames, %.2f ms and up): still shadow map drawn %.0f %%, shadow map %.0f %%, "
                      "interface %.0f %%, scale changed %.0f %%, particles %.0f %%; %.0f k scene pixels, "
                      "%.0f scene and %.0f shadow triangles a frame\n",
                      what, m.frames, m.from_ms, m.still_shadow * 100, m.shadow * 100, m.ui * 100, m.scale * 100,
                      m.with_particles * 100, m.scene_pixels / 1000, m.triangles, m.shadow_triangles);
        return std::string(buf);
    };
    out += line("slowest 1 %", slowest(0.01));
    out += line("all frames", all());
    out += "  slowest frames:";
    for (std::size_t i : slowest_frames(8)) {
        std::snprintf(buf, sizeof buf, " %zu (%.1f ms)", i, samples_[i - std::min(seen_, warm_up_)].total_ms);
        out += buf;
    }
    out += "\n";
    return out;
}

}  // namespace app
