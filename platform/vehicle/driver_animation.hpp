#pragma once
// The driver at the wheel: smooths the car's steering input, turns the hands' steering model with
// it and reports the steering angle (35 degrees at full lock).

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/ref.hpp"

namespace engine {
class Object;
}

namespace vehicle {

class VehicleController;

class DriverAnimation : public engine::Component {
public:
    static constexpr float kFullLockDegrees = 35;
    // The car found above this object at wake, unless set; the driver sits still without one.
    engine::Ref<VehicleController> car;
    // Turned about its z axis with the hands; optional.
    engine::Ref<engine::Object> steering_model;

    float smoothed_input() const { return steer_; }

    void awake() override;
    void update() override;

private:
    float steer_ = 0;
};

}  // namespace vehicle
