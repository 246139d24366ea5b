// Pointer presses, drags and releases to buttons, sliders and scrollbars.
#include "platform/engine/ui/pointer_router.hpp"

#include <algorithm>

#include "platform/engine/core/object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/input/input.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/scrollbar.hpp"
#include "platform/engine/ui/slider.hpp"

namespace engine {

namespace {

// Turns a frame's pointer events into widget calls. route() sends each event by its phase to
// press(), drag() or release(), all working from one layout even if a handler changes the
// interface in between. press() finds the widget and stores it in captures_ under the pointer's
// id; drag() and release() start from that entry, so a pointer that pressed nothing is ignored.
// Sliders and scrollbars get their values through follow(), which needs their entry in the layout,
// found here or null when absent.
const LaidOutElement* find_laid_out(const std::vector<LaidOutElement>& layout, const UiElement* e) {
    for (const auto& l : layout)
        if (l.element == e) return &l;
    return nullptr;
}

// Where a window point falls along a widget's rectangle, 0 to 1 on each axis (y up).
Vec2 fraction_in(const LaidOutElement& l, Vec2 p) {
    // Back into the widget's own rectangle, so rotated or scaled widgets work too: x 50 on a width
    // of 200 gives 0.25.
    Vec2 q = l.to_window.inverse().apply(p);
    return {l.size.x > 0 ? std::clamp(q.x / l.size.x, 0.0f, 1.0f) : 0,
            l.size.y > 0 ? std::clamp(q.y / l.size.y, 0.0f, 1.0f) : 0};
}

void follow(UiElement* handler, const LaidOutElement& l, Vec2 p) {
    Vec2 f = fraction_in(l, p);
    if (auto* s = dynamic_cast<Slider*>(handler)) {
        // A slider from -10 to 10 held at 0.75 of its width gets 5.
        if (s->interactable()) s->set_value(s->min_value() + (s->max_value() - s->min_value()) * f.x);
    } else if (auto* sb = dynamic_cast<Scrollbar*>(handler)) {
        if (!sb->interactable()) return;
        // The fraction grows upwards but vertical bars count from the top, so 0.8 up the track is
        // 0.2 along it.
        float along = sb->direction() == Scrollbar::Direction::LeftToRight ? f.x : 1 - f.y;
        sb->set_value(sb->value_for_handle_centre(along));
    }
}

}  // namespace

const LaidOutElement* PointerRouter::hit(const std::vector<LaidOutElement>& layout, Vec2 p) {
    // The layout lists topmost widgets last, so the search runs backwards.
    for (auto it = layout.rbegin(); it != layout.rend(); ++it)
        if (it->element->receives_touches() && it->contains(p)) return &*it;
    return nullptr;
}

UiElement* PointerRouter::handler_for(UiElement* hit_element) {
    if (!hit_element) return nullptr;
    for (const Object* o = &hit_element->object(); o; o = o->parent()) {
        // A disabled component is passed over and the climb goes on. One that is enabled but not
        // interactable still ends it, so the press does not reach a parent.
        if (auto* b = o->get_component<Button>(); b && b->enabled()) return b;
        if (auto* s = o->get_component<Slider>(); s && s->enabled()) return s;
        if (auto* sb = o->get_component<Scrollbar>(); sb && sb->enabled()) return sb;
    }
    return nullptr;
}

void PointerRouter::route(World& world, Vec2 window_size) {
    // Most frames bring no pointer at all: no need to lay the interface out for them.
    if (world.input().pointer_events().empty()) return;
    route(world, lay_out_interface(world, window_size));
}

void PointerRouter::route(World& world, const std::vector<LaidOutElement>& layout) {
    // Copy: handlers may change the interface, but this frame's pointers are settled.
    const std::vector<PointerEvent> events = world.input().pointer_events();
    for (const PointerEvent& e : events) {
        switch (e.phase) {
            case TouchPhase::Began:
                press(world, layout, e.id, e.position);
                break;
            case TouchPhase::Moved:
                drag(world, layout, e.id, e.position);
                break;
            case TouchPhase::Stationary:
                break;
            case TouchPhase::Ended:
                release(world, layout, e.id, e.position);
                break;
        }
    }
}

void PointerRouter::press(World&, const std::vector<LaidOutElement>& layout, int id, Vec2 p) {
    const LaidOutElement* h = hit(layout, p);
    UiElement* handler = handler_for(h ? h->element : nullptr);
    if (!handler) return;
    if (auto* b = dynamic_cast<Button*>(handler)) {
        // A button that refuses the press is not captured, so its release does nothing.
        if (!b->press_down()) return;
    } else if (const LaidOutElement* l = find_laid_out(layout, handler)) {
        // The value jumps to the pointer at once, without waiting for a drag.
        follow(handler, *l, p);
    }
    captures_[id] = {handler};
}

void PointerRouter::drag(World&, const std::vector<LaidOutElement>& layout, int id, Vec2 p) {
    auto it = captures_.find(id);
    if (it == captures_.end()) return;
    UiElement* handler = it->second.handler;
    if (!handler || handler->object().destroying()) {
        captures_.erase(it);
        return;
    }
    // The capture stays while the pointer wanders off, so coming back before release still clicks.
    if (dynamic_cast<Button*>(handler)) return;
    if (const LaidOutElement* l = find_laid_out(layout, handler)) follow(handler, *l, p);
}

void PointerRouter::release(World&, const std::vector<LaidOutElement>& layout, int id, Vec2 p) {
    auto it = captures_.find(id);
    if (it == captures_.end()) return;
    UiElement* handler = it->second.handler;
    // Erased before any handler runs, so every path below leaves the pointer free.
    captures_.erase(it);
    if (!handler || handler->object().destroying()) return;
    auto* b = dynamic_cast<Button*>(handler);
    if (!b) {
        if (const LaidOutElement* l = find_laid_out(layout, handler)) follow(handler, *l, p);
        return;
    }
    // Sent wherever the release happens; only the click depends on the position.
    b->press_up();
    const LaidOutElement* h = hit(layout, p);
    // Compares handlers, not hit widgets, so a release over a label inside the button counts.
    if (h && handler_for(h->element) == b) b->click();
}

}  // namespace engine
