#pragma once
// A horizontal slider between a minimum and a maximum; listeners hear every change of value.

#include <functional>
#include <vector>

#include "platform/engine/ui/ui_element.hpp"

namespace engine {

class Slider : public UiElement {
public:
    using Listener = std::function<void(float)>;

    float value() const { return value_; }
    // Clamps to the range and tells the listeners when the value changed.
    void set_value(float v);
    void set_value_without_notify(float v);
    float min_value() const { return min_; }
    float max_value() const { return max_; }
    void set_range(float min, float max);
    bool interactable() const { return interactable_; }
    void set_interactable(bool on) { interactable_ = on; }
    void add_on_value_changed(Listener l) { listeners_.push_back(std::move(l)); }

private:
    float clamp(float v) const;
    float value_ = 0, min_ = 0, max_ = 1;
    bool interactable_ = true;
    std::vector<Listener> listeners_;
};

}  // namespace engine
