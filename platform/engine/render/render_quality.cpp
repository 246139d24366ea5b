// Picking the picture quality.
#include "platform/engine/render/render_quality.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

// Turns quality levels into names, numbers and drawing settings, and lets a picker adjust the
// level from frame times. Parsing compares against quality_name, so both directions share one set
// of lower-case words. The picker fixes its start level and ceiling when made, then counts frames
// in windows and moves at most one level per window.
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
    // The range is checked before the cast, so a stray number cannot become a Quality without a
    // name.
    return stored >= 1 && stored <= 3 ? static_cast<Quality>(stored) : Quality::Auto;
}

QualitySettings settings_for(Quality level) {
    switch (level) {
        case Quality::Low:
            return {0.5f, 512, 0, false};
        case Quality::Medium:
            return {0.75f, 1536, 0, true};
        case Quality::High:
        case Quality::Auto:
            break;
    }
    // 2048 texels over the sun's region are finer than the scene's pixels at 1080 rows; 4096 held 48 MiB
    // more (a software renderer keeps the maps in the game's memory) for no difference one can see.
    // (Two samples a pixel were tried for memory: the software renderer draws four for any count it is
    // asked for, so a window held as much.)
    return {1.0f, 2048, 4, true};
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
    // A remembered High on a software renderer is cut to Medium.
    level_ = remembered != Quality::Auto ? std::min(remembered, highest_) : (software ? Quality::Low : Quality::High);
}

bool QualityPicker::observe(double frame_ms) {
    if (!automatic_) return false;
    ++seen_;
    // Slow means above 20.04 ms, fast below about 7.5 ms; frames between count for neither.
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
    // Cleared even when the level stays, so each window is judged afresh.
    seen_ = over_ = under_ = 0;
    if (next == level_) return false;
    level_ = next;
    return true;
}

namespace {
// Whole steps of the scaler, rounded down so a small change still moves.
float to_steps(float scale) {
    return std::floor(scale / SceneScaler::kStep + 1e-3f) * SceneScaler::kStep;
}
}  // namespace

void SceneScaler::reset(float largest, int window_rows) {
    largest_ = std::clamp(largest, 0.25f, 1.0f);
    const float fewest = window_rows > 0 ? static_cast<float>(kFewestRows) / static_cast<float>(window_rows) : 1.0f;
    smallest_ = std::clamp(fewest, 0.25f, largest_);
    scale_ = largest_;
    judged_.clear();
    judged_ms_ = 0;
}

bool SceneScaler::observe(double frame_ms) {
    if (!(frame_ms > 0)) return false;
    judged_.push_back(frame_ms);
    judged_ms_ += frame_ms;
    if (judged_ms_ < kJudgedMs || judged_.size() < static_cast<std::size_t>(kFewestFrames)) return false;
    // The median, so a hitch (a level loading, a save) does not shrink the scene.
    auto mid = judged_.begin() + static_cast<std::ptrdiff_t>(judged_.size() / 2);
    std::nth_element(judged_.begin(), mid, judged_.end());
    const double typical = *mid;
    judged_.clear();
    judged_ms_ = 0;
    float next = scale_;
    if (typical > kBudgetMs * kSlowerThan) {
        // The frame's cost follows the scene's pixels, the square of the scale: aim at the budget at once.
        const float aim = scale_ * static_cast<float>(std::sqrt(kBudgetMs / typical));
        next = std::min(to_steps(aim), scale_ - kStep);
    } else if (typical < kBudgetMs * kFasterThan) {
        // Up in small steps: a step overshoots the budget less than the band holds, so it does not come back.
        const float aim = scale_ * static_cast<float>(std::sqrt(kBudgetMs * 0.9 / typical));
        next = std::max(std::min(to_steps(aim), scale_ + kLargestUp), scale_ + kStep);
    }
    next = std::clamp(next, smallest_, largest_);
    if (std::abs(next - scale_) < 1e-4f) return false;
    scale_ = next;
    return true;
}

}  // namespace engine
