// Moving an object between two points with easing and looping, paused and resumed where it stopped.
#include "platform/tween/tween.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/object.hpp"
#include "platform/engine/core/time.hpp"

namespace tween {

float Tween::ease(Ease e, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::InOutSine:
            return 0.5f - 0.5f * std::cos(engine::kPi * t);
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::OutBack: {
            constexpr float c1 = 1.70158f, c3 = c1 + 1.0f;
            float u = t - 1.0f;
            // Rises past 1 before settling, so the object overshoots its target: t = 0.5 gives
            // about 1.09, and t = 1 gives exactly 1.
            return 1.0f + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

void Tween::start() {
    // Places the object at its starting point even when the tween does not play on start.
    apply();
}

void Tween::update() {
    if (!playing_ || settings_.duration <= 0) return;
    t_ += time().delta_time() / settings_.duration;
    if (t_ >= 1.0f) {
        switch (settings_.loop) {
            case LoopMode::Once:
                t_ = 1.0f;
                playing_ = false;
                break;
            case LoopMode::Restart:
                t_ = std::fmod(t_, 1.0f);
                break;
            case LoopMode::PingPong: {
                // A frame longer than the tween turns it once for every end it passed.
                const float ends = std::floor(t_);
                t_ -= ends;
                if (std::fmod(ends, 2.0f) == 1.0f) backwards_ = !backwards_;
                break;
            }
        }
    }
    apply();
}

void Tween::apply() {
    // On the way back t_ still counts up from 0 and is mirrored here: 0.1 is eased as 0.9.
    float k = ease(settings_.ease, backwards_ ? 1.0f - t_ : t_);
    object().transform().set_local_position(engine::lerp(settings_.from, settings_.to, k));
}

}  // namespace tween
