#pragma once
// A pressable widget. The pointer router calls press_down, press_up and click on the topmost
// widget under the pointer; a button that is not clickable, or hidden, ignores them.

#include <functional>
#include <vector>

#include "platform/engine/ui/ui_element.hpp"

namespace engine {

class Button : public UiElement {
public:
    using Handler = std::function<void()>;

    bool interactable() const { return interactable_; }
    void set_interactable(bool on) { interactable_ = on; }
    bool pressed() const { return pressed_; }

    void add_on_click(Handler h) { on_click_.push_back(std::move(h)); }
    void add_on_press_down(Handler h) { on_down_.push_back(std::move(h)); }
    void add_on_press_up(Handler h) { on_up_.push_back(std::move(h)); }

    // Each returns whether the button took the event.
    bool click();
    bool press_down();
    bool press_up();

private:
    bool accepts() const;
    void run(const std::vector<Handler>& hs, const char* step);
    bool interactable_ = true;
    bool pressed_ = false;
    std::vector<Handler> on_click_, on_down_, on_up_;
};

}  // namespace engine
