// A sound source on an object: play, stop, loop, volume and pitch, heard through the listener.
#include "platform/engine/audio/audio_source.hpp"

#include <cmath>

#include "platform/engine/audio/audio_system.hpp"
#include "platform/engine/core/world.hpp"

namespace engine {

void AudioSource::play() {
    playing_ = clip_ != nullptr;
    position_ = 0;
    // Raised even when already playing, so a driver comparing counts notices the restart.
    ++play_count_;
}

void AudioSource::stop() {
    playing_ = false;
    position_ = 0;
}

float AudioSource::effective_volume(float listener_volume, bool with_mix_gain) const {
    // The limiter asks without the mix gain, so its own last result doesn't feed back into the sum
    // it measures.
    const float v = ignore_listener_ ? volume_ : volume_ * listener_volume;
    return with_mix_gain ? v * mix_gain_ : v;
}

void AudioSource::advance(float seconds) {
    if (!playing_ || !clip_) return;
    position_ += seconds * pitch_;
    float len = clip_->length_seconds;
    if (position_ < len) return;
    if (loop_ && len > 0) {
        // Keeps the overshoot so the loop stays in time: 2.5 seconds into a 2 second clip becomes
        // 0.5. A zero length never gets here and stops instead.
        position_ = std::fmod(position_, len);
    } else {
        playing_ = false;
        position_ = 0;
    }
}

void AudioSource::awake() {
    world().audio().add(*this);
    if (play_on_awake_) play();
}

void AudioSource::on_destroy() {
    world().audio().remove(*this);
}

}  // namespace engine
