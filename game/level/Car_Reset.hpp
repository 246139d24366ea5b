#pragma once
// The recovery operations the game adds to a car: back to the reset marker "CAR_RESET_POS"
// (`ResetCar_USER`, with a 0.1 s freeze, `Delay_Reset`) and lifted upright where it stands
// (`ResetCar_FREE`). Both act only on a car slower than 5 km/h. Sits on the car's object beside
// its vehicle controller.

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/ref.hpp"
#include "platform/engine/core/routine.hpp"

namespace vehicle {
class VehicleController;
}

namespace game {

class Car_Reset : public engine::Component {
public:
    // Recovery acts only on a car slower than this, km/h.
    static constexpr float kSlowKmh = 5;

    // The recovery of this car, or null when it has none.
    static Car_Reset* of(vehicle::VehicleController& car);

    void ResetCar_USER();
    void ResetCar_FREE();
    engine::Routine Delay_Reset();

    void awake() override;

private:
    engine::Ref<vehicle::VehicleController> car_;
};

}  // namespace game
