#pragma once
// The desktop settings of the preference store, applied to the window: fullscreen and the windowed
// size as the last run left them (the size is stored as it changes), vsync on or off, the frame counter (F3), and a pause of the level
// when the window loses the keyboard. Runs that capture or time frames (screenshots, scripts,
// --bench-frames) keep the window the command line asks for and never wait for the display.

#include "app/frame_counter.hpp"
#include "app/options.hpp"
#include "platform/engine/core/math.hpp"

namespace drivers::sdl {
class SdlWindow;
struct PumpResult;
struct WindowSettings;
}  // namespace drivers::sdl
namespace engine {
class PreferenceStore;
class World;
}  // namespace engine

namespace app {

class DesktopSettings {
public:
    // Before the window opens: the saved size and fullscreen unless the command line gives its own,
    // and vsync as saved.
    static void choose_window(const engine::PreferenceStore& prefs, const Options& options, bool measured,
                              drivers::sdl::WindowSettings& ws);

    DesktopSettings(engine::World& world, drivers::sdl::SdlWindow& window, bool measured);
    // After each frame's events (and their fullscreen toggle): keeps the keys and the window in step
    // both ways, flips the frame counter on F3, pauses the level when focus went, and moves the
    // frame counter on with the frame's `seconds`.
    void after_events(const drivers::sdl::PumpResult& events, float seconds);

private:
    // The windowed size is stored once it has held this many frames, for the next run.
    static constexpr int kSettleFrames = 3;
    void remember_size();
    engine::World& world_;
    drivers::sdl::SdlWindow& window_;
    bool measured_;
    bool fullscreen_key_;
    bool vsync_off_;
    FrameCounter counter_;
    engine::Vec2 settling_size_{};
    int settling_ = 0;
};

}  // namespace app
