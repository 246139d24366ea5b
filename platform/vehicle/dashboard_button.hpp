#pragma once
// A dashboard button of one of eight kinds: engine start, ABS, ESP, TCS, headlights, left and
// right indicator, gear. A click acts on every car the player controls. The game extends it.

#include <vector>

#include "platform/engine/core/component.hpp"

namespace vehicle {

class VehicleController;

class DashboardButton : public engine::Component {
public:
    enum class Kind { EngineStart, ABS, ESP, TCS, Headlights, LeftIndicator, RightIndicator, Gear };
    DashboardButton() = default;
    explicit DashboardButton(Kind k) : kind(k) {}
    Kind kind = Kind::EngineStart;

    // The Button on this object calls this.
    virtual void clicked();
    // The gear scrollbar moved: 0 forward, 1 reverse.
    virtual void gear_slider_changed(float value);
    // Every controllable car in the scene.
    std::vector<VehicleController*> controllable_cars() const;

    void awake() override;
};

}  // namespace vehicle
