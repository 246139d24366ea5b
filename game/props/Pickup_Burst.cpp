// The pickup's spark burst and its clean-up.
#include "game/props/Pickup_Burst.hpp"

#include "platform/engine/core/object.hpp"
#include "platform/engine/core/time.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/render/particle_system.hpp"

namespace game {

engine::Object& Pickup_Burst::spawn(engine::World& world, engine::Vec3 at) {
    engine::Object& o = world.create_object("Pickup Burst");
    o.transform().set_position(at);
    // Two systems, gold and the diamond's blue, each half the sparks.
    const engine::Color colors[] = {{1.0f, 0.82f, 0.25f, 1}, {0.45f, 0.9f, 1.0f, 1}};
    for (const engine::Color& c : colors) {
        engine::Object& part = world.create_object("Sparks", &o);
        auto& ps = part.add_component<engine::ParticleSystem>();
        ps.burst = kSparks / 2;
        ps.start_color = c;
        // The simulator scatters sizes up to 1.4 times the start size.
        ps.start_size = kSparkSize / 1.4f;
        // and lifetimes up to 1.3 times the start lifetime.
        ps.start_lifetime = kLifetime / 1.3f;
        ps.start_speed = 3.5f;
        ps.play();
    }
    o.add_component<Pickup_Burst>();
    return o;
}

void Pickup_Burst::update() {
    age_ += time().delta_time();
    if (age_ > kLifetime + 0.05f) world().destroy(object());
}

}  // namespace game
