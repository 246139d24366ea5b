// SDL events to keys, touches, tilt and app events.
#include "platform/drivers/sdl/sdl_event_pump.hpp"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/drivers/sdl/device_tilt.hpp"
#include "platform/engine/input/input.hpp"

namespace drivers::sdl {

namespace {

std::optional<engine::Key> key_for(SDL_Scancode sc) {
    using engine::Key;
    switch (sc) {
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            return Key::Back;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_W:
            return Key::W;
        case SDL_SCANCODE_A:
            return Key::A;
        case SDL_SCANCODE_S:
            return Key::S;
        case SDL_SCANCODE_D:
            return Key::D;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_RSHIFT:
            return Key::Shift;
        case SDL_SCANCODE_C:
            return Key::C;
        case SDL_SCANCODE_H:
            return Key::H;
        case SDL_SCANCODE_R:
            return Key::R;
        case SDL_SCANCODE_F:
            return Key::F;
        case SDL_SCANCODE_M:
            return Key::M;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Enter;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_F11:
            return Key::F11;
        default:
            return std::nullopt;
    }
}

std::optional<engine::PadButton> pad_button_for(Uint8 button) {
    using engine::PadButton;
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X:
            return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK:
            return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return PadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return PadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadButton::DpadRight;
        default:
            return std::nullopt;
    }
}

std::optional<engine::PadAxis> pad_axis_for(Uint8 axis) {
    using engine::PadAxis;
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            return PadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY:
            return PadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            return PadAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            return PadAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            return PadAxis::LeftTrigger;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return PadAxis::RightTrigger;
        default:
            return std::nullopt;
    }
}

#ifdef __EMSCRIPTEN__
// SDL reads the browser's pad buttons only as pressed or not, and its mapping of the browser's standard layout
// takes the triggers (buttons 6 and 7) for buttons: a half press would read nothing or all the way. The page's
// Gamepad API gives how far each is pressed as the button's value, so in the browser the triggers are read
// from there, in SDL's axis units. One entry per pad the page has connected, in the page's order (which is
// the order SDL numbers them in); none for a pad without the standard layout.
std::vector<std::optional<std::array<int, 2>>> page_triggers() {
    std::vector<std::optional<std::array<int, 2>>> out;
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return out;
    const int count = emscripten_get_num_gamepads();
    for (int i = 0; i < count; ++i) {
        EmscriptenGamepadEvent pad{};
        if (emscripten_get_gamepad_status(i, &pad) != EMSCRIPTEN_RESULT_SUCCESS || !pad.connected) continue;
        if (std::string_view(pad.mapping) != "standard" || pad.numButtons < 8) {
            out.emplace_back();
            continue;
        }
        const auto travel = [](double v) { return static_cast<int>(std::clamp(v, 0.0, 1.0) * 32767.0 + 0.5); };
        out.push_back(std::array<int, 2>{travel(pad.analogButton[6]), travel(pad.analogButton[7])});
    }
    return out;
}
#endif

}  // namespace

SdlEventPump::SdlEventPump() {
    open_controllers();
#ifdef __EMSCRIPTEN__
    emscripten_set_deviceorientation_callback(this, EM_FALSE, &SdlEventPump::on_orientation);
#endif
}

#ifdef __EMSCRIPTEN__
int SdlEventPump::on_orientation(int, const EmscriptenDeviceOrientationEvent* e, void* self) {
    // A browser with no sensor may send one event whose angles are all missing, which arrive as zeros:
    // that is no reading, and the arrow keys keep the tilt.
    if (e->alpha == 0 && e->beta == 0 && e->gamma == 0) return EM_FALSE;
    auto* pump = static_cast<SdlEventPump*>(self);
    pump->has_orientation_ = true;
    pump->beta_ = static_cast<float>(e->beta);
    pump->gamma_ = static_cast<float>(e->gamma);
    return EM_FALSE;
}
#endif

SdlEventPump::~SdlEventPump() {
#ifdef __EMSCRIPTEN__
    emscripten_set_deviceorientation_callback(nullptr, EM_FALSE, nullptr);
#endif
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    if (accelerometer_) SDL_SensorClose(accelerometer_);
}

