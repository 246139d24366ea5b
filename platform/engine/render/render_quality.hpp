#pragma once
// The picture quality the game draws at, chosen by the player or picked by itself: a software
// renderer starts low, a graphics card high, and an automatic choice steps down while frames run
// over their budget, and up while they run far under it until it has once had to step down.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class Quality { Auto = 0, Low = 1, Medium = 2, High = 3 };

// "auto", "low", "medium", "high"; nullopt for anything else.
std::optional<Quality> parse_quality(std::string_view text);
std::string_view quality_name(Quality q);
// A stored choice (0 auto, 1 low, 2 medium, 3 high); anything else reads as Auto.
Quality quality_from_number(int stored);

// What a level changes: the share of the window the 3D scene is drawn at, the shadow map's side in
// texels, and multisampling.
struct QualitySettings {
    float scale = 1;
    int shadow_size = 2048;
    int samples = 0;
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

}  // namespace engine
