#pragma once
// Reads a screen file (a tree of interface nodes) and the palette of named colours, and checks every
// value: its type, its range, the colour, picture, effect, handler and field it names. A fault is a
// ScreenError whose message names the file, the line and the field:
// "menu: line 41: nodes[12] (BT_Play_Click).handler: unknown handler \"BT_Plya\"".
//
// Screen files are TOML like the course files (see content/screens/data/menu.toml). A file is a list
// of nodes, `[[node]]`, each placed on the one named by `in` (a path of names from the file's top,
// "Splash_Obj/Above_Banner"; the latest node of that path, or an object the controller names as a
// place, "Garage_Area") or, without `in`, on the screen's canvas:
//   name, kind       kind is panel, safe_area (the part of its parent above the banner's strip), label,
//                    button, picture (a framed picture), icon (a plain one) or slider
//   anchor, offset   where its pivot sits: fractions of the parent, then canvas units; pivot, size
//   fill = true      fills its parent instead, grown by `size` if it gives one (below zero: a margin)
//   picture          a picture the screen's controller names; color, a palette colour (a label's text,
//                    a picture's tint, a panel's fill)
//   caption, font, bold    a label's or button's text, its size in canvas units, and its weight
//   effects          motion effects by name (see screen_builder.hpp); a button always squashes
//   handler          what a button's click or a slider's move calls, by the controller's name for it
//   field            the controller's field the node fills in
//   touches, active  whether it stops presses; whether it shows at the start (with what is on it)
//   enabled = false  placed but not drawn until its controller turns it on
//   repeat, columns, step  `repeat` copies of the node and all on it, laid `columns` to a row, each
//                    `step` [x, y] on from the last; "{n}" in its names and captions is the copy's number
//   portrait = {anchor, offset, pivot, size, fill, scale, columns, step}
//                    its arrangement on a window taller than wide (what is left out is as above)
//
// The palette (content/screens/data/palette.toml) is one table, `[colors]`, of names and [r, g, b] or
// [r, g, b, a], each from 0 to 1.

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/math.hpp"
#include "platform/engine/ui/ui_element.hpp"

namespace content {

class ScreenError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The largest screen file the game takes; the shipped ones stay far inside (at most a few hundred nodes).
namespace screen_limits {
inline constexpr std::size_t kMaxFileBytes = 256 * 1024;
inline constexpr std::size_t kMaxNodes = 2000;
// The copies one node may make, and the nodes a whole screen may come to once copies are made.
inline constexpr int kMaxRepeat = 100;
inline constexpr std::size_t kMaxBuiltNodes = 10000;
inline constexpr float kMaxCoordinate = 10000;
inline constexpr float kMaxFont = 400;
}  // namespace screen_limits

enum class ScreenNodeKind { Panel, SafeArea, Label, Button, Picture, Icon, Slider };

using Palette = std::map<std::string, engine::Color, std::less<>>;

// What the screen's controller and the builder know by name: a name outside these is an error when
// the file is read. `fields` maps each field to the kinds of node that can fill it.
struct ScreenVocabulary {
    std::set<std::string, std::less<>> handlers;
    std::map<std::string, std::set<ScreenNodeKind>, std::less<>> fields;
    std::set<std::string, std::less<>> pictures;
    std::set<std::string, std::less<>> effects;
    // Objects made elsewhere that a file's nodes may sit on (`in = "Garage_Area"`).
    std::set<std::string, std::less<>> places;
    // Takes any handler, field, picture and place (a file's check at the start, before its screen's
    // controller exists; the names are checked when the screen is built). Colours and effects are
    // checked all the same.
    bool any_name = false;
};

// A node's place in one arrangement.
struct ScreenPlace {
    engine::UiRect rect;
    float scale = 1;
    int columns = 1;
    engine::Vec2 step{};
};

struct ScreenNode {
    std::string name;
    ScreenNodeKind kind = ScreenNodeKind::Panel;
    int line = 0;
    // Index of the node it sits on, or -1 for the screen's canvas or the place it names.
    int parent = -1;
    std::string on_place;
    std::vector<int> children;
    ScreenPlace place;
    std::optional<ScreenPlace> portrait;
    std::string picture, caption, handler, field;
    std::optional<engine::Color> color;
    float font = 30;
    bool bold = false;
    std::optional<bool> touches;
    bool active = true;
    // A disabled widget is placed (and places what is on it) but not drawn; its controller turns it on.
    bool enabled = true;
    int repeat = 1;
    std::vector<std::string> effects;
};

struct ScreenFile {
    std::string id;
    std::vector<ScreenNode> nodes;
    // The nodes on the canvas, in file order.
    std::vector<int> roots;
};

// The name of a kind as files write it.
const char* screen_kind_name(ScreenNodeKind kind);

// `id` names the file in messages (its name without ".toml").
Palette read_palette(std::string_view id, std::string_view text);
ScreenFile read_screen(std::string_view id, std::string_view text, const Palette& palette,
                       const ScreenVocabulary& vocabulary);

// The shipped files: the game data folder's screens/ (see content/library/game_data.hpp).
std::filesystem::path screen_folder();
// The shipped screen files, in the order the game builds them.
inline constexpr const char* kScreenFiles[] = {"menu", "garage", "loading", "level", "ad"};
// The text of screen file `id`: the version the watch kept, if it keeps one, else "<folder>/<id>.toml"
// as it is on disk; a file that cannot be read is a ScreenError naming it.
std::string load_screen_text(const std::filesystem::path& folder, std::string_view id);
// "<folder>/<id>.toml" as it is on disk, whatever the watch keeps, or a ScreenError naming the file.
std::string read_screen_text_file(const std::filesystem::path& folder, std::string_view id);
// While the game watches its files (--watch), `text` is the last good version of file `id` ("palette" or
// a screen): every later build of a screen reads it instead of the file, so a malformed edit on disk is
// never built. Forgotten by forget_kept_screen_texts (the game no longer watches; tests).
void keep_screen_text(std::string_view id, std::string text);
void forget_kept_screen_texts();
// The shipped palette, "palette.toml".
Palette load_palette(const std::filesystem::path& folder);

}  // namespace content
