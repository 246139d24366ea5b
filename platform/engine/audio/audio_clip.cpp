// Sound clips: samples, length and the clip a driver plays.
#include "platform/engine/audio/audio_clip.hpp"

namespace engine {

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
    c->length_seconds = static_cast<float>(samples.size()) / static_cast<float>(sample_rate * channels);
    c->samples = std::move(samples);
    return c;
}

std::shared_ptr<AudioClip> AudioClip::deferred(std::string name, std::size_t frames, int sample_rate, int channels,
                                               std::function<std::vector<std::int16_t>()> make) {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(name);
    c->sample_rate = sample_rate;
    c->channels = channels;
    c->length_seconds = static_cast<float>(frames) / static_cast<float>(sample_rate);
    c->later_ = std::make_shared<Later>();
    c->later_->make = std::move(make);
    return c;
}

const std::vector<std::int16_t>& AudioClip::pcm() const {
    if (!later_) return samples;
    std::call_once(later_->once, [this] {
        later_->made = later_->make();
        later_->make = nullptr;
    });
    return later_->made;
}

}  // namespace engine
