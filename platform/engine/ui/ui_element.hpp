#pragma once
// Base of every interface widget: a rectangle placed on the canvas by anchors and offsets.
// The canvas is laid out at a reference resolution and scaled to the window by the renderer.
// Whether a widget is shown is its object's active flag.

#include <optional>

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/math.hpp"

namespace engine {

struct UiRect {
    // Fractions of the parent rectangle (0,0 bottom left, 1,1 top right).
    Vec2 anchor_min{0.5f, 0.5f};
    Vec2 anchor_max{0.5f, 0.5f};
    // Pivot within this rectangle, and its offset from the anchors' reference point, in canvas units.
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchored_position{};
    // Size beyond the anchored span, in canvas units. The object's local position (x, y), scale and
    // rotation about z are applied on top, so motion effects and tweens move widgets too.
    Vec2 size_delta{100, 100};

    // A rectangle of `size` whose pivot sits at `anchor` (fractions of the parent) plus `offset`.
    static UiRect at(Vec2 anchor, Vec2 offset, Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
        UiRect r;
        r.anchor_min = r.anchor_max = anchor;
        r.pivot = pivot;
        r.anchored_position = offset;
        r.size_delta = size;
        return r;
    }
    // A rectangle that fills its parent.
    static UiRect stretch() {
        UiRect r;
        r.anchor_min = {0, 0};
        r.anchor_max = {1, 1};
        r.size_delta = {0, 0};
        return r;
    }
};

class UiElement : public Component {
public:
    UiElement() { list_by_type<UiElement>(); }
    UiRect& rect() { return rect_; }
    const UiRect& rect() const { return rect_; }
    void set_rect(const UiRect& r) { rect_ = r; }
    // A second arrangement for windows taller than wide, where the landscape one does not fit: its
    // rectangle and a scale for the widget and everything on it. Without one the widget keeps its
    // rectangle on every window.
    void set_portrait(const UiRect& r, float scale = 1) {
        portrait_rect_ = r;
        portrait_scale_ = scale;
    }
    bool has_portrait() const { return portrait_rect_.has_value(); }
    // The rectangle and scale the layout uses on a window of that shape.
    const UiRect& rect_for(bool portrait) const { return portrait && portrait_rect_ ? *portrait_rect_ : rect_; }
    float scale_for(bool portrait) const { return portrait && portrait_rect_ ? portrait_scale_ : 1.0f; }
    // Whether pointer presses stop at this widget.
    bool receives_touches() const { return receives_touches_; }
    void set_receives_touches(bool on) { receives_touches_ = on; }
    // The keyboard's and the pads' focus is on it (see focus_navigator.hpp); it is drawn ringed.
    bool focused() const { return focused_; }
    void set_focused(bool on) { focused_ = on; }

private:
    UiRect rect_;
    std::optional<UiRect> portrait_rect_;
    float portrait_scale_ = 1;
    bool receives_touches_ = true;
    bool focused_ = false;
};

}  // namespace engine
