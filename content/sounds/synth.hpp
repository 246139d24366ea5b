#pragma once
// A tiny synthesiser: the game's sounds are made by code at start-up, not loaded from files.

#include <cstdint>
#include <vector>

namespace content::synth {

inline constexpr int kRate = 22050;

enum class Wave { Sine, Square, Saw, Triangle, Noise };

// Float samples in [-1, 1] that notes are mixed into.
class Track {
public:
    explicit Track(float seconds);
    // One note with a short attack and an exponential release.
    void note(float start, float length, float freq, float gain, Wave wave = Wave::Sine, float release = 0.08f,
              float glide_to = 0);
    std::vector<std::int16_t> to_pcm(float master = 0.9f) const;
    float seconds() const;

    // Raw access for generators that write samples themselves.
    std::vector<float>& samples() { return samples_; }
    // A one-pole low-pass over the whole track; `wrap` runs it round once first so a loop
    // has no click where its end meets its start.
    void low_pass(float cutoff_hz, bool wrap = false);
    void high_pass(float cutoff_hz);
    // A feedback echo; with `wrap` the tail folds back onto the start (for loops).
    void echo(float delay_seconds, float feedback, float mix, bool wrap = false);
    // Uniform noise in [-1, 1] from the track's own seeded generator.
    float white();

private:
    std::vector<float> samples_;
    std::uint32_t noise_ = 0x12345678u;
};

// Frequency of a note given as semitones from A4 (440 Hz).
float pitch(int semitones_from_a4);

}  // namespace content::synth
