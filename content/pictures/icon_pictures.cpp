// Icons, painted from the icon file, and button plates.
#include "content/pictures/icon_pictures.hpp"

#include <iterator>

#include "content/pictures/icon_file.hpp"
#include "content/pictures/painter.hpp"
#include "platform/engine/core/log.hpp"

namespace content {

namespace {

using engine::Color;
// The side of icons and round buttons in pixels; a toggle is half as high. Icons scale with it,
// but the toggle and the round button use fixed coordinates made for 128.
constexpr int kSize = 128;
constexpr Color kWhite{1, 1, 1, 1};

// The painter holds its own copy of `on`, so it does not depend on this call still running.
engine::TexturePtr make_toggle(bool on) {
    return engine::Texture::painted(on ? "toggle_on" : "toggle_off", [=] {
        auto t = paint::canvas(on ? "toggle_on" : "toggle_off", kSize, kSize / 2);
        Color track = on ? Color{0.2f, 0.78f, 0.32f, 1} : Color{0.45f, 0.47f, 0.52f, 1};
        paint::rounded_box(*t, 4, 8, 120, 52, 26, {0, 0, 0, 0.3f});
        paint::rounded_box(*t, 4, 4, 120, 52, 26, track);
        paint::rounded_box(*t, 10, 8, 108, 18, 9, {1, 1, 1, 0.18f});
        // The track runs from 4 to 124 and the knob's radius is 22. At 98 the knob spans 76 to
        // 120, at 30 it spans 8 to 52, so it stops 4 pixels short of either end.
        float cx = on ? 98.0f : 30.0f;
        paint::disc(*t, cx, 33, 22, {0, 0, 0, 0.25f});
        paint::disc(*t, cx, 30, 22, kWhite);
        return t;
    });
}

}  // namespace

const char* icon_key(Icon icon) {
    // Indexed by the Icon's value, so the order must follow the enum; the assert below catches a
    // wrong count but not a wrong order. Null marks an icon that is not drawn from the icon file.
    static const char* const keys[] = {
        "sound_on",    "sound_off", "music_on", "music_off",  nullptr, nullptr, "coin",  "diamond", "settings",
        "home",        "restart",   "pause",    "play",       "lock",  "star",  "back",  "close",   "video",
        "share",       "camera",    "repair",   "checkpoint", "lift",  "horn",  "nitro", "susp_up", "susp_down",
        "susp_middle", "simulator", "drift",    "arrows",     "tilt",  "wheel"};
    static_assert(std::size(keys) == static_cast<std::size_t>(Icon::Count));
    return keys[static_cast<int>(icon)];
}

// load_icon_file() passes this list as the required icons, so a key added to the table above must
// also be drawn in the file, or loading fails.
std::vector<std::string> icon_keys() {
    std::vector<std::string> keys;
    for (int i = 0; i < static_cast<int>(Icon::Count); ++i)
        if (const char* key = icon_key(static_cast<Icon>(i))) keys.emplace_back(key);
    return keys;
}

engine::TexturePtr make_icon(Icon icon) {
    // Must come before the key is used: a toggle has none, and a std::string cannot be made from a
    // null pointer.
    if (icon == Icon::ToggleOn || icon == Icon::ToggleOff) return make_toggle(icon == Icon::ToggleOn);
    const std::string key = icon_key(icon), name = "icon_" + key;
    return engine::Texture::painted(name, [=] {
        auto t = paint::canvas(name.c_str(), kSize, kSize);
        // The file was read and checked at the start (check_game_data): it fails here only if it is gone.
        try {
            // A failed load is logged and the canvas is returned without a drawing, so the caller
            // still gets a picture.
            paint_icon(*t, shipped_icons(), key);
        } catch (const IconFileError& e) {
            engine::debug_log().line(std::string("Data error: ") + e.what());
        }
        return t;
    });
}

engine::TexturePtr make_button(ButtonColor color) {
    // Colours and names both follow the order of ButtonColor, and nothing checks their length. A
    // new colour needs an entry in both lists here and in both of make_round_button().
    static const Color bases[] = {{0.18f, 0.74f, 0.28f, 1},
                                  {0.98f, 0.55f, 0.08f, 1},
                                  {0.1f, 0.5f, 0.95f, 1},
                                  {0.88f, 0.18f, 0.2f, 1},
                                  {0.5f, 0.53f, 0.58f, 1}};
    static const char* const names[] = {"button_green", "button_orange", "button_blue", "button_red", "button_grey"};
    // The lists are static, so the painter can use them after this call has returned; only `color`
    // is copied into it.
    return engine::Texture::painted(names[static_cast<int>(color)], [=] {
        auto t = paint::canvas(names[static_cast<int>(color)], 256, 96);
        paint::glossy_box(*t, 2, 2, 252, 92, 30, bases[static_cast<int>(color)]);
        return t;
    });
}

engine::TexturePtr make_round_button(ButtonColor color) {
    static const Color bases[] = {{0.18f, 0.74f, 0.28f, 1},
                                  {0.98f, 0.55f, 0.08f, 1},
                                  {0.1f, 0.5f, 0.95f, 1},
                                  {0.88f, 0.18f, 0.2f, 1},
                                  {0.5f, 0.53f, 0.58f, 1}};
    static const char* const names[] = {"button_round_green", "button_round_orange", "button_round_blue",
                                        "button_round_red", "button_round_grey"};
    return engine::Texture::painted(names[static_cast<int>(color)], [=] {
        auto t = paint::canvas(names[static_cast<int>(color)], kSize, kSize);
        // A corner radius of 58 on a side of 120 is just short of the 60 that would make a full
        // circle.
        paint::glossy_box(*t, 4, 4, 120, 120, 58, bases[static_cast<int>(color)]);
        return t;
    });
}

engine::TexturePtr make_dialog_panel() {
    return engine::Texture::painted("dialog_panel", [=] {
        auto t = paint::canvas("dialog_panel", 512, 384);
        paint::rounded_box(*t, 4, 10, 504, 370, 36, {0, 0, 0, 0.4f});
        paint::rounded_box(*t, 4, 4, 504, 370, 36, {0.98f, 0.72f, 0.12f, 1});
        // Set in by 8 pixels on each side, which leaves the gold box showing as a rim: 504 - 16 =
        // 488 and 370 - 16 = 354.
        paint::rounded_box(*t, 12, 12, 488, 354, 30, {0.12f, 0.16f, 0.3f, 1});
        // Each box starts 10 pixels lower and is 10 shorter, so all six end at 92 and their faint
        // tints add up towards the bottom. The title band painted next ends at 84.
        for (int i = 0; i < 6; ++i)
            paint::rounded_box(*t, 12, 12 + 10 * static_cast<float>(i), 488, 80 - 10 * static_cast<float>(i), 30,
                               {0.25f, 0.35f, 0.6f, 0.12f});
        paint::rounded_box(*t, 12, 12, 488, 72, 30, {0.18f, 0.28f, 0.55f, 1});
        paint::rounded_box(*t, 40, 18, 432, 18, 9, {1, 1, 1, 0.12f});
        return t;
    });
}

engine::TexturePtr make_bar_panel() {
    return engine::Texture::painted("bar_panel", [=] {
        auto t = paint::canvas("bar_panel", 256, 64);
        paint::rounded_box(*t, 2, 4, 252, 58, 28, {0, 0, 0, 0.35f});
        // Slightly transparent, so whatever lies behind the bar shows through a little.
        paint::rounded_box(*t, 2, 2, 252, 56, 28, {0.06f, 0.08f, 0.16f, 0.85f});
        paint::rounded_box(*t, 6, 5, 244, 16, 8, {1, 1, 1, 0.1f});
        return t;
    });
}

}  // namespace content