int SdlEventPump::open_pad(int device_index) {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) || !SDL_IsGameController(device_index)) return -1;
    const int id = static_cast<int>(SDL_JoystickGetDeviceInstanceID(device_index));
    if (id < 0 || pads_.count(id)) return id;
    SDL_GameController* pad = SDL_GameControllerOpen(device_index);
    if (!pad) return -1;
    pads_[id] = pad;
    return id;
}

void SdlEventPump::close_pad(int instance_id) {
    auto it = pads_.find(instance_id);
    if (it == pads_.end()) return;
    SDL_GameControllerClose(it->second);
    pads_.erase(it);
    pad_axes_.erase(instance_id);
}

void SdlEventPump::open_controllers() {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER))
        for (int i = 0; i < SDL_NumJoysticks(); ++i) open_pad(i);
    if (!accelerometer_ && SDL_WasInit(SDL_INIT_SENSOR))
        for (int i = 0; i < SDL_NumSensors(); ++i)
            if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
                accelerometer_ = SDL_SensorOpen(i);
                if (accelerometer_) break;
            }
}

// Returns the number a finger already holds, or gives it a new one. With fingers on 1 and 2,
// lifting the first frees 1, and the next finger down gets 1 again, not 3. Counting starts at 1
// because 0 is the mouse.
int SdlEventPump::touch_id_for(long long finger) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    // The smallest number no finger holds.
    int id = 1;
    for (;; ++id) {
        bool taken = false;
        for (auto& [f, used] : fingers_) taken = taken || used == id;
        if (!taken) break;
    }
    fingers_[finger] = id;
    return id;
}

