#pragma once
// The interface's icons as drawings in a data file (content/pictures/data/icons.toml): a few shapes
// per icon (circle, ring, rounded rect, stroke, arc, spokes, polygon, star) in a box of `units` to a
// side, each filled with a colour named in the file's palette. Every icon shares one plate drawn
// under its glyph, and its glyph is drawn twice, as a shadow and then in its own colour.
//
// The reader checks every field: its type, its range, the names it uses and the keys it does not
// know. A fault is an IconFileError whose message names the file, the line and the field:
// "icons: line 41: icons.coin.glyph[1].radius: expected a number".

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/math.hpp"
#include "platform/engine/render/texture.hpp"

namespace content {

class IconFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The largest icon file the game takes; the shipped one holds 33 icons of at most 8 shapes.
namespace icon_limits {
inline constexpr std::size_t kMaxFileBytes = 256 * 1024;
inline constexpr std::size_t kMaxShapes = 64;   // in one list: the plate, a glyph, what goes over a glyph
inline constexpr std::size_t kMaxCorners = 64;  // of a polygon, and the angles of one set of spokes
inline constexpr std::size_t kMaxColors = 64;
inline constexpr int kMaxStarPoints = 32;
// Shapes may reach past the icon's box by this many boxes on every side (and are cut off there).
inline constexpr double kReach = 1;
}  // namespace icon_limits

struct IconShape {
    enum class Kind { Circle, Ring, Rect, Stroke, Arc, Spokes, Polygon, Star };
    Kind kind = Kind::Circle;
    // In the file's units: the centre (circle, ring, arc, spokes, star), the top left corner (rect) or
    // the start (stroke).
    engine::Vec2 at{};
    engine::Vec2 to{};                  // a stroke's end
    engine::Vec2 size{};                // a rect's width and height
    float radius = 0;                   // circle, ring, arc, star; the inner end of spokes
    float inner = 0;                    // a ring's hole, a star's inner corners
    float outer = 0;                    // the outer end of spokes
    float corner = 0;                   // a rect's corner radius
    float width = 0;                    // of a stroke, an arc or a spoke, side to side
    float from = 0, to_angle = 0;       // an arc's ends, degrees clockwise from the right
    int points = 0;                     // a star's tips
    std::vector<engine::Vec2> corners;  // a polygon's
    std::vector<float> angles;          // the spokes', in degrees
    // A name from the palette, or "glyph" (the glyph's colour, its shadow's in the shadow pass) or
    // "plate" (the icon's plate colour).
    std::string fill = "glyph";
    float shade = 1;  // above 1 lighter, below darker
};

struct IconArt {
    std::string plate;             // a palette name
    std::vector<IconShape> glyph;  // drawn as a shadow, then in the glyph's colour
    std::vector<IconShape> over;   // drawn once over the glyph
};

struct IconFile {
    float units = 128;
    std::map<std::string, engine::Color, std::less<>> colors;
    std::string glyph_fill, shadow_fill;  // palette names
    engine::Vec2 shadow_offset{};
    std::vector<IconShape> plate;
    // By key: "sound_on" is the picture "icon_sound_on".
    std::map<std::string, IconArt, std::less<>> icons;
};

// `id` names the file in messages (its name without ".toml"). `required` lists the icons the file
// must draw; it may draw no others.
IconFile read_icon_file(std::string_view id, std::string_view text, const std::vector<std::string>& required);
// Reads "<folder>/icons.toml" (the game data folder's pictures/, see content/library/game_data.hpp)
// and checks it holds every icon the game shows.
IconFile load_icon_file(const std::filesystem::path& folder);
// The game's icons, read once on first use.
const IconFile& shipped_icons();

// Paints icon `key` of `file` over the picture, scaled from the file's units to the picture's width.
void paint_icon(engine::Texture& t, const IconFile& file, std::string_view key);

}  // namespace content
