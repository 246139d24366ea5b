#pragma once
// Eases and steps that were tuned as the share of a 60 fps frame, worked out for a frame of any
// length, so that one second of game time moves the same at 20, 30, 60 or 144 frames a second and
// looks at 60 exactly as tuned.
//
//   position = lerp(position, target, ease.of(0.05f, time().delta_time()));   // 5 % a 60 fps frame
//   transform.rotate({0, 0, tween::step_over(2, time().delta_time())});         // 2 degrees a 60 fps frame

namespace tween {

// The frame rate the per-frame shares and steps are given at.
inline constexpr float kTunedFrameRate = 60;

// The share of the way left that an ease covers in `seconds` when it covers `share_per_frame` of it
// in each 1/60 s: 1 - (1 - share)^(60 × seconds). The share is clamped to 0..1; a share of 1 arrives
// in any frame longer than 0, a share of 0 or a frame of 0 s (the game stopped) moves nothing.
float ease_share(float share_per_frame, float seconds);

// A step of `per_frame` (degrees, metres) in each 1/60 s, over `seconds`: per_frame × 60 a second.
constexpr float step_over(float per_frame, float seconds) {
    return per_frame * kTunedFrameRate * seconds;
}

// ease_share, worked out again only when the share or the frame's length changes: a game on a
// fixed frame pays for it once, not every frame.
class EaseShare {
public:
    float of(float share_per_frame, float seconds) {
        if (share_per_frame != share_ || seconds != seconds_) {
            share_ = share_per_frame;
            seconds_ = seconds;
            result_ = ease_share(share_per_frame, seconds);
        }
        return result_;
    }

private:
    float share_ = 0, seconds_ = 0, result_ = 0;
};

}  // namespace tween
