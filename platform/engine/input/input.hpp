#pragma once
// What the player does this frame: keys, touches (the mouse is one touch) and the device's tilt.
// Drivers and tests feed it before a frame; "down" and "up" edges last for that one frame.

#include <array>
#include <cstddef>
#include <vector>

#include "platform/engine/core/math.hpp"

namespace engine {

enum class Key : std::size_t {
    Back,  // Escape on desktop, the back button on phones
    Up,
    Down,
    Left,
    Right,
    W,
    A,
    S,
    D,
    Space,
    Shift,
    C,
    H,
    R,
    F,
    M,
    Enter,
    F11,
    Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int id = 0;
    Vec2 position;  // window pixels, origin top left
    TouchPhase phase = TouchPhase::Began;
};

// One pointer change as it happened, in order; a press and release between two frames are
// both kept here even though touches() only shows the release.
struct PointerEvent {
    int id = 0;
    Vec2 position;
    TouchPhase phase = TouchPhase::Began;  // Began, Moved or Ended
};

class Input {
public:
    bool key(Key k) const { return held_[index(k)]; }
    bool key_down(Key k) const { return down_[index(k)]; }
    bool key_up(Key k) const { return up_[index(k)]; }
    void set_key(Key k, bool pressed);

    // Sideways tilt and the rest of the device's acceleration, in g.
    Vec3 acceleration() const { return acceleration_; }
    void set_acceleration(Vec3 a) { acceleration_ = a; }

    const std::vector<Touch>& touches() const { return touches_; }
    void touch_down(int id, Vec2 position);
    void touch_move(int id, Vec2 position);
    void touch_up(int id, Vec2 position);
    // This frame's pointer changes in the order they came.
    const std::vector<PointerEvent>& pointer_events() const { return events_; }

    // Called by the world after each frame: clears the one-frame edges.
    void end_frame();

private:
    static std::size_t index(Key k) { return static_cast<std::size_t>(k); }
    static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
    std::array<bool, kKeys> held_{}, down_{}, up_{};
    Vec3 acceleration_{};
    std::vector<Touch> touches_;
    std::vector<PointerEvent> events_;
};

}  // namespace engine
