// Picking the picture quality.
#include "platform/engine/render/render_quality.hpp"

#include <algorithm>

namespace engine {

std::optional<Quality> parse_quality(std::string_view text) {
    for (Quality q : {Quality::Auto, Quality::Low, Quality::Medium, Quality::High})
        if (text == quality_name(q)) return q;
    return std::nullopt;
}

std::string_view quality_name(Quality q) {
    switch (q) {
        case Quality::Low:
            return "low";
        case Quality::Medium:
            return "medium";
        case Quality::High:
            return "high";
        case Quality::Auto:
            break;
    }
    return "auto";
}

Quality quality_from_number(int stored) {
    return stored >= 1 && stored <= 3 ? static_cast<Quality>(stored) : Quality::Auto;
}

QualitySettings settings_for(Quality level) {
    switch (level) {
        case Quality::Low:
            return {0.5f, 512, 0};
        case Quality::Medium:
            return {0.75f, 2048, 0};
        case Quality::High:
        case Quality::Auto:
            break;
    }
    return {1.0f, 4096, 4};
}

bool is_software_renderer(std::string_view name) {
    for (std::string_view s : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SwiftShader"})
        if (name.find(s) != std::string_view::npos) return true;
    return false;
}

QualityPicker::QualityPicker(Quality chosen, bool software, Quality remembered)
    : automatic_(chosen == Quality::Auto),
      level_(chosen),
      // A software renderer never goes above medium by itself.
      highest_(software ? Quality::Medium : Quality::High) {
    if (!automatic_) return;
    level_ = remembered != Quality::Auto ? std::min(remembered, highest_) : (software ? Quality::Low : Quality::High);
}

bool QualityPicker::observe(double frame_ms) {
    if (!automatic_) return false;
    ++seen_;
    if (frame_ms > kBudgetMs * 1.2) ++over_;
    if (frame_ms < kBudgetMs * 0.45) ++under_;
    if (seen_ < kWindowFrames) return false;
    Quality next = level_;
    // More than one frame in ten over budget: step down. Nine in ten far under it: step up once.
    if (over_ * 10 > seen_ && level_ > Quality::Low) {
        next = static_cast<Quality>(static_cast<int>(level_) - 1);
        stepped_down_ = true;
    } else if (!stepped_down_ && under_ * 10 >= seen_ * 9 && level_ < highest_) {
        next = static_cast<Quality>(static_cast<int>(level_) + 1);
    }
    seen_ = over_ = under_ = 0;
    if (next == level_) return false;
    level_ = next;
    return true;
}

}  // namespace engine
