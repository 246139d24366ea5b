#pragma once
// Turns SDL's events into the game's input: the mouse is touch 0, each finger its own touch
// (numbered from 1, so one finger can hold the throttle while another steers), the keyboard
// keys the game knows, Escape and the phone's back button as the back key, every game controller
// plugged in (opened when it arrives, also while the game runs, and closed when it goes; its
// sticks, triggers and buttons go to the input's pad, and the rumble the game asks for is played
// on each), and the tilt from the accelerometer (in a browser, the device's orientation) or the left
// and right arrow keys.

#include <array>
#include <map>

#include "platform/engine/core/math.hpp"
#include "platform/engine/input/tilt_source.hpp"

union SDL_Event;
struct _SDL_GameController;
struct _SDL_Sensor;
#ifdef __EMSCRIPTEN__
struct EmscriptenDeviceOrientationEvent;
#endif

namespace engine {
class Input;
}

namespace drivers::sdl {

struct PumpResult {
    bool quit = false;
    bool toggle_fullscreen = false;
    bool pause = false;   // the app went to the background (minimised)
    bool resume = false;  // and came back
    bool focus_lost = false;            // another window took the keyboard
    bool toggle_frame_counter = false;  // F3
};

class SdlEventPump {
public:
    static constexpr int kMouseTouch = 0;

    SdlEventPump();
    ~SdlEventPump();
    SdlEventPump(const SdlEventPump&) = delete;
    SdlEventPump& operator=(const SdlEventPump&) = delete;

    // Reads every waiting event into `input`. Pointer positions are scaled from window
    // coordinates to drawable pixels. `seconds` moves the tilt on.
    PumpResult pump(engine::Input& input, engine::Vec2 window_size, engine::Vec2 drawable_size, float seconds);
    // Pads open now.
    std::size_t open_pads() const { return pads_.size(); }
    // One event; pump() calls this for each.
    void handle(const SDL_Event& e, engine::Input& input, PumpResult& result);

private:
    int touch_id_for(long long finger);
    void open_controllers();
    // Opens the pad at a device index; its instance id (the id its events carry), or -1.
    int open_pad(int device_index);
    void close_pad(int instance_id);
    void play_rumble(engine::Input& input);
    // Each open pad's sticks and triggers as SDL holds them now, into the input where they moved.
    void read_pad_axes(engine::Input& input);
    engine::Vec2 scale_{1, 1};
    engine::Vec2 drawable_{1280, 720};
    std::map<long long, int> fingers_;
    bool mouse_down_ = false;
    bool tilt_left_ = false, tilt_right_ = false;
    engine::TiltSource tilt_;
    // The open pads by instance id.
    std::map<int, _SDL_GameController*> pads_;
    // The axes last read from each open pad's state (SDL's axis order), by instance id.
    std::map<int, std::array<int, 6>> pad_axes_;
    _SDL_Sensor* accelerometer_ = nullptr;
#ifdef __EMSCRIPTEN__
    // In the browser the tilt comes from the page's deviceorientation events: the last one's angles.
    static int on_orientation(int type, const EmscriptenDeviceOrientationEvent* e, void* self);
    bool has_orientation_ = false;
    float beta_ = 0, gamma_ = 0;
#endif
};

}  // namespace drivers::sdl
