// Oscillators, noise and envelopes that the game's engine notes, clicks and jingles are made of.
#include "content/sounds/synth.hpp"

#include <algorithm>
#include <cmath>

namespace content::synth {

// Builds sounds by adding notes into one float buffer, shaping it in place with filters and echo,
// and turning it into 16-bit samples. Overlapping notes add up and may pass 1 in level until
// to_pcm scales them down. The noise state is shared by note and white, so the order of calls
// decides which values each one gets.
Track::Track(float seconds) : samples_(static_cast<std::size_t>(seconds * kRate), 0.0f) {}

float Track::seconds() const {
    return static_cast<float>(samples_.size()) / kRate;
}

float pitch(int semitones_from_a4) {
    return 440.0f * std::pow(2.0f, static_cast<float>(semitones_from_a4) / 12.0f);
}

void Track::note(float start, float length, float freq, float gain, Wave wave, float release, float glide_to) {
    const auto first = static_cast<std::size_t>(std::max(0.0f, start) * kRate);
    // The tail lasts four release times; by then the envelope is down to exp(-4), about 2%, so the
    // step at the cut is small.
    const auto count = static_cast<std::size_t>((length + release * 4) * kRate);
    const float attack = 0.004f;
    double phase = 0;
    for (std::size_t i = 0; i < count && first + i < samples_.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        float f = glide_to > 0 ? freq + (glide_to - freq) * std::min(1.0f, t / length) : freq;
        // Adding up the phase keeps the wave continuous while a glide changes f; f times t would
        // bend the pitch too far.
        phase += f / kRate;
        float p = static_cast<float>(phase - std::floor(phase));
        float v = 0;
        switch (wave) {
            case Wave::Sine:
                v = std::sin(2.0f * 3.14159265f * p);
                break;
            case Wave::Square:
                v = p < 0.5f ? 0.6f : -0.6f;
                break;
            case Wave::Saw:
                v = (2.0f * p - 1.0f) * 0.7f;
                break;
            case Wave::Triangle:
                v = 4.0f * std::abs(p - 0.5f) - 1.0f;
                break;
            case Wave::Noise:
                noise_ = noise_ * 1664525u + 1013904223u;
                v = static_cast<float>(noise_ >> 8) / 8388608.0f - 1.0f;
                break;
        }
        float env = t < attack ? t / attack : 1.0f;
        if (t > length) env *= std::exp(-(t - length) / release);
        samples_[first + i] += v * env * gain;
    }
}

float Track::white() {
    noise_ = noise_ * 1664525u + 1013904223u;
    return static_cast<float>(noise_ >> 8) / 8388608.0f - 1.0f;
}

void Track::low_pass(float cutoff_hz, bool wrap) {
    if (samples_.empty()) return;
    const float k = 1.0f - std::exp(-2.0f * 3.14159265f * cutoff_hz / kRate);
    float y = 0;
    // This pass changes no sample; it only brings y to its value at the loop's end, which the
    // start must follow on from.
    if (wrap)
        for (float s : samples_) y += (s - y) * k;
    for (float& s : samples_) s = y += (s - y) * k;
}

void Track::high_pass(float cutoff_hz) {
    std::vector<float> low = samples_;
    Track tmp(0);
    tmp.samples_ = std::move(low);
    tmp.low_pass(cutoff_hz);
    for (std::size_t i = 0; i < samples_.size(); ++i) samples_[i] -= tmp.samples_[i];
}

void Track::echo(float delay_seconds, float feedback, float mix, bool wrap) {
    const auto d = static_cast<std::size_t>(delay_seconds * kRate);
    if (d == 0 || d >= samples_.size()) return;
    std::vector<float> wet(samples_.size(), 0.0f);
    const std::size_t n = samples_.size();
    // With wrap, the second pass starts from the tail the first one folded onto the start and
    // carries it on; wet is assigned, not added to, so nothing counts twice.
    for (int pass = 0; pass < (wrap ? 2 : 1); ++pass)
        for (std::size_t i = 0; i < n; ++i) {
            std::size_t j = i + d;
            if (j >= n) {
                if (!wrap) continue;
                j -= n;
            }
            wet[j] = (samples_[i] + wet[i]) * feedback;
        }
    for (std::size_t i = 0; i < n; ++i) samples_[i] += wet[i] * mix;
}

std::vector<std::int16_t> Track::to_pcm(float master) const {
    float peak = 1e-6f;
    for (float s : samples_) peak = std::max(peak, std::abs(s));
    // A peak of 2 with master 0.9 gives 0.45; a track that stays within 1 is scaled by master
    // alone, so quiet sounds are not raised.
    float k = master / std::max(1.0f, peak);
    std::vector<std::int16_t> out(samples_.size());
    for (std::size_t i = 0; i < samples_.size(); ++i)
        out[i] = static_cast<std::int16_t>(std::clamp(samples_[i] * k, -1.0f, 1.0f) * 32767.0f);
    return out;
}

}  // namespace content::synth
