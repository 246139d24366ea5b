// The area above the banner, worked out for every canvas height.
#include "content/scenes/banner_clearance.hpp"

#include "platform/engine/core/world.hpp"
#include "platform/engine/ui/canvas_scaler.hpp"
#include "platform/engine/ui/panel.hpp"

namespace content {

namespace {

// The banner is 100 units high on the ad overlay's own canvas (1280x720 blending width and
// height evenly). On a canvas 1280 wide and H high that is 100 * sqrt(H / 720) units, which grows
// with the window's height. The line 0.06 * H + 70 stays at least 12 units above that curve for
// every H (closest near H = 960, a 4:3 window), so the area starts there: 113 units up on a 16:9
// window, 128 on 4:3, 207 on 9:16.
constexpr float kClearanceSlope = 0.06f;
constexpr float kClearanceLift = 70;

}  // namespace

void make_wide_canvas(engine::Object& root) {
    auto* scaler = root.get_component<engine::CanvasScaler>();
    if (!scaler) scaler = &root.add_component<engine::CanvasScaler>();
    scaler->reference_resolution = {1280, 720};
    scaler->match_width_or_height = 0;
}

engine::Object& above_banner(engine::World& world, engine::Object& parent, const char* name) {
    engine::Object& area = world.create_object(name, &parent);
    auto& panel = area.add_component<engine::Panel>();
    engine::UiRect r;
    r.anchor_min = {0, kClearanceSlope};
    r.anchor_max = {1, 1};
    r.size_delta = {0, -kClearanceLift};
    r.anchored_position = {0, kClearanceLift / 2};
    panel.set_rect(r);
    panel.set_receives_touches(false);
    return area;
}

}  // namespace content
