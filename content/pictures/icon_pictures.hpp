#pragma once
// Interface icons and button art: white glyphs with a soft shadow on round glossy plates, drawn from
// the icon file (content/pictures/data/icons.toml, see icon_file.hpp), and stretchable glossy buttons
// and dialog panels.

#include <string>
#include <vector>

#include "platform/engine/render/texture.hpp"

namespace content {

enum class Icon {
    SoundOn,
    SoundOff,
    MusicOn,
    MusicOff,
    ToggleOn,
    ToggleOff,
    Coin,
    Diamond,
    Settings,
    Home,
    Restart,
    Pause,
    Play,
    Lock,
    Star,
    Back,
    Close,
    Video,
    Share,
    // The level's driving panel.
    Camera,
    Repair,
    Checkpoint,
    Lift,
    Horn,
    Nitro,
    SuspUp,
    SuspDown,
    SuspMiddle,
    // The behaviour preset: simulator, drift.
    Simulator,
    Drift,
    // The control modes: arrows, tilt, steering wheel.
    Arrows,
    Tilt,
    Wheel,
    Count
};

engine::TexturePtr make_icon(Icon icon);
// The icon's key in the icon file ("sound_on" for the picture "icon_sound_on"); null for the two toggles,
// which are painted here.
const char* icon_key(Icon icon);
// Every key the icon file must draw.
std::vector<std::string> icon_keys();

enum class ButtonColor { Green, Orange, Blue, Red, Grey };
engine::TexturePtr make_button(ButtonColor color);
engine::TexturePtr make_round_button(ButtonColor color);
engine::TexturePtr make_dialog_panel();
engine::TexturePtr make_bar_panel();

}  // namespace content
