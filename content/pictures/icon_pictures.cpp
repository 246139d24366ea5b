// Icon glyphs and button plates.
#include "content/pictures/icon_pictures.hpp"

#include <cmath>
#include <functional>

#include "content/pictures/painter.hpp"

namespace content {

namespace {

using engine::Color;
using engine::Vec2;
// Paints the round icons, the toggles, the button faces and the dialog and bar panels. make_icon()
// passes toggles to make_toggle(); for other icons it lays down a plate in the colour from
// plate_color() and has draw_glyph() put the symbol on it. The makers give Texture::painted a name
// and a callback that fills a canvas. Coordinates are canvas pixels with y growing downwards, and
// later shapes cover earlier ones, so the order of calls in a callback is the order of depth.
constexpr int kSize = 128;
constexpr float kC = kSize / 2.0f;
constexpr Color kWhite{1, 1, 1, 1};

// Gives the plate its colour, with blue for icons not listed. draw_glyph() uses the same colour
// for details that should look cut out of the white glyph, so a change here carries over to them.
Color plate_color(Icon i) {
    switch (i) {
        case Icon::SoundOff:
        case Icon::MusicOff:
        case Icon::ToggleOff:
        case Icon::Close:
            return {0.85f, 0.2f, 0.2f, 1};
        case Icon::Coin:
        case Icon::Star:
            return {0.98f, 0.68f, 0.08f, 1};
        case Icon::Diamond:
            return {0.1f, 0.6f, 0.9f, 1};
        case Icon::Video:
        case Icon::Play:
            return {0.2f, 0.75f, 0.3f, 1};
        case Icon::Lock:
            return {0.35f, 0.38f, 0.45f, 1};
        default:
            return {0.1f, 0.5f, 0.95f, 1};
    }
}

// Draws the glyph twice: a dark copy shifted down as its shadow, then white.
void glyph(engine::Texture& t, const std::function<void(engine::Texture&, float, Color)>& draw) {
    // The shadow pass has to come first, or it would darken the white glyph. A drawing function
    // must add the offset to its y values and use the colour it is given, otherwise the two passes
    // don't separate.
    draw(t, 3, {0, 0, 0, 0.3f});
    draw(t, 0, kWhite);
}

// The outline is symmetrical about y 64 and ends at x 66, leaving the right side free for the
// sound waves or the cross.
void speaker(engine::Texture& t, float dy, Color c) {
    paint::polygon(t, {{30, 52 + dy}, {46, 52 + dy}, {66, 34 + dy}, {66, 94 + dy}, {46, 76 + dy}, {30, 76 + dy}}, c);
}

// Each stem stands 10 pixels right of its head's centre and rises 52 pixels. The right head sits 8
// pixels higher than the left, and the beam climbs 10 pixels across its length to match the slant.
void note(engine::Texture& t, float dy, Color c) {
    paint::disc(t, 46, 88 + dy, 12, c);
    paint::disc(t, 82, 80 + dy, 12, c);
    paint::capsule(t, 56, 88 + dy, 56, 36 + dy, 4, c);
    paint::capsule(t, 92, 80 + dy, 92, 28 + dy, 4, c);
    paint::polygon(t, {{52, 34 + dy}, {96, 24 + dy}, {96, 38 + dy}, {52, 48 + dy}}, c);
}

// Approximates the curve with 24 straight capsules laid end to end. Angles are in radians from the
// right and, with y growing downwards, increase clockwise. The restart arrow's 5.2 radians at
// radius 28 give pieces about 6 pixels long, which stray less than a fifth of a pixel from the
// true circle.
void arc(engine::Texture& t, float cx, float cy, float r, float a0, float a1, float width, Color c) {
    const int steps = 24;
    for (int i = 0; i < steps; ++i) {
        float p0 = a0 + (a1 - a0) * static_cast<float>(i) / steps,
              p1 = a0 + (a1 - a0) * static_cast<float>(i + 1) / steps;
        paint::capsule(t, cx + std::cos(p0) * r, cy + std::sin(p0) * r, cx + std::cos(p1) * r, cy + std::sin(p1) * r,
                       width, c);
    }
}

void slash(engine::Texture& t, float dy, Color c) {
    paint::capsule(t, 32, 96 + dy, 96, 32 + dy, 5, c);
}

void draw_glyph(engine::Texture& t, Icon icon) {
    // There is no default label, so a compiler that checks enum switches can point out an icon
    // added without a glyph; such an icon would show a bare plate. Details painted straight on t
    // after glyph() appear once, without a shadow.
    switch (icon) {
        case Icon::SoundOn:
            glyph(t, [](engine::Texture& p, float dy, Color c) {
                speaker(p, dy, c);
                // Both waves are centred on the speaker's open edge at x 66 and reach 0.9 radians,
                // about 52 degrees, above and below straight right.
                arc(p, 66, kC + dy, 16, -0.9f, 0.9f, 3.5f, c);
                arc(p, 66, kC + dy, 30, -0.9f, 0.9f, 3.5f, c);
            });
            break;
        case Icon::SoundOff:
            glyph(t, [](engine::Texture& p, float dy, Color c) {
                speaker(p, dy, c);
                paint::capsule(p, 76, 50 + dy, 98, 78 + dy, 4.5f, c);
                paint::capsule(p, 76, 78 + dy, 98, 50 + dy, 4.5f, c);
            });
            break;
        case Icon::MusicOn:
            // note() already has the parameters glyph() calls with, so it needs no lambda around
            // it.
            glyph(t, note);
            break;
        case Icon::MusicOff:
            glyph(t, [](engine::Texture& p, float dy, Color c) {
                note(p, dy, c);
                slash(p, dy, c);
            });
            break;
        // Nothing to draw: make_icon() returns the toggle's own picture before it gets as far as a
        // glyph.
        case Icon::ToggleOn:
        case Icon::ToggleOff:
            break;
        case Icon::Coin:
            glyph(t, [](engine::Texture& p, float dy, Color c) {
                paint::ring(p, kC, kC + dy, 36, 29, c);
                paint::star(p, kC, kC + 2 + dy, 22, 9, 5, c);
            });
            break;
        case Icon::Diamond:
            glyph(t, [](engine::Texture& p, float dy, Color c) {
                paint::polygon(p, {{40, 48 + dy}, {52, 34 + dy}, {76, 34 + dy}, {88, 48 + dy}, {kC, 96 + dy}}, c);
            });
            // A pale facet laid on the finished white gem, inside its outline; painted before
            // glyph() it would be hidden.
            paint::polygon(t, {{52, 48}, {kC, 34}, {76, 48}, {kC, 90}}, {0.75f, 0.9f, 1, 0.9f});
            break;
        case Icon::Settings:
            glyph(t, [](engine::Texture& p, float dy, Color c) {
                for (int i = 0; i < 8; ++i) {
                    // Eight teeth at 45-degree steps. Each starts 22 pixels from the centre,
                    // inside the ring's band of 11 to 28, so the teeth grow out of the ring while
                    // its hole stays open.
                    float a = engine::kPi * 2 * static_cast<float>(i) / 8;
                    paint::capsule(p, kC + std::cos(a) * 22, kC + dy + std::sin(a) * 22, kC + std::cos(a) * 34,
                                   kC + dy + std::sin(a) * 34, 7, c);
                }
                paint::ring(p, kC, kC + dy, 28, 11, c);
            });
            break;
        case Icon::Home:
            glyph(t, [](engine::Texture& p, float dy, Color c) {
                // One concave outline: the step between x 56 and 72, from y 76 down, leaves the
                // doorway out so that the plate shows through.
                paint::polygon(p,
                               {{kC, 28 + dy},
                                {98, 62 + dy},
                                {88, 62 + dy},
                                {88, 98 + dy},
                                {72, 98 + dy},
                                {72, 76 + dy},
                                {56, 76 + dy},
                                {56, 98 + dy},
                                {40, 98 + dy},
                                {40, 62 + dy},
                                {30, 62 + dy}},
                               c);
            });
            break;
        case Icon::Restart:
            glyph(t, [](engine::Texture& p, float dy, Color c) {
                // Sweeps 5.2 of the 6.28 radians in a full turn, which leaves a gap of about 62
                // degrees on the right.
                arc(p, kC, kC + dy, 28, 0.5f, 5.7f, 5.5f, c);
                // Repeats the arc's start angle, which puts the arrowhead's anchor at about (88.6,
                // 77.4). Change both together, or the head comes away from the end of the arc.
                float a = 0.5f;
                Vec2 tip{kC + std::cos(a) * 28, kC + dy + std::sin(a) * 28};
                paint::polygon(p, {{tip.x - 14, tip.y - 4}, {tip.x + 14, tip.y - 4}, {tip.x, tip.y + 14}}, c);
            });
            break;
        case Icon::Pause:
            glyph(t, [](engine::Texture& p, float dy, Color c) {
                paint::rounded_box(p, 42, 34 + dy, 16, 60, 4, c);
                paint::rounded_box(p, 70, 34 + dy, 16, 60, 4, c);
            });
            break;
        case Icon::Play:
        case Icon::Video:
            glyph(t, [icon](engine::Texture& p, float dy, Color c) {
                if (icon == Icon::Video) {
                    paint::rounded_box(p, 26, 40 + dy, 60, 48, 8, c);
                    paint::polygon(p, {{84, 64 + dy}, {104, 46 + dy}, {104, 82 + dy}}, c);
                } else {
                    paint::polygon(p, {{48, 32 + dy}, {96, kC + dy}, {48, 96 + dy}}, c);
                }
            });
            // The triangle on the camera's body takes the plate's colour to look like a hole, so
            // it has to follow the white pass.
            if (icon == Icon::Video) paint::polygon(t, {{48, 52}, {66, 64}, {48, 76}}, plate_color(icon));
            break;
        case Icon::Lock:
            glyph(t, [](engine::Texture& p, float dy, Color c) {
                // The body starts at y 56 and fills the lower part of the ring's opening, so only
                // the upper part is left as a shackle.
                paint::ring(p, kC, 52 + dy, 20, 12, c);
                paint::rounded_box(p, 36, 56 + dy, 56, 44, 8, c);
            });
            // The keyhole is a disc with a slot running down from its centre, both in the plate's
            // colour and painted after the body so that they stay visible.
            paint::disc(t, kC, 74, 6, plate_color(Icon::Lock));
            paint::rounded_box(t, kC - 3, 74, 6, 14, 2, plate_color(Icon::Lock));
            break;
        case Icon::Star:
            glyph(t, [](engine::Texture& p, float dy, Color c) { paint::star(p, kC, kC + 3 + dy, 38, 16, 5, c); });
            break;
        case Icon::Back:
            glyph(t, [](engine::Texture& p, float dy, Color c) {
                paint::polygon(p,
                               {{30, kC + dy},
                                {60, 34 + dy},
                                {60, 52 + dy},
                                {96, 52 + dy},
                                {96, 76 + dy},
                                {60, 76 + dy},
                                {60, 94 + dy}},
                               c);
            });
            break;
        case Icon::Close:
            glyph(t, [](engine::Texture& p, float dy, Color c) {
                paint::capsule(p, 42, 42 + dy, 86, 86 + dy, 7, c);
                paint::capsule(p, 42, 86 + dy, 86, 42 + dy, 7, c);
            });
            break;
        case Icon::Share:
            glyph(t, [](engine::Texture& p, float dy, Color c) {
                paint::capsule(p, 44, kC + dy, 84, 40 + dy, 3.5f, c);
                paint::capsule(p, 44, kC + dy, 84, 88 + dy, 3.5f, c);
                paint::disc(p, 44, kC + dy, 12, c);
                paint::disc(p, 84, 40 + dy, 12, c);
                paint::disc(p, 84, 88 + dy, 12, c);
            });
            break;
        case Icon::Camera:
            glyph(t, [](engine::Texture& p, float dy, Color c) {
                paint::rounded_box(p, 28, 44 + dy, 72, 46, 8, c);
                paint::polygon(p, {{50, 44 + dy}, {56, 34 + dy}, {74, 34 + dy}, {80, 44 + dy}}, c);
                // This ring keeps the plate's colour in both passes. The one from the shadow pass,
                // 3 pixels lower, doesn't show, because the white body of the second pass covers
                // its whole area.
                paint::ring(p, 64, 67 + dy, 16, 9, plate_color(Icon::Camera));
            });
            break;
        case Icon::Repair:
            glyph(t, [](engine::Texture& p, float dy, Color c) {
                paint::capsule(p, 44, 88 + dy, 78, 54 + dy, 8, c);
                paint::ring(p, 84, 46 + dy, 18, 8, c);
                // Opens the ring at its upper right to form the spanner's jaw. It must follow the
                // ring, which would otherwise close the gap again.
                paint::polygon(p, {{86, 28 + dy}, {100, 42 + dy}, {88, 50 + dy}, {80, 42 + dy}},
                               plate_color(Icon::Repair));
            });
            break;
        case Icon::Checkpoint:
            glyph(t, [](engine::Texture& p, float dy, Color c) {
                paint::capsule(p, 44, 30 + dy, 44, 98 + dy, 4, c);
                paint::polygon(p, {{48, 30 + dy}, {94, 44 + dy}, {48, 60 + dy}}, c);
            });
            break;
        case Icon::Lift:
            glyph(t, [](engine::Texture& p, float dy, Color c) {
                paint::polygon(p,
                               {{64, 26 + dy},
                                {96, 62 + dy},
                                {76, 62 + dy},
                                {76, 98 + dy},
                                {52, 98 + dy},
                                {52, 62 + dy},
                                {32, 62 + dy}},
                               c);
            });
            break;
        case Icon::Horn:
            glyph(t, [](engine::Texture& p, float dy, Color c) {
                paint::polygon(
                    p, {{30, 54 + dy}, {50, 54 + dy}, {90, 32 + dy}, {90, 96 + dy}, {50, 74 + dy}, {30, 74 + dy}}, c);
                paint::capsule(p, 98, 50 + dy, 104, 44 + dy, 3, c);
                paint::capsule(p, 98, 78 + dy, 104, 84 + dy, 3, c);
            });
            break;
        case Icon::Nitro:
            glyph(t, [](engine::Texture& p, float dy, Color c) {
                paint::polygon(
                    p, {{70, 24 + dy}, {40, 72 + dy}, {60, 72 + dy}, {54, 104 + dy}, {88, 54 + dy}, {68, 54 + dy}}, c);
            });
            break;
        case Icon::SuspUp:
        case Icon::SuspDown:
        case Icon::SuspMiddle:
            glyph(t, [icon](engine::Texture& p, float dy, Color c) {
                // Only the body moves; the wheels stay at y 88. The body is 18 pixels high, so the
                // struts run from 58, 69 or 80 down to 80 for up, middle and down. In the lowest
                // position they have no length and add just a capsule's round end.
                const float body = icon == Icon::SuspUp ? 40 : icon == Icon::SuspDown ? 62 : 51;
                paint::rounded_box(p, 26, body + dy, 76, 18, 8, c);
                paint::disc(p, 42, 88 + dy, 12, c);
                paint::disc(p, 86, 88 + dy, 12, c);
                paint::capsule(p, 42, body + 18 + dy, 42, 80 + dy, 3, c);
                paint::capsule(p, 86, body + 18 + dy, 86, 80 + dy, 3, c);
            });
            break;
        case Icon::Simulator:
            // A rev counter: the real car's gauges.
            glyph(t, [](engine::Texture& p, float dy, Color c) {
                // The dial spans 4.2 radians, about 241 degrees, centred on 4.7, which is almost
                // straight up, so its opening faces down.
                arc(p, 64, 72 + dy, 36, 2.6f, 6.8f, 5, c);
                // The marks pair off around the same 4.7 radians: 2.8 with 6.6 and 3.9 with 5.5.
                // They run from radius 26 to 32, just inside the dial's arc.
                for (float a : {2.8f, 3.9f, 5.5f, 6.6f})
                    paint::capsule(p, 64 + std::cos(a) * 26, 72 + dy + std::sin(a) * 26, 64 + std::cos(a) * 32,
                                   72 + dy + std::sin(a) * 32, 2.5f, c);
                paint::capsule(p, 64, 72 + dy, 86, 52 + dy, 4, c);
                paint::disc(p, 64, 72 + dy, 7, c);
            });
            break;
        case Icon::Wheel:
            glyph(t, [](engine::Texture& p, float dy, Color c) {
                paint::ring(p, 64, 64 + dy, 36, 28, c);
                paint::disc(p, 64, 64 + dy, 9, c);
                // The spokes end 30 to 32 pixels from the centre, within the rim's band of 28 to
                // 36, so they meet it without a gap.
                paint::capsule(p, 34, 60 + dy, 94, 60 + dy, 5, c);
                paint::capsule(p, 64, 64 + dy, 64, 96 + dy, 5, c);
            });
            break;
        case Icon::Drift:
            glyph(t, [](engine::Texture& p, float dy, Color c) {
                // Angles between pi and two pi lie in the upper half, so this arc passes over the
                // top. It ends near (93, 62), inside the arrowhead painted next, which hides the
                // join.
                arc(p, 64, 70 + dy, 30, 3.4f, 6.0f, 6, c);
                paint::polygon(p, {{84, 46 + dy}, {104, 60 + dy}, {84, 72 + dy}}, c);
                paint::disc(p, 36, 94 + dy, 7, c);
                paint::disc(p, 52, 98 + dy, 5, c);
            });
            break;
        case Icon::Arrows:
            glyph(t, [](engine::Texture& p, float dy, Color c) {
                // The two heads mirror each other about x 64: 26 pairs with 102 and 56 with 72.
                paint::polygon(p, {{26, 64 + dy}, {56, 40 + dy}, {56, 88 + dy}}, c);
                paint::polygon(p, {{102, 64 + dy}, {72, 40 + dy}, {72, 88 + dy}}, c);
            });
            break;
        case Icon::Tilt:
            glyph(t, [](engine::Texture& p, float dy, Color c) {
                paint::polygon(p, {{38, 44 + dy}, {86, 30 + dy}, {94, 84 + dy}, {46, 98 + dy}}, c);
                // The screen is inset in the plate's colour and must follow the body in each pass.
                // The second pass's white body hides the screen left by the shadow pass.
                paint::polygon(p, {{44, 50 + dy}, {82, 38 + dy}, {88, 78 + dy}, {50, 90 + dy}},
                               plate_color(Icon::Tilt));
            });
            break;
        case Icon::Count:
            break;
    }
}

// Paints a switch 128 by 64 pixels, half as high as the other icons and without a plate, so a
// square widget would stretch it.
engine::TexturePtr make_toggle(bool on) {
    return engine::Texture::painted(on ? "toggle_on" : "toggle_off", [=] {
        auto t = paint::canvas(on ? "toggle_on" : "toggle_off", kSize, kSize / 2);
        Color track = on ? Color{0.2f, 0.78f, 0.32f, 1} : Color{0.45f, 0.47f, 0.52f, 1};
        paint::rounded_box(*t, 4, 8, 120, 52, 26, {0, 0, 0, 0.3f});
        paint::rounded_box(*t, 4, 4, 120, 52, 26, track);
        paint::rounded_box(*t, 10, 8, 108, 18, 9, {1, 1, 1, 0.18f});
        // The knob sits at the centre of the track's rounded end. The track runs from x 4 to 124
        // with corners of radius 26, giving 4 + 26 = 30 and 124 - 26 = 98; the knob's radius of 22
        // leaves a margin of 4.
        float cx = on ? 98.0f : 30.0f;
        paint::disc(*t, cx, 33, 22, {0, 0, 0, 0.25f});
        paint::disc(*t, cx, 30, 22, kWhite);
        return t;
    });
}

}  // namespace

engine::TexturePtr make_icon(Icon icon) {
    if (icon == Icon::ToggleOn || icon == Icon::ToggleOff) return make_toggle(icon == Icon::ToggleOn);
    // Indexed by the icon's number, so the order must follow the enum and a new icon needs its
    // name at the matching place. The toggle names are not read here, but removing them would move
    // the coin from 6 to 4 and shift all that follow.
    static const char* const names[] = {
        "icon_sound_on", "icon_sound_off", "icon_music_on",  "icon_music_off",   "toggle_on",      "toggle_off",
        "icon_coin",     "icon_diamond",   "icon_settings",  "icon_home",        "icon_restart",   "icon_pause",
        "icon_play",     "icon_lock",      "icon_star",      "icon_back",        "icon_close",     "icon_video",
        "icon_share",    "icon_camera",    "icon_repair",    "icon_checkpoint",  "icon_lift",      "icon_horn",
        "icon_nitro",    "icon_susp_up",   "icon_susp_down", "icon_susp_middle", "icon_simulator", "icon_drift",
        "icon_arrows",   "icon_tilt",      "icon_wheel"};
    // The table is static, so the callback can use it whenever it runs; the icon itself is copied
    // in.
    return engine::Texture::painted(names[static_cast<int>(icon)], [=] {
        auto t = paint::canvas(names[static_cast<int>(icon)], kSize, kSize);
        Color plate = plate_color(icon);
        paint::disc(*t, kC, kC + 4, 60, {0, 0, 0, 0.3f});
        paint::disc(*t, kC, kC, 60, paint::shade(plate, 0.6f));
        // The coloured disc is smaller and sits 2 pixels higher than the dark one, so the rim
        // shows 3 pixels at the top but 7 at the bottom, which makes the plate look raised.
        paint::disc(*t, kC, kC - 2, 55, plate);
        paint::disc(*t, kC, kC - 6, 50, paint::shade(plate, 1.12f));
        paint::rounded_box(*t, 30, 12, 68, 30, 15, {1, 1, 1, 0.22f});
        // The glyph goes on last, otherwise the gloss, which reaches down to y 42, would tint the
        // top of it.
        draw_glyph(*t, icon);
        return t;
    });
}

engine::TexturePtr make_button(ButtonColor color) {
    // Colours and names are two tables read with the same index, the button colour's number. Keep
    // both in the enum's order, or a face is stored under another colour's name.
    static const Color bases[] = {{0.18f, 0.74f, 0.28f, 1},
                                  {0.98f, 0.55f, 0.08f, 1},
                                  {0.1f, 0.5f, 0.95f, 1},
                                  {0.88f, 0.18f, 0.2f, 1},
                                  {0.5f, 0.53f, 0.58f, 1}};
    static const char* const names[] = {"button_green", "button_orange", "button_blue", "button_red", "button_grey"};
    return engine::Texture::painted(names[static_cast<int>(color)], [=] {
        auto t = paint::canvas(names[static_cast<int>(color)], 256, 96);
        paint::glossy_box(*t, 2, 2, 252, 92, 30, bases[static_cast<int>(color)]);
        return t;
    });
}

engine::TexturePtr make_round_button(ButtonColor color) {
    // Repeats the values in make_button(); change both tables together to keep round and wide
    // buttons matching.
    static const Color bases[] = {{0.18f, 0.74f, 0.28f, 1},
                                  {0.98f, 0.55f, 0.08f, 1},
                                  {0.1f, 0.5f, 0.95f, 1},
                                  {0.88f, 0.18f, 0.2f, 1},
                                  {0.5f, 0.53f, 0.58f, 1}};
    static const char* const names[] = {"button_round_green", "button_round_orange", "button_round_blue",
                                        "button_round_red", "button_round_grey"};
    return engine::Texture::painted(names[static_cast<int>(color)], [=] {
        auto t = paint::canvas(names[static_cast<int>(color)], kSize, kSize);
        // A radius of 58 on a box of 120 leaves straight edges of only 4 pixels, so the face looks
        // round.
        paint::glossy_box(*t, 4, 4, 120, 120, 58, bases[static_cast<int>(color)]);
        return t;
    });
}

engine::TexturePtr make_dialog_panel() {
    return engine::Texture::painted("dialog_panel", [=] {
        auto t = paint::canvas("dialog_panel", 512, 384);
        paint::rounded_box(*t, 4, 10, 504, 370, 36, {0, 0, 0, 0.4f});
        paint::rounded_box(*t, 4, 4, 504, 370, 36, {0.98f, 0.72f, 0.12f, 1});
        // Lies 8 pixels inside the gold box on each side, which leaves the gold visible as a
        // border.
        paint::rounded_box(*t, 12, 12, 488, 354, 30, {0.12f, 0.16f, 0.3f, 1});
        // Each of the six strips starts 10 pixels lower than the last, from y 12 to 62, and all
        // end at y 92, so their faint colour builds up downwards. The header painted next covers
        // them to y 84, leaving a soft edge beneath it.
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
        // At 0.85 alpha the bar lets a little of what lies behind it through, and the shadow
        // underneath darkens it slightly.
        paint::rounded_box(*t, 2, 2, 252, 56, 28, {0.06f, 0.08f, 0.16f, 0.85f});
        paint::rounded_box(*t, 6, 5, 244, 16, 8, {1, 1, 1, 0.1f});
        return t;
    });
}

}  // namespace content
