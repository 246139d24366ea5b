#pragma once
// An on-screen driving button (throttle, brake, arrows, handbrake, nitro): its value rises while
// it is held and falls after release, at the rates of the vehicle settings. It listens to the
// Button on its object; the desktop keys hold it the same way a finger does.

#include "platform/engine/core/component.hpp"

namespace engine {
class Button;
}

namespace vehicle {

class TouchButton : public engine::Component {
public:
    // 0 to 1.
    float input() const { return input_; }
    // Held now, by a finger or a key.
    bool pressed() const { return touch_ || key_; }
    void set_key_held(bool held) { key_ = held; }

    int execution_order() const override { return -50; }
    void awake() override;
    void on_disable() override;
    void update() override;

private:
    bool touch_ = false;
    bool key_ = false;
    float input_ = 0;
};

}  // namespace vehicle
