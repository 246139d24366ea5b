#pragma once
// What the interface looks like this frame, as a list of coloured, textured rectangles and text
// runs in drawing order; the renderer only has to paint them. Toasts come last, over everything.

#include <string>
#include <vector>

#include "platform/engine/render/texture.hpp"
#include "platform/engine/ui/text.hpp"
#include "platform/engine/ui/ui_layout.hpp"

namespace engine {

class ToastBoard;

struct UiDrawItem {
    enum class Kind { Quad, Text };
    Kind kind = Kind::Quad;
    // Maps the item's local rectangle (canvas units, y up) to window pixels (y down).
    Affine2 to_window;
    Vec2 min, max;
    // Picture coordinates of `min` and `max`: u across, v up from the picture's bottom edge.
    Vec2 uv_min{0, 0}, uv_max{1, 1};
    TexturePtr texture;  // null paints the plain colour
    Color color{};
    // Text runs: drawn inside [min, max] by `align`, centred vertically.
    std::string text;
    float font_size = 0;
    TextAlign align = TextAlign::Center;
    bool bold = false;
};

// The draw list for a layout. `toasts` may be null.
std::vector<UiDrawItem> build_ui_draw_list(const std::vector<LaidOutElement>& layout, Vec2 window_size,
                                           const ToastBoard* toasts);

// A soft white disc (slider handles, toast corners).
TexturePtr ui_disc_texture();
// A soft white ring, its thickness a little under a third of its radius (the focus ring's corners).
TexturePtr ui_ring_texture();

// The keyboard's and pads' focus ring: the warm gold of the game's buttons and stars, brighter than
// the frame of a chosen option, with rounded corners and a dark edge outside it.
inline constexpr Color kFocusRing{1.0f, 0.86f, 0.25f, 1};

}  // namespace engine
