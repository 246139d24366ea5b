// Button presses and clicks, each handler behind the error guard.
#include "platform/engine/ui/button.hpp"

namespace engine {

bool Button::accepts() const {
    return interactable_ && is_active_and_enabled();
}

void Button::run(const std::vector<Handler>& hs, const char* step) {
    // A handler may add handlers; run the ones present when the event came.
    std::vector<Handler> copy = hs;
    for (auto& h : copy) run_guarded(step, h);
}

bool Button::click() {
    if (!accepts()) return false;
    run(on_click_, "on_click");
    return true;
}

bool Button::press_down() {
    if (!accepts()) return false;
    pressed_ = true;
    run(on_down_, "on_press_down");
    return true;
}

bool Button::press_up() {
    if (!pressed_) return false;
    pressed_ = false;
    run(on_up_, "on_press_up");
    return true;
}

}  // namespace engine
