// Particle birth, motion and ageing.
#include "platform/engine/render/particle_simulator.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/world.hpp"
#include "platform/engine/render/particle_system.hpp"

namespace engine {

// Runs each particle system's particles through birth, motion and death, and fades their colour as
// they age. Every system has a pool, keyed by its address, which holds its live particles and the
// births still owed. `update()` works in a fixed order: it drops the pools of systems that are
// gone, ages and moves what is alive, then adds new particles. Births come last because a newborn
// already carries its share of the step and must not be moved twice. All pools draw from one
// random sequence, so one system's births shift the numbers the next one gets.
Color Particle::shade() const {
    float k = lifetime > 0 ? std::clamp(1 - age / lifetime, 0.0f, 1.0f) : 0;
    return {color.r, color.g, color.b, color.a * k};
}

// A linear congruential step that wraps at 32 bits. The upper 24 bits are kept, since the low ones
// repeat soonest, and a float holds 24 bits exactly: the result can be 0 but never reaches 1.
float ParticleSimulator::next_random() {
    seed_ = seed_ * 1664525u + 1013904223u;
    return static_cast<float>(seed_ >> 8) / 16777216.0f;
}

void ParticleSimulator::emit_burst(const ParticleSystem& s, Pool& pool) {
    // The flag lives as long as the pool, so stopping and playing again throws no second burst; a
    // system whose pool was dropped while it was hidden bursts anew.
    pool.burst_done = true;
    const Vec3 origin = s.object().transform().position();
    const int count = std::min(s.burst, static_cast<int>(kMaxPerSystem));
    for (int b = 0; b < count; ++b) {
        // A direction on the upper two thirds of a sphere, and a speed from half to the full one.
        const float yaw = next_random() * 6.2831853f;
        const float y = next_random() * 1.3f - 0.3f;
        // Makes the direction unit length: a y of 0.6 leaves 0.8 across.
        const float across = std::sqrt(std::max(0.0f, 1 - y * y));
        Particle p;
        p.velocity = Vec3{std::cos(yaw) * across, y, std::sin(yaw) * across} * (s.start_speed * (0.5f + 0.5f * next_random()));
        p.lifetime = s.start_lifetime * (0.7f + 0.6f * next_random());
        p.size = s.start_size * (0.6f + 0.8f * next_random());
        p.color = s.start_color;
        p.position = origin;
        p.burst = true;
        pool.particles.push_back(p);
    }
}

void ParticleSimulator::update(const World& world, float seconds) {
    // Systems that went away (destroyed or hidden) lose their particles; a disabled system's
    // particles live out their time.
    for (auto it = pools_.begin(); it != pools_.end();) {
        const ParticleSystem* s = it->second.system;
        if (!s || s->object().destroying() || !s->object().active_in_hierarchy())
            it = pools_.erase(it);
        else
            ++it;
    }
    for (auto& [system, pool] : pools_) {
        for (Particle& p : pool.particles) {
            p.age += seconds;
            // Moves by the velocity from before this step's drag. The drag factor is 0.95 for a
            // step of 1/60 s and stays at 0 from a third of a second up, so a long step halts a
            // spark instead of throwing it back.
            p.position += p.velocity * seconds;
            // A burst's sparks slow in the air and sink.
            if (p.burst) p.velocity = p.velocity * std::max(0.0f, 1 - 3 * seconds) + Vec3{0, -6 * seconds, 0};
        }
        std::erase_if(pool.particles, [](const Particle& p) { return p.age >= p.lifetime; });
        if (!pool.system->is_active_and_enabled()) pool.to_emit = 0;
    }
    for (const ParticleSystem* s : world.live<ParticleSystem>()) {
        Pool& pool = pools_[s];
        pool.system = s;
        if (!s->is_playing()) {
            pool.to_emit = 0;
            continue;
        }
        if (s->burst > 0) {
            if (!pool.burst_done) emit_burst(*s, pool);
            continue;
        }
        // Fractions carry over: 30 a second at steps of 1/60 s adds 0.5, so one particle is born
        // every second step.
        pool.to_emit += s->emission_rate * seconds;
        const Transform& t = s->object().transform();
        Vec3 origin = t.position(), up = t.up(), right = t.right(), fwd = t.forward();
        // Births are spread over the step, so a long step does not emit in one clump.
        const int births = static_cast<int>(pool.to_emit);
        for (int b = 0; b < births && pool.particles.size() < kMaxPerSystem; ++b) {
            pool.to_emit -= 1;
            Particle p;
            // With two births in a step of 0.1 s the ages are 0.05 and 0; each then starts as far
            // along its path as that age takes it.
            p.age = seconds * (1 - static_cast<float>(b + 1) / static_cast<float>(births));
            float sx = next_random() - 0.5f, sz = next_random() - 0.5f;
            p.velocity = (up + right * (sx * 0.6f) + fwd * (sz * 0.6f)).normalized() * s->start_speed;
            p.lifetime = s->start_lifetime * (0.8f + 0.4f * next_random());
            p.size = s->start_size;
            p.color = s->start_color;
            p.position = origin + p.velocity * p.age;
            if (p.age < p.lifetime) pool.particles.push_back(p);
        }
        // A full pool forgets the births it owes; otherwise they would pile up and come out in a
        // clump once there is room.
        if (pool.particles.size() >= kMaxPerSystem) pool.to_emit = 0;
    }
}

// The list belongs to the pool, which a later `update()` may change or drop, so use it before
// then.
const std::vector<Particle>& ParticleSimulator::particles_of(const ParticleSystem& system) const {
    static const std::vector<Particle> none;
    auto it = pools_.find(&system);
    return it == pools_.end() ? none : it->second.particles;
}

std::size_t ParticleSimulator::live_count() const {
    std::size_t n = 0;
    for (const auto& [s, pool] : pools_) n += pool.particles.size();
    return n;
}

}  // namespace engine
