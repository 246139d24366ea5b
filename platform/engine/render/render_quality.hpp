#pragma once
// The picture quality the game draws at, chosen by the player or picked by itself: a software
// renderer starts low, a graphics card high, and an automatic choice steps down while frames run
// over their budget, and up while they run far under it until it has once had to step down.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class Quality { Auto = 0, Low = 1, Medium = 2, High = 3 };

// "auto", "low", "medium", "high"; nullopt for anything else.
std::optional<Quality> parse_quality(std::string_view text);
std::string_view quality_name(Quality q);
// A stored choice (0 auto, 1 low, 2 medium, 3 high); anything else reads as Auto.
Quality quality_from_number(int stored);

// What a level changes: the share of the window the 3D scene is drawn at, the shadow map's side in
// texels, multisampling, and whether the ground and road show their broad light and dark patches (one
// more picture read for every pixel of ground, which low leaves out).
struct QualitySettings {
    float scale = 1;
    int shadow_size = 2048;
    int samples = 0;
    bool surface_detail = true;
};
QualitySettings settings_for(Quality level);

// Whether a GL renderer's name is a software one (Mesa's llvmpipe, softpipe or swrast).
bool is_software_renderer(std::string_view renderer_name);

class QualityPicker {
public:
    // Frames per verdict, and the budget they are judged against.
    static constexpr int kWindowFrames = 90;
    static constexpr double kBudgetMs = 16.7;

    // `chosen` Auto picks: from `remembered` (what an earlier run settled on) if given, else Low on a
    // software renderer and High on a graphics card. Any other choice is kept as it is.
    QualityPicker(Quality chosen, bool software_renderer, Quality remembered = Quality::Auto);
    Quality level() const { return level_; }
    bool automatic() const { return automatic_; }
    // One frame's time; true when the level changed.
    bool observe(double frame_ms);

private:
    bool automatic_;
    Quality level_;
    Quality highest_;
    bool stepped_down_ = false;  // after a step down, never up again: no see-sawing
    int seen_ = 0;
    int over_ = 0, under_ = 0;
};

// The share of the window the 3D scene is drawn at, following the frame times so that a large window on
// a slow renderer still holds the budget (the interface is drawn at full size whatever the scale). It
// judges the frames of at least a second of real time at once and changes the scale at most that often;
// between a frame time somewhat over the budget and one well under it the scale holds, so it settles
// instead of pumping. It never draws the scene with fewer than kFewestRows rows (at 1080 rows a third,
// what low quality draws at 720), nor finer than the quality asks for.
class SceneScaler {
public:
    static constexpr double kBudgetMs = QualityPicker::kBudgetMs;
    static constexpr double kJudgedMs = 1000;     // real time judged at once, and the least between changes
    static constexpr double kSlowerThan = 1.1;    // frames this far over the budget: a smaller scene
    static constexpr double kFasterThan = 0.75;   // this far under it: a larger one
    static constexpr float kStep = 0.05f;         // scales are whole steps of this
    static constexpr float kLargestUp = 0.1f;     // the most one change adds
    static constexpr int kFewestRows = 360;
    static constexpr int kFewestFrames = 10;      // and at least this many frames, so one long hitch is no verdict

    // `largest` is the quality's scale; `window_rows` the window's height in pixels.
    SceneScaler(float largest = 1, int window_rows = 720) { reset(largest, window_rows); }
    // Starts again at the quality's scale, forgetting what it has seen.
    void reset(float largest, int window_rows);
    float scale() const { return scale_; }
    float smallest() const { return smallest_; }
    float largest() const { return largest_; }
    // One frame's time in real milliseconds, of a frame drawn at scale(); true when the scale changed.
    bool observe(double frame_ms);

private:
    float scale_ = 1, smallest_ = 1, largest_ = 1;
    std::vector<double> judged_;  // frame times since the last verdict
    double judged_ms_ = 0;
};

}  // namespace engine
