/*
 * Forwards to the engine's rectangle factories, leaving the pivot of `at` to UiRect's default.
 */
#include "content/scenes/ui_layout.hpp"

namespace content::layout {

engine::UiRect at(engine::Vec2 anchor, engine::Vec2 offset, engine::Vec2 size) {
    return engine::UiRect::at(anchor, offset, size);
}

engine::UiRect fill() {
    return engine::UiRect::stretch();
}

}  // namespace content::layout
