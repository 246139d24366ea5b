#pragma once
// Enlarges the open shop tab's button towards 1.1 and eases the other two back to 1.0, a fixed
// fraction of the way each frame.

#include <vector>

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/ref.hpp"

namespace game {

class Color_BT_Scale : public engine::Component {
public:
    // The three tab buttons, in tab order.
    std::vector<engine::Ref<engine::Object>> main_BT;
    float Speed = 0.5f;

    static constexpr float kOpenScale = 1.1f;

    void update() override;
};

}  // namespace game
