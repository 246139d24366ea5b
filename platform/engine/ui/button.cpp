#include "platform/engine/ui/button.hpp"

namespace engine {

bool Button::accepts() const {
    return interactable_ && is_active_and_enabled();
}

void Button::run(const std::vector<Handler>& hs) {
    // A handler may add handlers; run the ones present when the event came.
    std::vector<Handler> copy = hs;
    for (auto& h : copy)
        if (h) h();
}

bool Button::click() {
    if (!accepts()) return false;
    run(on_click_);
    return true;
}

bool Button::press_down() {
    if (!accepts()) return false;
    pressed_ = true;
    run(on_down_);
    return true;
}

bool Button::press_up() {
    if (!pressed_) return false;
    pressed_ = false;
    run(on_up_);
    return true;
}

}  // namespace engine
