#pragma once
// A particle effect (smoke, sparks): emits while playing, each particle born with the start colour;
// or, with a burst count, that many at once outwards in every direction when it starts playing.

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/math.hpp"

namespace engine {

class ParticleSystem : public Component {
public:
    ParticleSystem() { list_by_type<ParticleSystem>(); }
    Color start_color{1, 1, 1, 1};
    float emission_rate = 30.0f;  // particles per second
    float start_lifetime = 1.0f;
    float start_size = 0.5f;
    float start_speed = 1.0f;
    // Above 0: the system throws this many particles out at once when it starts playing, instead
    // of a stream; they slow and sink as they age.
    int burst = 0;

    void play() { playing_ = true; }
    void stop() { playing_ = false; }
    bool is_playing() const { return playing_; }

private:
    bool playing_ = false;
};

}  // namespace engine
