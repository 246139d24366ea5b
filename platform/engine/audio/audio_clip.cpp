// Sound clips: samples, length and the clip a driver plays.
#include "platform/engine/audio/audio_clip.hpp"

namespace engine {

// Builds shared clips either from a bare length or from real samples, whose length is worked out
// from their count.
std::shared_ptr<AudioClip> AudioClip::silent(std::string name, float seconds) {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(name);
    c->length_seconds = seconds;
    return c;
}

std::shared_ptr<AudioClip> AudioClip::from_samples(std::string name, std::vector<std::int16_t> samples, int sample_rate,
                                                   int channels) {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(name);
    c->sample_rate = sample_rate;
    c->channels = channels;
    // Samples count every channel: 88200 at 44100 Hz in stereo last 1 second. The size must be
    // read before the vector is moved away below.
    c->length_seconds = static_cast<float>(samples.size()) / static_cast<float>(sample_rate * channels);
    c->samples = std::move(samples);
    return c;
}

}  // namespace engine
