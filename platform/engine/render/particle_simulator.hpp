#pragma once
// Moves the particles of every playing particle system: born at the system's object with the
// start colour, size and lifetime, rising along its up axis with a little spread (or thrown out
// all round at once, for a burst), fading out as they age. The renderer asks it for the live particles each frame.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/engine/core/math.hpp"
#include "platform/engine/core/ref.hpp"

namespace engine {

class World;
class ParticleSystem;

struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0, lifetime = 1, size = 0.5f;
    Color color{};
    bool burst = false;  // thrown out by a burst: slows and sinks
    // Colour with the fade of its age applied.
    Color shade() const;
};

class ParticleSimulator {
public:
    static constexpr std::size_t kMaxPerSystem = 2000;

    // Advances every particle system in the world by `seconds`.
    void update(const World& world, float seconds);
    const std::vector<Particle>& particles_of(const ParticleSystem& system) const;
    std::size_t live_count() const;
    // Each system's live particles, for drawing.
    template <class F>
    void for_each(F&& f) const {
        for (const auto& [system, pool] : pools_)
            for (const Particle& p : pool.particles) f(p);
    }

private:
    struct Pool {
        Ref<const ParticleSystem> system;
        std::vector<Particle> particles;
        float to_emit = 0;
        bool burst_done = false;
    };
    void emit_burst(const ParticleSystem& s, Pool& pool);
    float next_random();  // 0 to 1
    std::unordered_map<const ParticleSystem*, Pool> pools_;
    std::uint32_t seed_ = 0x9E3779B9u;
};

}  // namespace engine
