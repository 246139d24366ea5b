#pragma once
// Lays out every shown interface widget on the window, in drawing order (parents before
// children, earlier siblings before later ones, root objects in creation order), so the last
// entry is the topmost. The renderer draws this list; the pointer router hit-tests it.

#include <vector>

#include "platform/engine/ui/affine2.hpp"
#include "platform/engine/ui/canvas_scaler.hpp"
#include "platform/engine/ui/ui_element.hpp"

namespace engine {

class World;
class Object;

struct LaidOutElement {
    UiElement* element = nullptr;
    // From the widget's own rectangle (origin bottom left, canvas units) to window pixels
    // (origin top left).
    Affine2 to_window;
    Vec2 size;  // the rectangle's size in canvas units
    // True when the widget's point lies inside its rectangle (scale and rotation included).
    bool contains(Vec2 window_point) const;
    // The rectangle's corners in window pixels: bottom left, bottom right, top right, top left.
    void corners(Vec2 out[4]) const;
};

// The rectangle of `rect` inside a parent rectangle of `parent_size`, as a map from the child's
// own rectangle into the parent's, with the object's local position, scale and z rotation applied,
// and `scale` (an arrangement's own scale) on top of the object's.
Affine2 place_in_parent(const UiRect& rect, Vec2 parent_size, const Object& object, Vec2& size_out, float scale = 1);

// Whether a window of this size takes the widgets' portrait arrangements: taller than wide.
bool is_portrait(Vec2 window_size);

// Widgets with a portrait arrangement (UiElement::set_portrait) take it on a portrait window.
std::vector<LaidOutElement> lay_out_interface(const World& world, Vec2 window_size);

}  // namespace engine
