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

// How thick the smoke of a slipping tyre is: a wisp just past the ground's smoke slip, a thick
// cloud of large puffs in a full slide (a handbrake turn, locked wheels on grass). Rates are per
// second of game time, so a second of sliding raises the same smoke at any frame rate.
struct SmokePuffs {
    float per_second = 0;  // puffs born each second
    float size = 0;        // metres across
    float lifetime = 0;    // seconds
    float alpha = 0;       // the ground's smoke colour's alpha times this share
};
// The smoke for a tyre slipping by `slip` (combined, 1 at the grip's peak) on ground `g`; nothing
// at or below the ground's smoke slip.
SmokePuffs smoke_for_slip(float slip, const GroundMaterial& g);
// How long a steady slide takes to build its smoke most of the way (63 %) up, in seconds of game time.
inline constexpr float kSmokeBuildSeconds = 0.3f;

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
    // The slip the smoke has built up to: a slide thickens it over a few tenths of a second, so
    // a wheel that slips for one step (landing, a bump) puffs rather than billows.
    float smoke_build_ = 0;
};

}  // namespace vehicle
