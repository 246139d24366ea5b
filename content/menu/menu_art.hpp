#pragma once
// The menu's generated pictures: backdrop, panels, button faces and the switch icons.

#include "platform/engine/render/texture.hpp"

namespace content {

struct MenuArt {
    engine::TexturePtr backdrop;
    engine::TexturePtr panel, dialog;
    engine::TexturePtr button_orange, button_green, button_red, button_blue, button_round;
    engine::TexturePtr level_tile, level_veil, star;
    // A soft light that pulses behind the play button.
    engine::TexturePtr glow;
    engine::TexturePtr sound_on, sound_off, music_on, music_off;
    // Small status pills shown next to each switch (the second icon place).
    engine::TexturePtr pill_on, pill_off;
    engine::TexturePtr wheel_icon;
};

// Pure computation; the background loader runs it.
MenuArt make_menu_art();

}  // namespace content
