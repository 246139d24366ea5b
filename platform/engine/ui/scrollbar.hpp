#pragma once
// A scrollbar: a handle that covers `handle_size` of the track and sits at `value` (0 to 1)
// along it. Vertical bars run from the top (0) to the bottom (1), horizontal ones left to right.

#include <functional>
#include <vector>

#include "platform/engine/ui/ui_element.hpp"

namespace engine {

class Scrollbar : public UiElement {
public:
    enum class Direction { LeftToRight, TopToBottom };
    using Listener = std::function<void(float)>;

    float value() const { return value_; }
    // Clamps to 0..1 and tells the listeners when the value changed.
    void set_value(float v);
    float handle_size() const { return handle_size_; }
    void set_handle_size(float s);
    Direction direction() const { return direction_; }
    void set_direction(Direction d) { direction_ = d; }
    bool interactable() const { return interactable_; }
    void set_interactable(bool on) { interactable_ = on; }
    void add_on_value_changed(Listener l) { listeners_.push_back(std::move(l)); }

    // Where the handle starts and ends along the track, as fractions of its length.
    float handle_start() const { return (1 - handle_size_) * value_; }
    float handle_end() const { return handle_start() + handle_size_; }
    // The value that puts the handle's centre at `fraction` of the track.
    float value_for_handle_centre(float fraction) const;

private:
    float value_ = 0, handle_size_ = 0.2f;
    Direction direction_ = Direction::TopToBottom;
    bool interactable_ = true;
    std::vector<Listener> listeners_;
};

}  // namespace engine
