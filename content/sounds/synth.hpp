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
    void note(float start, float length, float freq, float gain, Wave wave = Wave::Sine,
              float release = 0.08f, float glide_to = 0);
    std::vector<std::int16_t> to_pcm(float master = 0.9f) const;
    float seconds() const;

private:
    std::vector<float> samples_;
    std::uint32_t noise_ = 0x12345678u;
};

// Frequency of a note given as semitones from A4 (440 Hz).
float pitch(int semitones_from_a4);

}  // namespace content::synth
