#pragma once
// The game controllers as the frame sees them: sticks, triggers and buttons of every pad plugged
// in, read together as one (a button is held while any pad holds it; an axis reads the pad that
// pushes it furthest), with dead zones, press and release edges for one frame, and the rumble the
// game asks the pads to play. Drivers feed raw readings per device; tests and the autopilot's pad
// feed them the same way.

#include <array>
#include <cstddef>
#include <map>
#include <optional>

#include "platform/engine/core/math.hpp"

namespace engine {

// Buttons by their place on the pad: A is the bottom face button, B the right, X the left, Y the
// top; Back and Start the two small buttons in the middle.
enum class PadButton : std::size_t {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};

// Sticks read -1 to 1 (x right, y down, as controllers report them); triggers 0 to 1.
enum class PadAxis : std::size_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

// How hard and how long the pads shake: the low (heavy) and high (light) motors, 0 to 1.
struct Rumble {
    float low = 0, high = 0;
    float seconds = 0;
};

class Gamepad {
public:
    // A stick's reading within this much of the centre is no push at all; a trigger's near its
    // rest likewise. What is left is spread over the whole range, so a push just past the dead
    // zone reads just above 0 and a full push reads 1.
    static constexpr float kStickDeadZone = 0.15f;
    static constexpr float kTriggerDeadZone = 0.06f;
    // The full reading controllers report for an axis.
    static constexpr int kAxisMax = 32767;

    // Device lifetime: a pad that is plugged in, and one that is gone (it lets go of everything
    // it held).
    void connect(int device);
    void disconnect(int device);
    int connected() const { return static_cast<int>(devices_.size()); }

    // A raw reading of one pad: sticks -32768 to 32767, triggers 0 to 32767. A device not yet
    // connected is connected by its first reading. Buttons and unplugging go through the input
    // (Input::set_pad_button, Input::disconnect_pad), so the keys a button stands for follow.
    void set_axis(int device, PadAxis axis, int raw);
    void set_button(int device, PadButton button, bool pressed);

    // The pads together, after the dead zones.
    float axis(PadAxis a) const;
    bool button(PadButton b) const { return held_[index(b)]; }
    bool button_down(PadButton b) const { return down_[index(b)]; }
    bool button_up(PadButton b) const { return up_[index(b)]; }
    // Any reading past a dead zone or any press came this frame: the pad is in use.
    bool used_this_frame() const { return used_; }

    // The game asks for a shake; within one frame the strongest ask wins.
    void rumble(float low, float high, float seconds);
    // The shake asked for since the last take, for the driver to play.
    std::optional<Rumble> take_rumble();

    // Clears the one-frame edges (the input calls it at the end of each frame).
    void end_frame();

    // The dead zone and rescaling of one axis reading, -1 to 1 (or 0 to 1).
    static float shaped(PadAxis a, int raw);

private:
    struct Device {
        std::array<int, static_cast<std::size_t>(PadAxis::Count)> axes{};
        std::array<bool, static_cast<std::size_t>(PadButton::Count)> buttons{};
    };
    static std::size_t index(PadButton b) { return static_cast<std::size_t>(b); }
    void refresh_buttons();

    std::map<int, Device> devices_;
    static constexpr std::size_t kButtons = static_cast<std::size_t>(PadButton::Count);
    std::array<bool, kButtons> held_{}, down_{}, up_{};
    bool used_ = false;
    std::optional<Rumble> rumble_;
};

}  // namespace engine
