#pragma once
// Frame and game time as the components read it, and the clocks that drive it.

#include <chrono>
#include <cstdint>

namespace engine {

class World;

class Time {
public:
    // Seconds of the current frame, scaled by the time scale.
    float delta_time() const { return delta_; }
    float unscaled_delta_time() const { return unscaled_delta_; }
    // Game time since start (scaled), at the beginning of the current frame.
    double time() const { return time_; }
    double unscaled_time() const { return unscaled_time_; }
    float time_scale() const { return time_scale_; }
    void set_time_scale(float s) { time_scale_ = s < 0 ? 0 : s; }
    // The physics step; fixed, independent of the frame rate.
    float fixed_delta_time() const { return fixed_delta_; }
    void set_fixed_delta_time(float dt) { fixed_delta_ = dt; }
    std::int64_t frame_count() const { return frame_count_; }
    // How far game time has run past the last physics step, as a share of a step, once this
    // frame's steps are done: 0 when the frame ends on a step, towards 1 just before the next.
    // Drawing reads it to place simulated bodies between their last two states.
    float fixed_step_fraction() const { return fixed_fraction_; }

    // Starts a new frame that lasted `real_seconds`; long stalls are capped (the game runs slower
    // than the clock on the wall only below four frames a second), so a hitch does not turn into a
    // long burst of catch-up physics.
    void advance(float real_seconds);

    static constexpr float kMaxFrameDelta = 0.25f;

private:
    friend class World;
    float delta_ = 0, unscaled_delta_ = 0;
    float fixed_fraction_ = 0;
    double time_ = 0, unscaled_time_ = 0;
    float time_scale_ = 1;
    float fixed_delta_ = 1.0f / 120.0f;
    std::int64_t frame_count_ = 0;
};

// Where frame lengths come from.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since the previous call (the first call gives the first frame's length).
    virtual float next_frame_seconds() = 0;
};

// Every frame lasts exactly the same: headless runs and tests.
class FixedClock final : public Clock {
public:
    explicit FixedClock(float frame_seconds = 1.0f / 60.0f) : frame_(frame_seconds) {}
    float next_frame_seconds() override { return frame_; }
    float frame_seconds() const { return frame_; }

private:
    float frame_;
};

// Wall time between frames: the window.
class RealClock final : public Clock {
public:
    float next_frame_seconds() override;

private:
    std::chrono::steady_clock::time_point last_{};
    bool started_ = false;
};

}  // namespace engine
