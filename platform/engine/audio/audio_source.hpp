#pragma once
// A sound source on an object: one clip, one voice. Playing it while it sounds restarts it.

#include "platform/engine/audio/audio_clip.hpp"
#include "platform/engine/core/component.hpp"

namespace engine {

class AudioSource : public Component {
public:
    AudioSource() = default;
    explicit AudioSource(ClipPtr clip, float volume = 1, bool loop = false, bool play_on_awake = false)
        : clip_(std::move(clip)), volume_(volume), loop_(loop), play_on_awake_(play_on_awake) {}

    const ClipPtr& clip() const { return clip_; }
    void set_clip(ClipPtr clip) { clip_ = std::move(clip); }
    float volume() const { return volume_; }
    void set_volume(float v) { volume_ = v < 0 ? 0 : (v > 1 ? 1 : v); }
    // Playback speed, which raises or lowers the note with it: 1 plays the clip as made, 2 an
    // octave up in half the time. Kept between kMinPitch and kMaxPitch.
    static constexpr float kMinPitch = 0.25f;
    static constexpr float kMaxPitch = 4.0f;
    float pitch() const { return pitch_; }
    void set_pitch(float p) { pitch_ = p < kMinPitch ? kMinPitch : (p > kMaxPitch ? kMaxPitch : p); }
    bool loop() const { return loop_; }
    void set_loop(bool on) { loop_ = on; }
    bool play_on_awake() const { return play_on_awake_; }
    void set_play_on_awake(bool on) { play_on_awake_ = on; }
    // Sources that ignore the listener volume keep their own volume whatever the effects volume.
    bool ignore_listener_volume() const { return ignore_listener_; }
    void set_ignore_listener_volume(bool on) { ignore_listener_ = on; }

    // Starts the clip from the beginning.
    void play();
    void stop();
    bool is_playing() const { return playing_; }
    float playback_time() const { return position_; }
    // Number of times play() started the clip; the output driver restarts its voice when it changes.
    unsigned play_count() const { return play_count_; }
    // Volume after the listener volume and the mix's headroom gain (see mix_limiter.hpp); without
    // `with_mix_gain`, before that gain.
    float effective_volume(float listener_volume, bool with_mix_gain = true) const;
    // Set by the audio system's limiter each frame.
    void set_mix_gain(float g) { mix_gain_ = g; }
    float mix_gain() const { return mix_gain_; }

    // Moves playback on by real seconds (times the pitch); a non-looping clip stops at its end.
    void advance(float seconds);

    void awake() override;
    void on_destroy() override;

private:
    ClipPtr clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool play_on_awake_ = false;
    bool ignore_listener_ = false;
    bool playing_ = false;
    float position_ = 0;
    unsigned play_count_ = 0;
    float mix_gain_ = 1;
};

}  // namespace engine
