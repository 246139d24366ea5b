#pragma once
// The driver at the wheel: smooths the car's steering input, turns the hands' steering model with
// it and reports the steering angle (35 degrees at full lock).

#include "platform/engine/core/component.hpp"

namespace engine {
class Object;
}

namespace vehicle {

class VehicleController;

class DriverAnimation : public engine::Component {
public:
    static constexpr float kFullLockDegrees = 35;
    VehicleController* car = nullptr;
    // Turned about its z axis with the hands; optional.
    engine::Object* steering_model = nullptr;

    float smoothed_input() const { return steer_; }

    void awake() override;
    void update() override;

private:
    float steer_ = 0;
};

}  // namespace vehicle
