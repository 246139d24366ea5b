#pragma once
// A sound: its samples (mono or stereo, 16-bit) and length.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
    std::string name;
    int sample_rate = 44100;
    int channels = 1;
    // Interleaved samples; may be empty for a clip that only has a length (tests).
    std::vector<std::int16_t> samples;
    float length_seconds = 0;

    static std::shared_ptr<AudioClip> silent(std::string name, float seconds);
    static std::shared_ptr<AudioClip> from_samples(std::string name, std::vector<std::int16_t> samples,
                                                   int sample_rate = 44100, int channels = 1);
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
