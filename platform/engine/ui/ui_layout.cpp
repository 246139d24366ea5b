// Anchor, pivot and transform layout of the interface tree.
#include "platform/engine/ui/ui_layout.hpp"

#include <algorithm>

#include "platform/engine/core/object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/ui/ui_element.hpp"

namespace engine {

namespace {

// Turns the tree of interface objects into a flat list of window-space rectangles. The layout
// climbs from each live widget to its root, gives each root a canvas frame and walks down from
// there. Every widget multiplies its own map onto its parent's, so movement, scale and rotation
// carry down to its children. A frame pairs that map with the size that the children's anchors are
// fractions of.
struct Frame {
    Affine2 to_window;
    Vec2 size;
};

// An inactive object hides its whole subtree. An object without a widget hands its parent's frame
// on unchanged, so its own transform moves nothing here.
void walk(const Object& o, const Frame& parent, bool portrait, std::vector<LaidOutElement>& out) {
    if (!o.active_self()) return;
    Frame here = parent;
    auto* element = o.get_component<UiElement>();
    if (element) {
        Vec2 size;
        Affine2 local =
            place_in_parent(element->rect_for(portrait), parent.size, o, size, element->scale_for(portrait));
        here.to_window = parent.to_window * local;
        here.size = size;
        // A disabled widget still places its children.
        if (element->enabled()) out.push_back({element, here.to_window, size});
    }
    for (const Object* child : o.children()) walk(*child, here, portrait, out);
}

}  // namespace

Affine2 place_in_parent(const UiRect& r, Vec2 parent_size, const Object& object, Vec2& size_out, float scale) {
    Vec2 amin{r.anchor_min.x * parent_size.x, r.anchor_min.y * parent_size.y};
    Vec2 amax{r.anchor_max.x * parent_size.x, r.anchor_max.y * parent_size.y};
    Vec2 size{amax.x - amin.x + r.size_delta.x, amax.y - amin.y + r.size_delta.y};
    // With a 1280x720 parent, anchors and pivot at 0.5 and a size_delta of 200x100, this is (640,
    // 360) and the bottom left corner lands at (540, 310).
    Vec2 anchor_ref{amin.x + (amax.x - amin.x) * r.pivot.x, amin.y + (amax.y - amin.y) * r.pivot.y};
    const Transform& t = object.transform();
    Vec3 lp = t.local_position();
    Vec3 ls = t.local_scale();
    float rz = t.local_euler_angles().z;
    Vec2 pivot_pos = anchor_ref + r.anchored_position + Vec2{lp.x, lp.y};
    // The size goes out unscaled; children get the scale through the map, so applying it here too
    // would count it twice.
    size_out = size;
    // Applied right to left: the pivot moves to the origin first, so scaling and rotation happen
    // about it.
    return Affine2::translation(pivot_pos) * Affine2::rotation(rz) * Affine2::scaling({ls.x * scale, ls.y * scale}) *
           Affine2::translation({-r.pivot.x * size.x, -r.pivot.y * size.y});
}

bool is_portrait(Vec2 window_size) {
    // A square window counts as landscape.
    return window_size.y > window_size.x;
}

bool LaidOutElement::contains(Vec2 p) const {
    Vec2 q = to_window.inverse().apply(p);
    return q.x >= 0 && q.y >= 0 && q.x <= size.x && q.y <= size.y;
}

void LaidOutElement::corners(Vec2 out[4]) const {
    out[0] = to_window.apply({0, 0});
    out[1] = to_window.apply({size.x, 0});
    out[2] = to_window.apply({size.x, size.y});
    out[3] = to_window.apply({0, size.y});
}

std::vector<LaidOutElement> lay_out_interface(const World& world, Vec2 window_size) {
    // The roots that hold live widgets, drawn in the order they were made.
    std::vector<const Object*> roots;
    for (const UiElement* e : world.live<UiElement>()) {
        const Object* root = &e->object();
        while (root->parent()) root = root->parent();
        roots.push_back(root);
    }
    // A root is listed once per widget under it; sorting puts the repeats side by side, as
    // std::unique needs.
    std::sort(roots.begin(), roots.end(), [](const Object* a, const Object* b) { return a->serial() < b->serial(); });
    roots.erase(std::unique(roots.begin(), roots.end()), roots.end());
    std::vector<LaidOutElement> out;
    out.reserve(world.live<UiElement>().size());
    for (const Object* root : roots) {
        const Object& o = *root;
        if (o.destroying()) continue;
        auto* scaler = o.get_component<CanvasScaler>();
        CanvasScale s = scaler ? scaler->scale_for(window_size) : compute_canvas_scale(window_size, {1280, 720}, 0.5f);
        // Canvas units, y up, to window pixels, y down.
        Frame canvas{Affine2{s.factor, 0, 0, -s.factor, 0, window_size.y}, s.canvas_size};
        walk(o, canvas, is_portrait(window_size), out);
    }
    return out;
}

}  // namespace engine
