// Frame-time percentiles and shares.
#include "app/window_frame_report.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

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

std::string FrameReport::text(const std::string& context) const {
    char buf[512];
    double u = update_share(), ph = physics_share(), r = render_share();
    // seen_ runs on past the warm-up, so the smaller value is the number dropped. Percentile 100
    // is the maximum.
    std::snprintf(buf, sizeof buf,
                  "Frame times over %zu frames (%s; %zu warm-up frames not counted):\n"
                  "  p50 %.2f ms  p95 %.2f ms  p99 %.2f ms  mean %.2f ms  max %.2f ms\n"
                  "  update %.1f %%  physics %.1f %%  render %.1f %%  other %.1f %%\n",
                  samples_.size(), context.c_str(), std::min(seen_, warm_up_), percentile(50), percentile(95),
                  percentile(99), mean(), percentile(100), u * 100, ph * 100, r * 100,
                  std::max(0.0, 1 - u - ph - r) * 100);
    return buf;
}

}  // namespace app
