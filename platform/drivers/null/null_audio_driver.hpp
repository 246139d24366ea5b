#pragma once
// Just enough of an audio output to make the game believe it has one: no device, no sound.
// Playback positions still move on in the audio system, so "is it still playing" works.

#include "platform/engine/audio/audio_system.hpp"

namespace drivers {

class NullAudioDriver final : public engine::AudioDriver {
public:
    void update(const std::vector<engine::AudioSource*>&, float) override {}
    void forget(const engine::AudioSource&) override {}
};

}  // namespace drivers
