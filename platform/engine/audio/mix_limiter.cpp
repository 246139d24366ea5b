// The mix's headroom: one gain over every source, down at once, back up smoothly.
#include "platform/engine/audio/mix_limiter.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/engine/audio/audio_source.hpp"

namespace engine {

float MixLimiter::peak_of(const ClipPtr& clip) {
    if (!clip) return 0;
    auto it = peaks_.find(clip.get());
    if (it != peaks_.end() && it->second.clip.lock() == clip) return it->second.peak;
    int most = 0;
    // What the driver plays: a deferred clip's samples are made here if they are not yet.
    for (std::int16_t s : clip->pcm()) most = std::max(most, std::abs(static_cast<int>(s)));
    const float peak = static_cast<float>(most) / 32767.0f;
    peaks_[clip.get()] = Peak{clip, peak};
    return peak;
}

float MixLimiter::apply(const std::vector<AudioSource*>& sources, float listener_volume, float real_seconds) {
    float sum = 0;
    for (AudioSource* s : sources)
        if (s->is_playing())
            sum += std::clamp(s->effective_volume(listener_volume, false), 0.0f, 1.0f) * peak_of(s->clip());
    const float target = sum > ceiling ? ceiling / sum : 1.0f;
    if (target < gain_)
        gain_ = target;
    else
        gain_ += (target - gain_) * (1.0f - std::exp(-release_rate * std::max(real_seconds, 0.0f)));
    for (AudioSource* s : sources) s->set_mix_gain(gain_);
    return gain_;
}

}  // namespace engine
