#include "content/scenes/ui_layout.hpp"

namespace content::layout {

engine::UiRect at(engine::Vec2 anchor, engine::Vec2 offset, engine::Vec2 size) {
    engine::UiRect r;
    r.anchor_min = anchor;
    r.anchor_max = anchor;
    r.anchored_position = offset;
    r.size_delta = size;
    return r;
}

engine::UiRect fill() {
    engine::UiRect r;
    r.anchor_min = {0, 0};
    r.anchor_max = {1, 1};
    r.size_delta = {0, 0};
    return r;
}

}  // namespace content::layout
