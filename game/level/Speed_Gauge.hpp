#pragma once
// The HUD's speedometer: the player car's speed in whole km/h and the gear it is in ("R" in
// reverse, "1" to "6" forward). The gear button's forward and reverse marks ("D", "R") follow the
// gear the car is really in, so a car reversing on the brake shows "R" too.

#include <array>

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/ref.hpp"

namespace engine {
class Object;
class Text;
}  // namespace engine

namespace game {

class PlayArea;

class Speed_Gauge : public engine::Component {
public:
    engine::Ref<PlayArea> playArea;
    engine::Ref<engine::Text> Speed_TXT, Gear_TXT;
    // The gear button's marks: 0 forward, 1 reverse; either may be unset.
    std::array<engine::Ref<engine::Object>, 2> Gear_Marks{};

    // After the car has moved and the gear button has shown its own choice.
    int execution_order() const override { return 60; }
    void update() override;
};

}  // namespace game
