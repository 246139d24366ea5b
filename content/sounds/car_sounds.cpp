// Engine, tyre and impact sounds made from harmonics and filtered noise.
#include "content/sounds/car_sounds.hpp"

#include <cmath>

#include "content/sounds/synth.hpp"

namespace content::car_sounds {

namespace {

using synth::kRate;
using synth::Track;
constexpr float kTwoPi = 6.2831853f;

engine::ClipPtr clip(const char* name, const Track& t, float master = 0.9f) {
    return engine::AudioClip::from_samples(name, t.to_pcm(master), kRate, 1);
}

// An engine: the firing frequency and its harmonics, each cycle a little uneven like real
// combustion, over a low rumble of filtered noise. The loop holds a whole number of cycles.
Track engine_loop(float firing_hz, float seconds, float roughness, float brightness, unsigned seed) {
    Track t(seconds);
    auto& s = t.samples();
    const float cycles = std::round(firing_hz * seconds);
    const float f = cycles / seconds;
    std::uint32_t r = seed;
    float jitter = 1;
    float amps[8];
    for (int h = 0; h < 8; ++h) amps[h] = std::pow(brightness, static_cast<float>(h)) / static_cast<float>(h + 1);
    for (std::size_t i = 0; i < s.size(); ++i) {
        float time = static_cast<float>(i) / kRate;
        float phase = f * time;
        float cyc = phase - std::floor(phase);
        if (cyc < f / kRate) {  // a new firing: new loudness
            r = r * 1664525u + 1013904223u;
            jitter = 1 + roughness * (static_cast<float>(r >> 8) / 16777216.0f - 0.5f);
        }
        float v = 0;
        for (int h = 1; h <= 8; ++h)
            v += amps[h - 1] * std::sin(kTwoPi * phase * static_cast<float>(h) + static_cast<float>(h) * 0.7f);
        // A pulse at each firing gives the bark.
        v += 0.8f * std::exp(-cyc * 9) * jitter;
        s[i] = v * jitter * 0.4f;
    }
    Track rumble(seconds);
    for (float& x : rumble.samples()) x = rumble.white();
    rumble.low_pass(180, true);
    rumble.low_pass(180, true);
    for (std::size_t i = 0; i < s.size(); ++i) s[i] += rumble.samples()[i] * 1.6f;
    t.low_pass(2400, true);
    return t;
}

}  // namespace

engine::ClipPtr engine_idle() {
    return clip("engine_idle", engine_loop(kIdleNoteRpm / 30, 1.0f, 0.5f, 0.55f, 7u), 0.7f);
}

engine::ClipPtr engine_drive() {
    return clip("engine_drive", engine_loop(kDriveNoteRpm / 30, 1.0f, 0.25f, 0.72f, 11u), 0.75f);
}

engine::ClipPtr skid() {
    Track t(1.0f);
    auto& s = t.samples();
    // Rubber squeal: a wavering tone with its own harmonics, over scrubbing noise.
    for (std::size_t i = 0; i < s.size(); ++i) {
        float time = static_cast<float>(i) / kRate;
        // Whole cycles of the wobble in the loop.
        float wobble = std::sin(kTwoPi * 6 * time) * 0.015f + std::sin(kTwoPi * 2 * time) * 0.02f;
        float ph = 880 * time + 880 * wobble / (kTwoPi * 6);
        s[i] = 0.45f * std::sin(kTwoPi * ph) + 0.2f * std::sin(kTwoPi * 2 * ph) + 0.08f * std::sin(kTwoPi * 3 * ph);
    }
    Track scrub(1.0f);
    for (float& x : scrub.samples()) x = scrub.white();
    scrub.low_pass(2600, true);
    scrub.high_pass(500);
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = s[i] * 0.7f + scrub.samples()[i] * 0.9f;
    // Four wheels play it at once and in step, adding up four times over: made a quarter of the
    // engine's level, so a full slide sits beside the music instead of 12 dB over it.
    return clip("skid", t, 0.3f);
}

engine::ClipPtr nitro() {
    Track t(1.0f);
    auto& s = t.samples();
    for (float& x : s) x = t.white();
    t.high_pass(1800);
    Track roar(1.0f);
    for (float& x : roar.samples()) x = roar.white();
    roar.low_pass(260, true);
    roar.low_pass(260, true);
    for (std::size_t i = 0; i < s.size(); ++i) {
        float time = static_cast<float>(i) / kRate;
        float flutter = 0.85f + 0.15f * std::sin(kTwoPi * 11 * time);
        s[i] = s[i] * 0.55f * flutter + roar.samples()[i] * 3.0f;
    }
    t.low_pass(7000, true);
    return clip("nitro", t, 0.75f);
}

engine::ClipPtr crash() {
    Track t(1.4f);
    auto& s = t.samples();
    // A heavy thump, a burst of crunching noise and a few ringing panels.
    const float panels[] = {523, 811, 1290, 1877, 2633};
    for (std::size_t i = 0; i < s.size(); ++i) {
        float time = static_cast<float>(i) / kRate;
        float thump = std::sin(kTwoPi * (70 * time - 20 * time * time)) * std::exp(-time * 9);
        float crunch = t.white() * std::exp(-time * 6) * (0.6f + 0.4f * std::sin(kTwoPi * 37 * time));
        float ring = 0;
        for (int p = 0; p < 5; ++p)
            ring += std::sin(kTwoPi * panels[p] * time + static_cast<float>(p)) *
                    std::exp(-time * (4.0f + static_cast<float>(p) * 2)) / static_cast<float>(p + 2);
        s[i] = thump * 1.1f + crunch * 0.8f + ring * 0.6f;
    }
    t.low_pass(5000);
    // Bits of debris landing after the hit.
    for (int k = 0; k < 6; ++k)
        t.note(0.25f + 0.13f * static_cast<float>(k), 0.01f, 0, 0.25f / static_cast<float>(k + 1), synth::Wave::Noise,
               0.02f);
    t.echo(0.09f, 0.35f, 0.4f);
    return clip("crash", t, 0.95f);
}

engine::ClipPtr turbo() {
    Track t(0.7f);
    auto& s = t.samples();
    // The blow-off: a hiss that swells and fades, with a whistle gliding down.
    double ph = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        float time = static_cast<float>(i) / kRate;
        float env = std::min(1.0f, time / 0.03f) * std::exp(-time * 5.5f);
        float f = 3200 - 1900 * std::min(1.0f, time / 0.5f);
        ph += f / kRate;
        s[i] = t.white() * env * 0.7f + std::sin(kTwoPi * static_cast<float>(ph - std::floor(ph))) * env * 0.25f;
    }
    t.high_pass(900);
    return clip("turbo", t, 0.8f);
}

engine::ClipPtr gear_shift() {
    Track t(0.25f);
    auto& s = t.samples();
    // The lever's click, then the clunk of the gear going in.
    for (std::size_t i = 0; i < s.size(); ++i) {
        float time = static_cast<float>(i) / kRate;
        float click = time < 0.012f ? t.white() * (1 - time / 0.012f) : 0;
        float tc = time - 0.05f;
        float clunk =
            tc > 0 ? std::sin(kTwoPi * 140 * tc) * std::exp(-tc * 45) + t.white() * std::exp(-tc * 80) * 0.4f : 0;
        s[i] = click * 0.6f + clunk;
    }
    t.low_pass(3500);
    return clip("gear_shift", t, 0.8f);
}

}  // namespace content::car_sounds
