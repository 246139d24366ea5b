#pragma once
// Sound output through SDL2_mixer: one mixer channel per sound source, so every source has
// its own voice. A source that is played again restarts its voice; the listener volume scales
// every source but those marked to ignore it; looping clips loop on the device.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/audio/audio_clip.hpp"
#include "platform/engine/audio/audio_system.hpp"

struct Mix_Chunk;

namespace drivers::mixer {

class MixerAudioDriver final : public engine::AudioDriver {
public:
    // Opens the sound device; null, with the reason, when there is none.
    static std::unique_ptr<MixerAudioDriver> open(std::string& error);
    ~MixerAudioDriver() override;
    MixerAudioDriver(const MixerAudioDriver&) = delete;
    MixerAudioDriver& operator=(const MixerAudioDriver&) = delete;

    void update(const std::vector<engine::AudioSource*>& sources, float listener_volume) override;
    void forget(const engine::AudioSource& source) override;

    // What the device is doing, for tests and diagnostics.
    int channel_of(const engine::AudioSource& source) const;
    bool channel_playing(int channel) const;
    // 0 to 128.
    int channel_volume(int channel) const;
    int channel_count() const { return channel_count_; }
    // Times a voice was (re)started on the device.
    unsigned starts() const { return starts_; }

private:
    MixerAudioDriver() = default;
    struct Voice {
        int channel = -1;
        unsigned play_count = 0;
        unsigned long long started_ms = 0;
        float clip_seconds = 0;
    };
    struct Sound {
        std::weak_ptr<const engine::AudioClip> clip;
        std::vector<std::uint8_t> data;
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* chunk_for(const engine::ClipPtr& clip);
    int take_channel();
    void sweep_sounds();

    int rate_ = 44100, channels_ = 2;
    unsigned short format_ = 0;
    int channel_count_ = 0;
    std::vector<int> free_channels_;
    std::map<const engine::AudioSource*, Voice> voices_;
    std::map<const engine::AudioClip*, Sound> sounds_;
    unsigned starts_ = 0;
    unsigned updates_ = 0;
};

}  // namespace drivers::mixer
