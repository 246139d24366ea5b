#pragma once
// The device's sideways tilt on a desktop: a real accelerometer when there is one, otherwise
// a stick reading when one is given, otherwise two keys that lean the "phone" over while held and
// let it settle back when released (the window gives no stick: game controllers steer the car
// themselves, in every control mode). The result is the acceleration the game reads, in g (x sideways).

#include "platform/engine/core/math.hpp"

namespace engine {

class TiltSource {
public:
    // The lean the keys reach, in g, and how fast they get there (g per second).
    static constexpr float kKeyTilt = 0.6f;
    static constexpr float kKeyRate = 2.4f;
    static constexpr float kStickDeadZone = 0.12f;

    // Inputs of one frame: the keys held, the stick's x (-1 to 1), and a sensor reading if any.
    void set_keys(bool left, bool right) {
        left_ = left;
        right_ = right;
    }
    void set_stick(float x) { stick_ = x; }
    void set_sensor(Vec3 g) {
        sensor_ = g;
        has_sensor_ = true;
    }
    void clear_sensor() { has_sensor_ = false; }

    // Advances by real seconds and gives the acceleration to report.
    Vec3 update(float seconds);
    Vec3 acceleration() const { return out_; }

private:
    bool left_ = false, right_ = false;
    float stick_ = 0;
    Vec3 sensor_{};
    bool has_sensor_ = false;
    float key_lean_ = 0;
    // Resting like a phone held upright in landscape: gravity straight down the screen.
    Vec3 out_{0, -1, 0};
};

}  // namespace engine
