// Mixing the sources in software and measuring the mix.
#include "platform/engine/audio/mix_recorder.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>

#include "platform/engine/audio/audio_source.hpp"

namespace engine {

MixRecorder::MixRecorder(float frame_seconds, int sample_rate, bool keep_samples)
    : frame_seconds_(frame_seconds), rate_(sample_rate), keep_(keep_samples) {}

void MixRecorder::forget(const AudioSource& source) {
    // Voices are keyed by address, so a later source at the same address must not inherit this
    // one's position.
    voices_.erase(&source);
}

void MixRecorder::update(const std::vector<AudioSource*>& sources, float listener_volume) {
    // The fraction of a sample left over is carried to the next call: at 44100 Hz, 0.016 second
    // frames owe about 705.6, giving 705 now and 706 next time, so the mix doesn't drift from the
    // clock.
    owed_ += static_cast<double>(frame_seconds_) * rate_;
    const auto n = static_cast<std::size_t>(owed_);
    owed_ -= static_cast<double>(n);
    if (n == 0) return;
    mix_.assign(n, 0.0f);
    for (AudioSource* src : sources) {
        auto [it, fresh] = voices_.try_emplace(src);
        Voice& v = it->second;
        // A source made already playing sounds from its start.
        if (fresh) v.play_count = src->is_playing() ? src->play_count() - 1 : src->play_count();
        // A differing count means play() was called since the last update. A new voice whose
        // source is already playing was stored one behind, so it starts here too.
        if (src->play_count() != v.play_count) {
            v.play_count = src->play_count();
            v.position = 0;
            v.done = false;
        }
        const ClipPtr& clip = src->clip();
        if (!src->is_playing() || v.done || !clip || clip->channels < 1) continue;
        // A device plays a deferred clip's samples, made when first asked for.
        const std::vector<std::int16_t>& pcm = clip->pcm();
        if (pcm.empty()) continue;
        const float gain = std::clamp(src->effective_volume(listener_volume), 0.0f, 1.0f);
        const std::size_t channels = static_cast<std::size_t>(clip->channels);
        const std::size_t frames = pcm.size() / channels;
        // Clip frames passed per output sample: a 22050 Hz clip at pitch 1 into a 44100 Hz mix
        // steps by 0.5, and at pitch 2 by 1.
        const double step = static_cast<double>(src->pitch()) * clip->sample_rate / rate_;
        double energy = 0;
        for (std::size_t i = 0; i < n; ++i) {
            if (v.position >= static_cast<double>(frames)) {
                if (!src->loop()) {
                    // Stays set until the play count changes, so a source that still reports
                    // playing doesn't sound again past its end.
                    v.done = true;
                    break;
                }
                v.position = std::fmod(v.position, static_cast<double>(frames));
            }
            const auto a = static_cast<std::size_t>(v.position);
            // The sample lies between frames `a` and `b`. At the last frame a loop blends into
            // frame 0, while a single play holds the last frame, which avoids reading past the
            // end.
            const std::size_t b = a + 1 < frames ? a + 1 : (src->loop() ? 0 : a);
            const float t = static_cast<float>(v.position - static_cast<double>(a));
            float sa = 0, sb = 0;
            for (std::size_t c = 0; c < channels; ++c) {
                sa += pcm[a * channels + c];
                sb += pcm[b * channels + c];
            }
            // Dividing by the channel count averages them to mono: a stereo frame of 32767 and 0
            // at full gain gives 0.5.
            const float sample = gain * (sa + (sb - sa) * t) / (32767.0f * static_cast<float>(channels));
            mix_[i] += sample;
            energy += static_cast<double>(sample) * sample;
            v.position += step;
        }
        // Sources whose clips share a name add to one total.
        clip_energy_[clip->name] += energy;
    }
    for (float s : mix_) {
        const float m = std::fabs(s);
        peak_ = std::max(peak_, m);
        // Counted on the raw sum, before the clamp below hides the excess.
        if (m > 1.0f) ++clipped_;
        energy_ += static_cast<double>(s) * s;
        if (keep_) kept_.push_back(static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)));
    }
    // Silent samples count too, so pauses lower the measured loudness.
    count_ += static_cast<long>(n);
}

namespace {
float db(double energy, long count) {
    // Silence is answered here, before a division by zero or the logarithm of zero.
    if (count <= 0 || energy <= 0) return -std::numeric_limits<float>::infinity();
    // Energy is already squared, hence 10 rather than 20: a mean square of 0.25 gives about -6 dB.
    return static_cast<float>(10.0 * std::log10(energy / static_cast<double>(count)));
}
}  // namespace

float MixRecorder::loudness_db() const {
    return db(energy_, count_);
}

std::map<std::string, float> MixRecorder::loudness_by_clip_db() const {
    std::map<std::string, float> out;
    // Divided by the length of the whole mix, not the clip's own playing time, so a short sound
    // played once reads low.
    for (const auto& [name, e] : clip_energy_) out[name] = db(e, count_);
    return out;
}

bool MixRecorder::write_wav(const std::filesystem::path& file) const {
    std::ofstream out(file, std::ios::binary);
    if (!out) return false;
    // Bytes go out lowest first, as WAV needs, whatever the machine's own byte order.
    auto u32 = [&out](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&out](std::uint16_t v) {
        out.put(static_cast<char>(v & 0xff));
        out.put(static_cast<char>(v >> 8));
    };
    const auto bytes = static_cast<std::uint32_t>(kept_.size() * 2);
    out.write("RIFF", 4);
    // The size of all that follows this field: 4 bytes for WAVE, 24 for the format chunk, 8 for
    // the data header, then the samples.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    // Format 1 is plain PCM; the next 1 is the single channel.
    u16(1);
    u16(1);
    u32(static_cast<std::uint32_t>(rate_));
    u32(static_cast<std::uint32_t>(rate_) * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (std::int16_t s : kept_) u16(static_cast<std::uint16_t>(s));
    return static_cast<bool>(out);
}

}  // namespace engine
