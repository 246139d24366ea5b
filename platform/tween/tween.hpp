#pragma once
// Moves its object's local position between two points over a duration, with easing and
// looping; it can be paused and played again where it stopped.

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/math.hpp"

namespace tween {

enum class Ease { Linear, InOutSine, OutQuad, OutBack };
enum class LoopMode { Once, Restart, PingPong };

class Tween : public engine::Component {
public:
    struct Settings {
        engine::Vec3 from{};
        engine::Vec3 to{};
        float duration = 1;
        Ease ease = Ease::InOutSine;
        LoopMode loop = LoopMode::Restart;
        bool play_on_start = true;
    };
    explicit Tween(Settings s) : settings_(s), playing_(s.play_on_start) {}

    void play() { playing_ = true; }
    void pause() { playing_ = false; }
    bool is_playing() const { return playing_; }
    // Progress through the current cycle, 0 to 1.
    float progress() const { return t_; }
    const Settings& settings() const { return settings_; }

    static float ease(Ease e, float t);

    void start() override;
    void update() override;

private:
    void apply();
    Settings settings_;
    bool playing_;
    float t_ = 0;
    bool backwards_ = false;
};

}  // namespace tween