void SdlEventPump::handle(const SDL_Event& e, engine::Input& input, PumpResult& r) {
    auto mouse_pos = [this](int x, int y) {
        return engine::Vec2{static_cast<float>(x) * scale_.x, static_cast<float>(y) * scale_.y};
    };
    auto finger_pos = [this](float x, float y) { return engine::Vec2{x * drawable_.x, y * drawable_.y}; };
    switch (e.type) {
        case SDL_QUIT:
            r.quit = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            r.pause = true;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            r.resume = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) r.pause = true;
            if (e.window.event == SDL_WINDOWEVENT_RESTORED) r.resume = true;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) r.focus_lost = true;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool down = e.type == SDL_KEYDOWN;
            if (down && e.key.repeat) break;
            if (down && e.key.keysym.scancode == SDL_SCANCODE_F11) r.toggle_fullscreen = true;
            if (down && e.key.keysym.scancode == SDL_SCANCODE_F3) r.toggle_frame_counter = true;
            if (down && e.key.keysym.scancode == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT))
                r.toggle_fullscreen = true;
            if (e.key.keysym.scancode == SDL_SCANCODE_LEFT) tilt_left_ = down;
            if (e.key.keysym.scancode == SDL_SCANCODE_RIGHT) tilt_right_ = down;
            if (auto k = key_for(e.key.keysym.scancode)) input.set_key(*k, down);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouse_down_ = true;
            input.touch_down(kMouseTouch, mouse_pos(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouse_down_) break;
            input.touch_move(kMouseTouch, mouse_pos(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouse_down_) break;
            mouse_down_ = false;
            input.touch_up(kMouseTouch, mouse_pos(e.button.x, e.button.y));
            break;
        case SDL_FINGERDOWN:
            input.touch_down(touch_id_for(static_cast<long long>(e.tfinger.fingerId)),
                             finger_pos(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION: {
            auto it = fingers_.find(static_cast<long long>(e.tfinger.fingerId));
            if (it != fingers_.end()) input.touch_move(it->second, finger_pos(e.tfinger.x, e.tfinger.y));
            break;
        }
        case SDL_FINGERUP: {
            auto it = fingers_.find(static_cast<long long>(e.tfinger.fingerId));
            if (it == fingers_.end()) break;
            input.touch_up(it->second, finger_pos(e.tfinger.x, e.tfinger.y));
            fingers_.erase(it);
            break;
        }
        // A pad plugged in while the game runs is opened at once; one pulled out lets go of
        // whatever it held. A pad already open when the window opened arrives here too.
        case SDL_CONTROLLERDEVICEADDED:
            if (int id = open_pad(e.cdevice.which); id >= 0) input.pad().connect(id);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            close_pad(e.cdevice.which);
            input.disconnect_pad(e.cdevice.which);
            break;
        case SDL_CONTROLLERAXISMOTION:
#ifdef __EMSCRIPTEN__
            // In the browser the triggers come from the page's own reading (read_pad_axes).
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
                break;
#endif
            if (auto a = pad_axis_for(e.caxis.axis)) input.pad().set_axis(e.caxis.which, *a, e.caxis.value);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (auto b = pad_button_for(e.cbutton.button))
                input.set_pad_button(e.cbutton.which, *b, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        default:
            break;
    }
}

// SDL takes the first value an axis reports as where it rests and posts no motion for it. A pad in
// the browser reports nothing when it opens, so the first push of a stick (or a held one that never
// moves again) would reach the game only as state, never as an event: the state is read after the
// events, and only an axis whose state changed is set, so a stick held still does not count as use
// every frame. In the browser the triggers' travel is the page's (page_triggers), each open pad taking the
// page's pads in turn, as both number them in the order they came.
void SdlEventPump::read_pad_axes(engine::Input& input) {
    static_assert(SDL_CONTROLLER_AXIS_MAX == std::tuple_size_v<decltype(pad_axes_)::mapped_type>);
#ifdef __EMSCRIPTEN__
    const auto triggers = pads_.empty() ? decltype(page_triggers()){} : page_triggers();
    std::size_t page_pad = 0;
#endif
    for (auto& [id, pad] : pads_) {
        std::array<int, 6>& last = pad_axes_[id];
#ifdef __EMSCRIPTEN__
        const std::optional<std::array<int, 2>> travel = page_pad < triggers.size() ? triggers[page_pad] : std::nullopt;
        ++page_pad;
#endif
        for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a) {
            int value = SDL_GameControllerGetAxis(pad, static_cast<SDL_GameControllerAxis>(a));
#ifdef __EMSCRIPTEN__
            if (travel && a == SDL_CONTROLLER_AXIS_TRIGGERLEFT) value = (*travel)[0];
            if (travel && a == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) value = (*travel)[1];
#endif
            auto& seen = last[static_cast<std::size_t>(a)];
            if (value == seen) continue;
            seen = value;
            if (auto axis = pad_axis_for(static_cast<Uint8>(a))) input.pad().set_axis(id, *axis, value);
        }
    }
}

void SdlEventPump::play_rumble(engine::Input& input) {
    const std::optional<engine::Rumble> r = input.pad().take_rumble();
    if (!r) return;
    auto motor = [](float v) { return static_cast<Uint16>(std::clamp(v, 0.0f, 1.0f) * 65535.0f); };
    const auto ms = static_cast<Uint32>(r->seconds * 1000.0f + 0.5f);
    // A pad without motors says so and shakes nothing; that is no error.
    for (auto& [id, pad] : pads_) SDL_GameControllerRumble(pad, motor(r->low), motor(r->high), ms);
}

PumpResult SdlEventPump::pump(engine::Input& input, engine::Vec2 window_size, engine::Vec2 drawable_size,
                              float seconds) {
    drawable_ = drawable_size;
    scale_ = {window_size.x > 0 ? drawable_size.x / window_size.x : 1,
              window_size.y > 0 ? drawable_size.y / window_size.y : 1};
    PumpResult r;
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e, input, r);
    read_pad_axes(input);
    tilt_.set_keys(tilt_left_, tilt_right_);
    play_rumble(input);
    if (accelerometer_) {
        float v[3] = {0, 0, 0};
        if (SDL_SensorGetData(accelerometer_, v, 3) == 0)
            tilt_.set_sensor({v[0] / SDL_STANDARD_GRAVITY, v[1] / SDL_STANDARD_GRAVITY, v[2] / SDL_STANDARD_GRAVITY});
    }
#ifdef __EMSCRIPTEN__
    if (has_orientation_) {
        // The angles are the device's; the game steers by the screen as the player holds it.
        const int angle =
            EM_ASM_INT({ return (screen.orientation && screen.orientation.angle) || window.orientation || 0; });
        tilt_.set_sensor(gravity_from_orientation(beta_, gamma_, angle));
    }
#endif
    input.set_acceleration(tilt_.update(seconds));
    return r;
}

}  // namespace drivers::sdl
