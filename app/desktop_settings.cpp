// Applying the desktop settings to the window, and the window's changes to the settings.
#include "app/desktop_settings.hpp"

#include <string>

#include "game/level/LevelKeys.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "platform/drivers/sdl/sdl_event_pump.hpp"
#include "platform/drivers/sdl/sdl_window.hpp"
#include "platform/engine/core/log.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/prefs/preference_store.hpp"

namespace app {

namespace keys = game::keys;

void DesktopSettings::choose_window(const engine::PreferenceStore& prefs, const Options& options, bool measured,
                                    drivers::sdl::WindowSettings& ws) {
    ws.vsync = !measured && prefs.get_int(keys::VSYNC_OFF) == 0;
    if (measured) return;
    // --size given as anything but the default wins; so does --fullscreen.
    const Options defaults;
    const int w = prefs.get_int(keys::WINDOW_WIDTH), h = prefs.get_int(keys::WINDOW_HEIGHT);
    if (options.width == defaults.width && options.height == defaults.height && w >= 160 && h >= 120 &&
        w <= 16384 && h <= 16384) {
        ws.width = w;
        ws.height = h;
    }
    if (!options.fullscreen) ws.fullscreen = prefs.get_int(keys::WINDOW_FULLSCREEN) != 0;
}

DesktopSettings::DesktopSettings(engine::World& world, drivers::sdl::SdlWindow& window, bool measured)
    : world_(world),
      window_(window),
      measured_(measured),
      fullscreen_key_(world.prefs().get_int(keys::WINDOW_FULLSCREEN) != 0),
      vsync_off_(world.prefs().get_int(keys::VSYNC_OFF) != 0),
      counter_(world) {
    const engine::Vec2 size = window.window_size();
    engine::debug_log().line("Window " + std::to_string(static_cast<int>(size.x)) + "x" +
                             std::to_string(static_cast<int>(size.y)) +
                             (window.fullscreen() ? ", fullscreen" : ", windowed") +
                             (vsync_off_ || measured ? ", vsync off" : ", vsync on"));
}

void DesktopSettings::after_events(const drivers::sdl::PumpResult& events, float seconds) {
    engine::PreferenceStore& prefs = world_.prefs();
    // F11 changed the window: the key follows. Otherwise a change of the key (the settings' button)
    // changes the window.
    // Only a change of the key during the run counts, so a capture keeps its windowed start.
    const bool saved_fullscreen = prefs.get_int(keys::WINDOW_FULLSCREEN) != 0;
    if (events.toggle_fullscreen) {
        if (saved_fullscreen != window_.fullscreen()) prefs.set_int(keys::WINDOW_FULLSCREEN, window_.fullscreen());
    } else if (saved_fullscreen != fullscreen_key_) {
        window_.set_fullscreen(saved_fullscreen);
        // A display that refuses leaves the window as it was; the key says what the window is.
        if (window_.fullscreen() != saved_fullscreen) prefs.set_int(keys::WINDOW_FULLSCREEN, window_.fullscreen());
    }
    fullscreen_key_ = prefs.get_int(keys::WINDOW_FULLSCREEN) != 0;
    const bool vsync_off = prefs.get_int(keys::VSYNC_OFF) != 0;
    if (vsync_off != vsync_off_) {
        vsync_off_ = vsync_off;
        if (!measured_) window_.set_vsync(!vsync_off);
        engine::debug_log().line(vsync_off ? "Vsync off" : "Vsync on");
    }
    if (events.toggle_frame_counter)
        prefs.set_int(keys::FRAME_COUNTER, prefs.get_int(keys::FRAME_COUNTER) != 0 ? 0 : 1);
    if (events.focus_lost)
        for (game::LevelKeys* level : world_.find_all_components<game::LevelKeys>()) level->pause_for_focus_loss();
    remember_size();
    counter_.update(seconds);
}

void DesktopSettings::remember_size() {
    if (measured_ || window_.fullscreen()) return;
    const engine::Vec2 size = window_.window_size();
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    engine::PreferenceStore& prefs = world_.prefs();
    if (w == prefs.get_int(keys::WINDOW_WIDTH) && h == prefs.get_int(keys::WINDOW_HEIGHT)) {
        settling_ = 0;
        return;
    }
    // While the player drags the window's edge the size changes every frame: it is stored once it
    // has held for a moment, not on every frame.
    if (size.x != settling_size_.x || size.y != settling_size_.y) {
        settling_size_ = size;
        settling_ = 0;
    }
    if (++settling_ < kSettleFrames) return;
    prefs.set_int(keys::WINDOW_WIDTH, w);
    prefs.set_int(keys::WINDOW_HEIGHT, h);
    settling_ = 0;
}

}  // namespace app
