#pragma once
// Shorthands for placing interface objects: a rectangle by anchor and offset, and a widget on a new
// child object.

#include <string>

#include "platform/engine/core/object.hpp"
#include "platform/engine/ui/ui_element.hpp"

namespace engine {
class World;
}

namespace engine::layout {

// A rectangle of the given size whose pivot sits at `anchor` (fractions of the parent) plus `offset`.
UiRect at(Vec2 anchor, Vec2 offset, Vec2 size);
// A rectangle that fills its parent.
UiRect fill();

// Adds a widget of type W on a new child object, placed at `rect`.
template <class W, class... Args>
W& widget(World& world, std::string name, Object* parent, const UiRect& rect, Args&&... args);

}  // namespace engine::layout

#include "platform/engine/core/world.hpp"

namespace engine::layout {

template <class W, class... Args>
W& widget(World& world, std::string name, Object* parent, const UiRect& rect, Args&&... args) {
    Object& o = world.create_object(std::move(name), parent);
    W& w = o.add_component<W>(std::forward<Args>(args)...);
    w.set_rect(rect);
    return w;
}

}  // namespace engine::layout
