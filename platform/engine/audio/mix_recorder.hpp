#pragma once
// An output driver that adds the sources up in software as a device would (each voice restarted
// when its source is played again, at its pitch, looping or not, at its volume after the listener
// and the mix gain) into a mono mix at a fixed frame length, and measures it: the peak sample,
// the samples past full scale, the loudness of the whole and of each clip. A headless run or a
// test hears what a level would sound like without a sound device; `write_wav` keeps it.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/audio/audio_system.hpp"

namespace engine {

class MixRecorder final : public AudioDriver {
public:
    // `frame_seconds`: the length of the frames it is called for (a fixed clock's).
    explicit MixRecorder(float frame_seconds, int sample_rate = 44100, bool keep_samples = false);

    void update(const std::vector<AudioSource*>& sources, float listener_volume) override;
    void forget(const AudioSource& source) override;

    // The largest magnitude of the mix, 1 being full scale.
    float peak() const { return peak_; }
    // Samples past full scale: each a click on a real device.
    long clipped() const { return clipped_; }
    long samples() const { return count_; }
    // Root mean square of the whole mix, in dB below full scale (-inf when silent).
    float loudness_db() const;
    // The same for each clip's share of the mix, by the clip's name.
    std::map<std::string, float> loudness_by_clip_db() const;
    // The mix as 16-bit mono (needs `keep_samples`); false when it cannot be written.
    bool write_wav(const std::filesystem::path& file) const;

private:
    struct Voice {
        unsigned play_count = 0;
        double position = 0;  // in the clip's frames
        bool done = false;
    };
    float frame_seconds_;
    int rate_;
    bool keep_;
    double owed_ = 0;
    std::map<const AudioSource*, Voice> voices_;
    std::vector<float> mix_;
    std::vector<std::int16_t> kept_;
    std::map<std::string, double> clip_energy_;
    double energy_ = 0;
    float peak_ = 0;
    long clipped_ = 0;
    long count_ = 0;
};

}  // namespace engine
