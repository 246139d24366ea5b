// A car's recovery: back to the reset marker with a short freeze, or lifted upright in place.
#include "game/level/Car_Reset.hpp"

#include <cmath>

#include "platform/engine/core/object.hpp"
#include "platform/engine/physics/rigidbody.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace game {

namespace {

constexpr float kMarkerLift = 1.2f;
constexpr float kFreeLift = 3.5f;
constexpr float kFreeForward = 2.0f;
constexpr float kFreezeSeconds = 0.1f;

// The heading (degrees about the up axis) of a rotation, read from its forward axis; a car standing
// on its nose or tail reads it from its right axis instead.
float heading_of(const engine::Quat& q) {
    constexpr float kDeg = 180.0f / engine::kPi;
    const engine::Vec3 f = q.rotate({0, 0, 1});
    if (f.x * f.x + f.z * f.z > 1e-4f) return std::atan2(f.x, f.z) * kDeg;
    const engine::Vec3 r = q.rotate({1, 0, 0});
    return std::atan2(r.x, r.z) * kDeg - 90.0f;
}

}  // namespace

Car_Reset* Car_Reset::of(vehicle::VehicleController& car) {
    return car.object().get_component<Car_Reset>();
}

void Car_Reset::awake() {
    car_ = object().get_component<vehicle::VehicleController>();
}

void Car_Reset::ResetCar_USER() {
    if (!car_) awake();
    if (!car_ || car_->speed() >= kSlowKmh) return;
    engine::Rigidbody* body = car_->body();
    if (body) body->set_is_kinematic(true);
    if (engine::Object* marker = find("CAR_RESET_POS")) {
        object().transform().set_rotation(marker->transform().rotation());
        object().transform().set_position(marker->transform().position() + engine::Vec3{0, kMarkerLift, 0});
        car_->upright_timer = 0;
    }
    if (body) body->set_is_kinematic(false);
    start_routine(Delay_Reset());
}

void Car_Reset::ResetCar_FREE() {
    if (!car_) awake();
    if (!car_ || car_->speed() >= kSlowKmh) return;
    engine::Transform& t = object().transform();
    t.set_rotation(engine::Quat::euler(0, heading_of(t.rotation()), 0));
    t.set_position(t.position() + engine::Vec3{0, kFreeLift, kFreeForward});
}

engine::Routine Car_Reset::Delay_Reset() {
    if (car_ && car_->body()) car_->body()->set_is_kinematic(true);
    co_await engine::wait_seconds(kFreezeSeconds);
    if (car_ && car_->body()) car_->body()->set_is_kinematic(false);
}

}  // namespace game
