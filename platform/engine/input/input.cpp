// Keys, pointers and the tilt sensor as the frame sees them.
#include "platform/engine/input/input.hpp"

#include <algorithm>

namespace engine {

void Input::set_key(Key k, bool pressed, KeySource source) {
    auto i = index(k);
    const auto bit = static_cast<unsigned char>(source);
    // Each source owns one bit. With keyboard and pad both holding, the value is 3; releasing the
    // keyboard leaves 2, so the key stays held and no release edge is set.
    holders_[i] = static_cast<unsigned char>(pressed ? holders_[i] | bit : holders_[i] & ~bit);
    const bool now = holders_[i] != 0;
    if (now && !held_[i]) down_[i] = true;
    if (!now && held_[i]) up_[i] = true;
    held_[i] = now;
}

void Input::refresh_pad_keys() {
    // Repeating an unchanged state is harmless, since set_key marks edges only on a change.
    set_key(Key::Back, pad_.button(PadButton::B), KeySource::Pad);
}

void Input::set_pad_button(int device, PadButton button, bool pressed) {
    pad_.set_button(device, button, pressed);
    refresh_pad_keys();
}

void Input::disconnect_pad(int device) {
    // The pad must go first, because the refresh reads what the remaining pads hold.
    pad_.disconnect(device);
    refresh_pad_keys();
}

void Input::touch_down(int id, Vec2 position) {
    touches_.push_back({id, position, TouchPhase::Began});
    events_.push_back({id, position, TouchPhase::Began});
}

void Input::touch_move(int id, Vec2 position) {
    // An ended touch stays listed until end_frame, so it is passed over here rather than brought
    // back to life.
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
    pad_.end_frame();
    events_.clear();
    // Ended touches go before the loop below, which would otherwise turn them Stationary and keep
    // them listed.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (auto& t : touches_) t.phase = TouchPhase::Stationary;
}

}  // namespace engine
