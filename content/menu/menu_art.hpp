#pragma once
// The menu's generated pictures: backdrop, panels, button faces, the switch icons and the purse.

#include "platform/engine/render/texture.hpp"

namespace content {

struct MenuArt {
    // The dusk scene, 16:9, and the colour of its sky's top, which fills a taller window above it.
    engine::TexturePtr backdrop;
    engine::Color sky_top;
    engine::TexturePtr panel, dialog;
    engine::TexturePtr button_orange, button_green, button_red, button_blue, button_round;
    engine::TexturePtr level_tile, star;
    // A gold ring around the level that Play starts.
    engine::TexturePtr level_ring;
    // A soft light that pulses behind the play button.
    engine::TexturePtr glow;
    engine::TexturePtr sound_on, sound_off, music_on, music_off;
    // Small status pills shown next to each switch (the second icon place).
    engine::TexturePtr pill_on, pill_off;
    engine::TexturePtr wheel_icon;
    // The coin purse: a dark pill and a coin.
    engine::TexturePtr purse, coin;
};

// Pure computation; the background loader runs it.
MenuArt make_menu_art();

}  // namespace content
