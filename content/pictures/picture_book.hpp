#pragma once
// Every generated picture of the game's interface and garage, made once on first use and shared:
// the skies, the shop swatches, icons and button art. Safe to call from the background loader.

#include <string_view>
#include <vector>

#include "content/pictures/icon_pictures.hpp"
#include "platform/engine/render/texture.hpp"

namespace content {

struct PictureBook {
    engine::TexturePtr sky_day, sky_dusk;
    std::vector<engine::TexturePtr> paint_swatches, rim_swatches, sticker_swatches;
    std::vector<engine::TexturePtr> icons;                   // by Icon
    std::vector<engine::TexturePtr> buttons, round_buttons;  // by ButtonColor
    engine::TexturePtr dialog_panel, bar_panel;

    const engine::TexturePtr& icon(Icon i) const { return icons[static_cast<std::size_t>(i)]; }
    const engine::TexturePtr& button(ButtonColor c) const { return buttons[static_cast<std::size_t>(c)]; }
    const engine::TexturePtr& round_button(ButtonColor c) const { return round_buttons[static_cast<std::size_t>(c)]; }
    // A picture by its name ("sky_day", "icon_coin", "paint_3", ...), or null.
    engine::TexturePtr find(std::string_view name) const;
    std::vector<engine::TexturePtr> all() const;

    static const PictureBook& get();
};

}  // namespace content
