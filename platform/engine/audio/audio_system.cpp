// The audio model: listener volume and pause, and the sources the driver mixes each frame.
#include "platform/engine/audio/audio_system.hpp"

#include <algorithm>

#include "platform/engine/audio/audio_source.hpp"
#include "platform/engine/audio/null_audio_driver.hpp"

namespace engine {

AudioSystem::AudioSystem() : driver_(std::make_unique<NullAudioDriver>()) {}
AudioSystem::~AudioSystem() = default;

void AudioSystem::set_driver(std::unique_ptr<AudioDriver> driver) {
    // Null falls back to the silent driver, so `driver_` can be used unchecked elsewhere.
    driver_ = driver ? std::move(driver) : std::make_unique<NullAudioDriver>();
}

void AudioSystem::add(AudioSource& s) {
    // A source listed twice would advance twice per frame.
    if (std::find(sources_.begin(), sources_.end(), &s) == sources_.end()) sources_.push_back(&s);
}

void AudioSystem::remove(AudioSource& s) {
    driver_->forget(s);
    std::erase(sources_, &s);
}

void AudioSystem::update(float real_seconds) {
    for (AudioSource* s : sources_) s->advance(real_seconds);
    // Runs after positions move, so sources that just ended don't count, and before the driver
    // reads the gain. Skipped for a silent driver, which keeps deferred clips unmade.
    if (driver_->plays()) limiter_.apply(sources_, listener_volume_, real_seconds);
    driver_->update(sources_, listener_volume_);
}

}  // namespace engine
