// Keys, pointers and the tilt sensor as the frame sees them.
#include "platform/engine/input/input.hpp"

#include <algorithm>

namespace engine {

// Turns driver calls into what one frame reads: held keys with their edges, a touch list with one
// current phase per entry, and an ordered event list. An edge is set only when the held state
// changes, so a repeated press adds none. Edges and events build up until end_frame clears them,
// so it must run after the frame's readers.
void Input::set_key(Key k, bool pressed) {
    auto i = index(k);
    if (pressed && !held_[i]) down_[i] = true;
    if (!pressed && held_[i]) up_[i] = true;
    held_[i] = pressed;
}

void Input::touch_down(int id, Vec2 position) {
    touches_.push_back({id, position, TouchPhase::Began});
    events_.push_back({id, position, TouchPhase::Began});
}

void Input::touch_move(int id, Vec2 position) {
    for (auto& t : touches_)
        if (t.id == id && t.phase != TouchPhase::Ended) {
            t.position = position;
            t.phase = TouchPhase::Moved;
        }
    events_.push_back({id, position, TouchPhase::Moved});
}

void Input::touch_up(int id, Vec2 position) {
    for (auto& t : touches_)
        if (t.id == id) {
            t.position = position;
            t.phase = TouchPhase::Ended;
        }
    events_.push_back({id, position, TouchPhase::Ended});
}

void Input::end_frame() {
    down_.fill(false);
    up_.fill(false);
    events_.clear();
    // Must come before the loop below, which would otherwise turn Ended touches Stationary and
    // keep them listed.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (auto& t : touches_) t.phase = TouchPhase::Stationary;
}

}  // namespace engine
