#pragma once
// Headroom on the mix: however many sources sound at once, the sum of their loudest samples times
// their volumes is kept under a ceiling (-1 dBFS), so the mix the device adds up never clips. When
// the sum would pass it, every source is turned down together at once (no sample gets through
// too loud); when the crowd thins, the gain comes back up smoothly over real time, so nothing
// pumps or clicks. A clip without samples counts as silent.

#include <map>
#include <memory>
#include <vector>

#include "platform/engine/audio/audio_clip.hpp"

namespace engine {

class AudioSource;

class MixLimiter {
public:
    // The loudest the summed mix may reach, as a share of full scale (0.89 is -1 dBFS).
    float ceiling = 0.89f;
    // Per-second rate the gain comes back up at once the mix is quiet enough.
    float release_rate = 2.0f;

    // Sets every source's mix gain for this frame; returns the gain.
    float apply(const std::vector<AudioSource*>& sources, float listener_volume, float real_seconds);
    float gain() const { return gain_; }
    // The largest sample of a clip, 0 to 1 (cached per clip).
    float peak_of(const ClipPtr& clip);

private:
    struct Peak {
        std::weak_ptr<const AudioClip> clip;
        float peak = 0;
    };
    std::map<const AudioClip*, Peak> peaks_;
    float gain_ = 1;
};

}  // namespace engine
