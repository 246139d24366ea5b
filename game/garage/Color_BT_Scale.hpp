#pragma once
// Enlarges the open shop tab's button towards 1.1 and eases the other two back to 1.0, a share of
// the way per second of real time that is the same at any frame rate.

#include <vector>

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/ref.hpp"
#include "platform/tween/per_second.hpp"

namespace game {

class Color_BT_Scale : public engine::Component {
public:
    // The three tab buttons, in tab order.
    std::vector<engine::Ref<engine::Object>> main_BT;
    // Share of the way per second of real time, given as the 60 fps frame's share (clamped to 0..1).
    float Speed = 0.5f;

    static constexpr float kOpenScale = 1.1f;

    void update() override;

private:
    tween::EaseShare ease_;
};

}  // namespace game
