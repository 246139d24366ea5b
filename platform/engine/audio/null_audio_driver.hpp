#pragma once
// The audio system's own output until a driver is set (and for headless runs): no device, no sound.
// Playback positions still move on in the audio system, so "is it still playing" works.

#include "platform/engine/audio/audio_system.hpp"

namespace engine {

class NullAudioDriver final : public AudioDriver {
public:
    void update(const std::vector<AudioSource*>&, float) override {}
    void forget(const AudioSource&) override {}
    bool plays() const override { return false; }
};

}  // namespace engine
