#pragma once
// What the player does this frame: keys, touches (the mouse is one touch), game controllers and
// the device's tilt. Drivers and tests feed it before a frame; "down" and "up" edges last for
// that one frame. The pads' B button is the back key too, as Escape is: a key is held while the
// keyboard or a pad holds it.

#include <array>
#include <cstddef>
#include <vector>

#include "platform/engine/core/math.hpp"
#include "platform/engine/input/gamepad.hpp"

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
    Tab,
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
    void set_key(Key k, bool pressed) { set_key(k, pressed, KeySource::Keyboard); }
    // Who holds a key: it is held while any of them does.
    enum class KeySource : unsigned char { Keyboard = 1, Pad = 2 };
    void set_key(Key k, bool pressed, KeySource source);

    // The game controllers. The drivers feed pad buttons through set_pad_button, which also
    // presses the keys a pad button stands for (B is Back).
    Gamepad& pad() { return pad_; }
    const Gamepad& pad() const { return pad_; }
    void set_pad_button(int device, PadButton button, bool pressed);
    void disconnect_pad(int device);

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
    void refresh_pad_keys();
    std::array<bool, kKeys> held_{}, down_{}, up_{};
    std::array<unsigned char, kKeys> holders_{};
    Gamepad pad_;
    Vec3 acceleration_{};
    std::vector<Touch> touches_;
    std::vector<PointerEvent> events_;
};

}  // namespace engine
