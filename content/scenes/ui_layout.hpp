#pragma once
// Shorthands for placing interface objects in scene content.

#include <string>

#include "platform/engine/core/object.hpp"
#include "platform/engine/ui/ui_element.hpp"

namespace engine {
class World;
}

namespace content::layout {

// A rectangle of the given size whose pivot sits at `anchor` (fractions of the parent) plus `offset`.
engine::UiRect at(engine::Vec2 anchor, engine::Vec2 offset, engine::Vec2 size);
// A rectangle that fills its parent.
engine::UiRect fill();

// Adds a widget of type W on a new child object, placed at `rect`.
template <class W, class... Args>
W& widget(engine::World& world, std::string name, engine::Object* parent, const engine::UiRect& rect, Args&&... args);

}  // namespace content::layout

#include "platform/engine/core/world.hpp"

namespace content::layout {

template <class W, class... Args>
W& widget(engine::World& world, std::string name, engine::Object* parent, const engine::UiRect& rect, Args&&... args) {
    engine::Object& o = world.create_object(std::move(name), parent);
    W& w = o.add_component<W>(std::forward<Args>(args)...);
    w.set_rect(rect);
    return w;
}

}  // namespace content::layout
