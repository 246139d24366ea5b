#pragma once
// The car's wheel as the car sees it: whether it steers, is driven or takes the handbrake, its
// model (moved to the wheel's centre, steered and spun), the smoke it raises on each known ground
// and its skid sound. The physics is the WheelCollider on the same object.

#include <vector>

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/ref.hpp"

namespace engine {
class AudioSource;
class Object;
class ParticleSystem;
}  // namespace engine

namespace vehicle {

class WheelCollider;
struct GroundMaterial;

class VehicleWheel : public engine::Component {
public:
    bool can_steer = false;
    bool can_power = false;
    bool can_handbrake = false;
    float steering_multiplier = 1;
    // The visible wheel; a child of this object.
    engine::Ref<engine::Object> model;

    // The wheel's physics; call has_collider first, since it goes with its component.
    WheelCollider& collider() const { return *collider_; }
    bool has_collider() const { return static_cast<bool>(collider_); }
    // The smoke effect for the ground at this index of the settings' grounds.
    engine::ParticleSystem* smoke_for(std::size_t ground) const;
    // The ground the wheel stood on in the last step, or -1.
    int current_ground() const { return ground_; }
    engine::AudioSource* skid_source() const { return skid_; }
    // Combined slip of the last step (forward and sideways, each against its peak).
    float combined_slip() const;

    void awake() override;
    void start() override;
    void fixed_update() override;
    void late_update() override;

private:
    engine::Ref<WheelCollider> collider_;
    std::vector<engine::Ref<engine::ParticleSystem>> smoke_;
    engine::Ref<engine::AudioSource> skid_;
    int ground_ = -1;
};

}  // namespace vehicle
