#pragma once
// Sound output through OpenAL Soft: one OpenAL source per sound source, so every source has its own
// voice. A source that is played again restarts its voice; the listener volume scales every source
// but those marked to ignore it; looping clips loop on the device; each voice plays at its source's
// pitch, so a note can follow the revs.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/audio/audio_clip.hpp"
#include "platform/engine/audio/audio_system.hpp"

namespace drivers::openal {

class OpenAlAudioDriver final : public engine::AudioDriver {
public:
    // Opens the named sound device (the system's default when empty); null, with the reason, when
    // it cannot be opened.
    static std::unique_ptr<OpenAlAudioDriver> open(std::string& error, const std::string& device = {});
    ~OpenAlAudioDriver() override;
    OpenAlAudioDriver(const OpenAlAudioDriver&) = delete;
    OpenAlAudioDriver& operator=(const OpenAlAudioDriver&) = delete;

    void update(const std::vector<engine::AudioSource*>& sources, float listener_volume) override;
    void forget(const engine::AudioSource& source) override;

    // What the device is doing, for tests and diagnostics.
    const std::string& device_name() const { return device_name_; }
    bool has_voice(const engine::AudioSource& source) const;
    bool voice_playing(const engine::AudioSource& source) const;
    // The gain (0 to 1) and pitch the device plays the source's voice at; 0 without a voice.
    float voice_gain(const engine::AudioSource& source) const;
    float voice_pitch(const engine::AudioSource& source) const;
    std::size_t voice_count() const { return voices_.size(); }
    // Times a voice was (re)started on the device.
    unsigned starts() const { return starts_; }

private:
    OpenAlAudioDriver() = default;
    struct Voice {
        unsigned source = 0;
        unsigned play_count = 0;
    };
    struct Sound {
        std::weak_ptr<const engine::AudioClip> clip;
        unsigned buffer = 0;
    };
    unsigned buffer_for(const engine::ClipPtr& clip);
    unsigned voice_of(const engine::AudioSource& source) const;
    void sweep_sounds();
    void free_buffer(unsigned buffer);

    // The device and context, as OpenAL's own handle types, kept opaque here.
    void* device_ = nullptr;
    void* context_ = nullptr;
    std::string device_name_;
    std::map<const engine::AudioSource*, Voice> voices_;
    std::map<const engine::AudioClip*, Sound> sounds_;
    unsigned starts_ = 0;
    unsigned updates_ = 0;
};

}  // namespace drivers::openal
