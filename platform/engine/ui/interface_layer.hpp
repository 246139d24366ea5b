#pragma once
// Which part of the interface must be painted again this frame. The interface is painted into a
// layer of the window's size that is kept between frames and laid over the scene; a frame whose draw
// list is the same as the last one paints nothing, and one where a few widgets changed (a label's
// text, a widget that moves) paints only the window region those widgets covered before and cover
// now. The renderer asks update() each frame and paints the region it returns.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/ui/ui_draw_list.hpp"

namespace engine {

// A rectangle of whole window pixels, y down, [x0, x1) by [y0, y1).
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    int width() const { return empty() ? 0 : x1 - x0; }
    int height() const { return empty() ? 0 : y1 - y0; }
    // The smallest rectangle holding both; an empty one adds nothing.
    PixelRect united(const PixelRect& o) const;
    PixelRect clipped(int width, int height) const;
    bool operator==(const PixelRect&) const = default;
};

// Everything about an item that shows on screen, as one number: two items with the same digest paint the
// same pixels.
std::uint64_t item_digest(const UiDrawItem& item);

// The window pixels an item's rectangle may touch: its corners' bounds, one pixel wider on each side for
// filtering and for text snapped to whole pixels.
PixelRect item_bounds(const UiDrawItem& item);

class InterfaceLayer {
public:
    // The window pixels an item may touch. A text run's picture can be wider or taller than its rectangle,
    // so the painter, which knows the picture, may say; item_bounds when none is given.
    using Bounds = std::function<PixelRect(const UiDrawItem&)>;
    // Side of the squares the layer is laid over the scene in: only squares something was painted in are.
    static constexpr int kTile = 64;

    // Compares this frame's draw list with what the layer holds and takes it as the layer's content.
    // Returns the region to paint again: empty when nothing changed, the whole window on the first frame,
    // after a change of size and after invalidate().
    PixelRect update(const std::vector<UiDrawItem>& items, Vec2 window, const Bounds& bounds = {});
    // The layer's pixels are lost (a new target): the next update paints the whole window.
    void invalidate() { valid_ = false; }

    // Updates that painted something, and those that painted the whole window.
    long redraws() const { return redraws_; }
    long full_redraws() const { return full_redraws_; }
    // The last update's region, and the rectangles it is painted in: squares of kTile pixels that hold a
    // change, joined in runs along a row and then down alike runs, so changes far apart (two widgets
    // pulsing in opposite corners) repaint their own places and not the whole span between them; each
    // run cut down to the changes inside it.
    const PixelRect& last_region() const { return last_; }
    const std::vector<PixelRect>& regions() const { return regions_; }
    // The squares of kTile pixels (the last ones in a row or column may be cut short by the window) that
    // anything is painted in: what has to be laid over the scene.
    const std::vector<PixelRect>& covered() const { return covered_; }
    // Whether the first item painted is an opaque picture over the whole window, as `hides` says
    // (the painter knows which pictures are opaque): the layer then hides whatever lies under it.
    bool opaque() const { return opaque_; }
    void set_opaque(bool opaque) { opaque_ = opaque; }

private:
    // The rectangles of squares that `boxes` touch.
    static std::vector<PixelRect> squares(const std::vector<PixelRect>& boxes, int width, int height);

    bool valid_ = false;
    int width_ = 0, height_ = 0;
    // What the layer holds: each item's digest and bounds, in drawing order.
    std::vector<std::uint64_t> digests_;
    std::vector<PixelRect> boxes_;
    std::vector<PixelRect> covered_;
    std::vector<PixelRect> regions_;
    PixelRect last_;
    long redraws_ = 0, full_redraws_ = 0;
    bool opaque_ = false;
};

}  // namespace engine
