#pragma once
// A sound: its samples (mono or stereo, 16-bit) and length. A deferred clip knows its length at
// once and makes its samples only when a driver first asks for them, so a run that plays nothing
// (headless) never makes them.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// The samples of a deferred clip and the function that makes them, once.
struct DeferredSamples {
    std::once_flag once;
    std::function<std::vector<std::int16_t>()> make;
    std::vector<std::int16_t> made;
    const std::vector<std::int16_t>& get();
};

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
    // `frames` samples per channel, which `make` returns when first asked for; safe to ask from
    // any thread.
    static std::shared_ptr<AudioClip> deferred(std::string name, std::size_t frames, int sample_rate, int channels,
                                               std::function<std::vector<std::int16_t>()> make);

    // The samples to play: `samples`, or a deferred clip's, made now if not yet made.
    const std::vector<std::int16_t>& pcm() const;
    bool is_deferred() const { return later_ != nullptr; }

    // With a sound device (a window), deferred clips are made on background threads as soon as
    // they exist, those that exist already too, so they are ready before they first play; a run
    // without one (headless) never makes them. The sound driver switches this on as it opens.
    static void make_early(bool on);

private:
    std::shared_ptr<DeferredSamples> later_;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
