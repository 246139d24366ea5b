#pragma once
// Every sound source in the world, the listener volume, and the output driver.
// The sources' playing state and position are kept here; a driver only turns them into sound,
// so with the null driver a test can still ask whether a sound is playing.

#include <memory>
#include <vector>

#include "platform/engine/audio/mix_limiter.hpp"

namespace engine {

class AudioSource;
class Log;

class AudioDriver {
public:
    virtual ~AudioDriver() = default;
    // Called once per frame after playback positions moved on.
    virtual void update(const std::vector<AudioSource*>& sources, float listener_volume) = 0;
    // A source is going away; stop its voice.
    virtual void forget(const AudioSource& source) = 0;
    // Whether anything is heard: the mix's headroom is kept (which reads the clips' samples) only
    // for a driver that plays them.
    virtual bool plays() const { return true; }
};

class AudioSystem {
public:
    AudioSystem();
    ~AudioSystem();
    float listener_volume() const { return listener_volume_; }
    void set_listener_volume(float v) { listener_volume_ = v < 0 ? 0 : (v > 1 ? 1 : v); }
    void set_driver(std::unique_ptr<AudioDriver> driver);
    AudioDriver& driver() { return *driver_; }

    void add(AudioSource& s);
    void remove(AudioSource& s);
    const std::vector<AudioSource*>& sources() const { return sources_; }
    // Moves every playing source on by real (unscaled) seconds, then keeps the mix under its
    // ceiling before the driver plays it.
    void update(float real_seconds);
    MixLimiter& limiter() { return limiter_; }

private:
    float listener_volume_ = 1;
    std::vector<AudioSource*> sources_;
    std::unique_ptr<AudioDriver> driver_;
    MixLimiter limiter_;
};

}  // namespace engine
