// Placing interface objects by anchor and offset.
#include "platform/engine/ui/widget_layout.hpp"

namespace engine::layout {

UiRect at(Vec2 anchor, Vec2 offset, Vec2 size) {
    return UiRect::at(anchor, offset, size);
}

UiRect fill() {
    return UiRect::stretch();
}

}  // namespace engine::layout
