// Every wheel's suspension distance follows the shared value; each start resets it.
#include "game/props/Suspence.hpp"

#include "platform/engine/core/object.hpp"
#include "platform/vehicle/wheel_collider.hpp"

namespace game {

float Suspence::Susp_Front = 0.2f;

void Suspence::start() {
    Susp_Front = 0.2f;
    wheel_ = object().get_component<vehicle::WheelCollider>();
}

void Suspence::update() {
    if (wheel_) wheel_->set_suspension_distance(Susp_Front);
}

}  // namespace game
