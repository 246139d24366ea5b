// Parsing screen and palette files with toml++ and checking them against the controller's names.
#include "content/screens/screen_file.hpp"

#include <toml++/toml.h>

#include <cmath>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "content/library/game_data.hpp"
#include "content/library/toml_checker.hpp"

namespace content {

namespace {

using engine::Vec2;

// Throws errors that name the file, the line and the field.
class ScreenChecker : public TomlChecker<ScreenError> {
public:
    using TomlChecker::TomlChecker;

    // Screen values are single precision.
    float number(const toml::node& n, const std::string& where, double min, double max) const {
        // The limits are passed on as doubles, and only the value handed back is narrowed to
        // float.
        return static_cast<float>(TomlChecker::number(n, where, min, max));
    }
    int whole(const toml::node& n, const std::string& where, int min, int max) const {
        // Going through float loses nothing here: the limits this file passes are 1 to 100, far
        // inside the range where a float holds every whole number.
        const float v = number(n, where, min, max);
        // The test is on the TOML type, not the value, so 3.0 is refused although it is whole.
        if (!n.is_integer()) fail(line_of(n), where, "expected a whole number");
        return static_cast<int>(v);
    }
    Vec2 vec2(const toml::node& n, const std::string& where, double min, double max) const {
        const toml::array* a = n.as_array();
        // The size test comes before the get calls below, which dereference their result. That
        // relies on fail throwing rather than returning.
        if (!a || a->size() != 2) fail(line_of(n), where, "expected two numbers [x, y]");
        return {number(*a->get(0), where + "[0]", min, max), number(*a->get(1), where + "[1]", min, max)};
    }
    std::vector<std::string> names(const toml::node& n, const std::string& where) const {
        const toml::array* a = n.as_array();
        if (!a) fail(line_of(n), where, "expected a list of names");
        std::vector<std::string> out;
        // Each entry is checked with its own place in the message, counted from 0, so a bad second
        // effect is reported at "effects[1]". An empty list gives an empty vector.
        for (std::size_t i = 0; i < a->size(); ++i) out.push_back(text(*a->get(i), where + "[" + std::to_string(i) + "]"));
        return out;
    }
};

toml::table parse(const ScreenChecker& c, std::string_view id, std::string_view text) {
    if (text.size() > screen_limits::kMaxFileBytes)
        c.fail(0, "",
               "the file is larger than " + std::to_string(screen_limits::kMaxFileBytes) +
                   " bytes, the most a screen file may hold");
    try {
        return toml::parse(text, std::string(id));
    } catch (const toml::parse_error& e) {
        // The parser's own exception is turned into a ScreenError here, so callers have one error
        // type to handle for both syntax and content faults.
        c.fail(static_cast<int>(e.source().begin.line), "", std::string(e.description()));
    }
}

struct KindName {
    ScreenNodeKind kind;
    const char* name;
};
// Used in both directions: NodeReader::read looks a kind up by name, and screen_kind_name finds
// the name of a kind. A new kind needs a row here, or no file can name it and its name in messages
// is empty.
constexpr KindName kKinds[] = {
    {ScreenNodeKind::Panel, "panel"},    {ScreenNodeKind::SafeArea, "safe_area"}, {ScreenNodeKind::Label, "label"},
    {ScreenNodeKind::Button, "button"},  {ScreenNodeKind::Picture, "picture"},    {ScreenNodeKind::Icon, "icon"},
    {ScreenNodeKind::Slider, "slider"},
};

constexpr float kMaxCoord = screen_limits::kMaxCoordinate;

// The place fields of a node or of its portrait table, onto `place` (which holds what is left out).
bool read_place_field(const ScreenChecker& c, const std::string& key, const toml::node& n, const std::string& where,
                      ScreenPlace& place, bool& has_size, bool& fills) {
    engine::UiRect& r = place.rect;
    if (key == "anchor") {
        // Both corners of the anchor get the same point, so the node hangs from one spot of its
        // parent and size_delta is its whole size. Only apply_size makes a node span its parent.
        r.anchor_min = r.anchor_max = c.vec2(n, where, 0, 1);
    } else if (key == "offset") {
        r.anchored_position = c.vec2(n, where, -kMaxCoord, kMaxCoord);
    } else if (key == "pivot") {
        r.pivot = c.vec2(n, where, 0, 1);
    } else if (key == "size") {
        // Checked once the node says whether it fills its parent (then it may be below zero).
        r.size_delta = c.vec2(n, where, -kMaxCoord, kMaxCoord);
        // Remembers that the file gave a size, since a size_delta of zero could also be the
        // default.
        has_size = true;
    } else if (key == "fill") {
        // Takes the value of the flag, so `fill = false` is accepted but still leaves the node in
        // need of a size.
        fills = c.flag(n, where);
    } else if (key == "columns") {
        place.columns = c.whole(n, where, 1, screen_limits::kMaxRepeat);
    } else if (key == "step") {
        place.step = c.vec2(n, where, -kMaxCoord, kMaxCoord);
    } else {
        // Not a place key. The caller then tries its own keys or reports an unknown field; `scale`
        // ends up here, which is why only a portrait table accepts it.
        return false;
    }
    return true;
}

// A filling node keeps its pivot but spans its parent, grown by its size when it gives one (a size
// below zero leaves a margin). Any other node's size is its own, from zero up.
void apply_size(const ScreenChecker& c, int line, const std::string& at, ScreenPlace& place, bool has_size,
                bool fills) {
    if (fills) {
        // Pivot and size are saved first because stretch() replaces the whole rect, dropping any
        // anchor and offset. With `fill = true` and size [-40, -20] the node ends 40 narrower and
        // 20 lower than its parent; with no size it matches the parent exactly.
        const Vec2 pivot = place.rect.pivot, grow = has_size ? place.rect.size_delta : Vec2{};
        place.rect = engine::UiRect::stretch();
        place.rect.pivot = pivot;
        place.rect.size_delta = grow;
    } else if (place.rect.size_delta.x < 0 || place.rect.size_delta.y < 0) {
        c.fail(line, at + ".size", "below zero (only a node that fills its parent may shrink by its size)");
    }
}

// Turns the [[node]] entries into file_.nodes, one read call per entry in file order, since a node
// can only sit on one read before it. It keeps references, so the checker, palette, vocabulary and
// file must outlive it. A fault throws part way through, after which the file being filled must be
// dropped.
class NodeReader {
public:
    NodeReader(const ScreenChecker& c, const Palette& palette, const ScreenVocabulary& v, ScreenFile& file)
        : c_(c), palette_(palette), v_(v), file_(file) {}

    void read(const toml::node& entry, int index) {
        const std::string at = "nodes[" + std::to_string(index) + "]";
        const toml::table* t = entry.as_table();
        if (!t) c_.fail(ScreenChecker::line_of(entry), at, "expected a table");
        ScreenNode node;
        node.line = ScreenChecker::line_of(*t);
        const toml::node* name = t->get("name");
        if (!name) c_.fail(node.line, at, "missing name");
        node.name = c_.text(*name, at + ".name");
        // "/" separates the names in an `in` path, so a name containing it could not be told from
        // two nested nodes.
        if (node.name.empty() || node.name.find('/') != std::string::npos)
            c_.fail(node.line, at + ".name", "a name must be a word without \"/\"");
        // From here on messages carry the name as well as the index, as in "nodes[12]
        // (BT_Play_Click)".
        const std::string here = at + " (" + node.name + ")";
        const toml::node* kind = t->get("kind");
        if (!kind) c_.fail(node.line, here, "missing kind");
        const std::string kind_name = c_.text(*kind, here + ".kind");
        bool known = false;
        for (const KindName& k : kKinds)
            if (kind_name == k.name) node.kind = k.kind, known = true;
        // The kind has to be settled before the loop below, because the handler and field checks
        // depend on it and the loop meets keys in the table's order, not the file's.
        if (!known) c_.fail(ScreenChecker::line_of(*kind), here + ".kind", "unknown kind \"" + kind_name + "\"");

        // `placed` is set by any place key, even `columns` or `step`, and serves only to refuse
        // them on a safe area.
        bool has_size = false, fills = false, placed = false;
        const toml::table* portrait = nullptr;
        for (const auto& [key_node, n] : *t) {
            const std::string key(key_node.str());
            const std::string where = here + "." + key;
            const int line = ScreenChecker::line_of(n);
            if (key == "name" || key == "kind") continue;
            if (read_place_field(c_, key, n, where, node.place, has_size, fills)) {
                placed = true;
            } else if (key == "in") {
                const std::string path = c_.text(n, where);
                // A node already read wins over a place of the same name. With any_name, a single
                // word that matches no node so far is taken for a place, while a path with "/"
                // must still match a known place or a node above.
                if ((v_.places.contains(path) || (v_.any_name && path.find('/') == std::string::npos)) &&
                    !latest_.contains(path))
                    node.on_place = path;
                else
                    node.parent = parent_of(path, line, where);
            } else if (key == "portrait") {
                // Only remembered for now: the portrait starts as a copy of the landscape place,
                // which is not complete until every key has been read.
                portrait = n.as_table();
                if (!portrait) c_.fail(line, where, "expected a table {anchor, offset, size, ...}");
            } else if (key == "picture") {
                node.picture = c_.text(n, where);
                if (!v_.any_name && !v_.pictures.contains(node.picture))
                    c_.fail(line, where, "unknown picture \"" + node.picture + "\"");
            } else if (key == "color") {
                const std::string colour = c_.text(n, where);
                auto it = palette_.find(colour);
                if (it == palette_.end()) c_.fail(line, where, "unknown colour \"" + colour + "\"");
                // The colour itself is copied into the node, so the palette is not needed once the
                // file is read.
                node.color = it->second;
            } else if (key == "caption") {
                node.caption = c_.text(n, where);
            } else if (key == "font") {
                node.font = c_.number(n, where, 1, screen_limits::kMaxFont);
            } else if (key == "bold") {
                node.bold = c_.flag(n, where);
            } else if (key == "touches") {
                node.touches = c_.flag(n, where);
            } else if (key == "active") {
                node.active = c_.flag(n, where);
            } else if (key == "enabled") {
                node.enabled = c_.flag(n, where);
            } else if (key == "repeat") {
                // Starts at 1, so a repeat can never make a node vanish; `active = false` is the
                // way to hide one.
                node.repeat = c_.whole(n, where, 1, screen_limits::kMaxRepeat);
            } else if (key == "effects") {
                node.effects = c_.names(n, where);
                // Checked even with any_name, so a vocabulary that takes any name must still list
                // the effects.
                for (const std::string& e : node.effects)
                    if (!v_.effects.contains(e)) c_.fail(line, where, "unknown effect \"" + e + "\"");
            } else if (key == "handler") {
                node.handler = c_.text(n, where);
                if (!v_.any_name && !v_.handlers.contains(node.handler))
                    c_.fail(line, where, "unknown handler \"" + node.handler + "\"");
                // This holds with any_name too, as it depends on the node's kind and not on the
                // controller.
                if (node.kind != ScreenNodeKind::Button && node.kind != ScreenNodeKind::Slider)
                    c_.fail(line, where, "only a button or a slider calls a handler");
            } else if (key == "field") {
                node.field = c_.text(n, where);
                auto it = v_.fields.find(node.field);
                // Leaves before the iterator is used, since it may be the end. In this mode the
                // match between field and kind is not checked either.
                if (v_.any_name) continue;
                if (it == v_.fields.end()) c_.fail(line, where, "unknown field \"" + node.field + "\"");
                if (!it->second.contains(node.kind))
                    c_.fail(line, where,
                            "the field \"" + node.field + "\" cannot hold a " + screen_kind_name(node.kind));
            } else {
                c_.fail(line, where, "unknown field");
            }
        }
        // A safe area needs no size and may not give one. Every other node must give a size or
        // fill its parent, so a forgotten size is an error rather than an invisible node.
        if (node.kind == ScreenNodeKind::SafeArea) {
            if (placed) c_.fail(node.line, here, "a safe area is placed by the banner's strip, not by the file");
        } else if (!fills && !has_size) {
            c_.fail(node.line, here, "missing size (or fill = true)");
        } else {
            apply_size(c_, node.line, here, node.place, has_size, fills);
        }
        if (portrait && node.kind == ScreenNodeKind::SafeArea)
            c_.fail(node.line, here + ".portrait", "a safe area is placed by the banner's strip, not by the file");
        // Runs after apply_size, so the portrait inherits the finished landscape rect, already
        // stretched if the node fills.
        if (portrait) read_portrait(*portrait, here + ".portrait", node);
        if (node.parent >= 0 && file_.nodes[static_cast<std::size_t>(node.parent)].kind == ScreenNodeKind::Label)
            c_.fail(node.line, here + ".in", "nothing can sit on a label");
        // The index this node will have once it is pushed below. Links between nodes are indices
        // because the vector may move its elements as it grows.
        const int self = static_cast<int>(file_.nodes.size());
        // A node on a place gets the place's name in front, so a later node reaches it with `in =
        // "Garage_Area/<name>"`.
        std::string path = node.on_place.empty() ? node.name : node.on_place + "/" + node.name;
        if (node.parent >= 0) {
            path = paths_[static_cast<std::size_t>(node.parent)] + "/" + node.name;
            file_.nodes[static_cast<std::size_t>(node.parent)].children.push_back(self);
        } else {
            // Nodes on a named place have no parent index either, so they are listed here along
            // with those on the canvas.
            file_.roots.push_back(self);
        }
        // A repeated path replaces the earlier entry: later nodes land on the newest one, while
        // those already attached keep their parent's index.
        latest_[path] = self;
        // Grows in step with file_.nodes, so paths_[i] is the path of nodes[i].
        paths_.push_back(path);
        file_.nodes.push_back(std::move(node));
    }

private:
    int parent_of(const std::string& path, int line, const std::string& where) const {
        // Finds only nodes already read, by full path from the top. A parent's index is therefore
        // always lower than its child's, which rules out cycles and lets built_count's recursion
        // end.
        auto it = latest_.find(path);
        if (it == latest_.end()) c_.fail(line, where, "no node \"" + path + "\" above this one");
        return it->second;
    }

    void read_portrait(const toml::table& t, const std::string& at, ScreenNode& node) {
        // Whatever the portrait table leaves out keeps its landscape value.
        ScreenPlace place = node.place;
        bool has_size = false, fills = false;
        for (const auto& [key_node, n] : t) {
            const std::string key(key_node.str());
            if (key == "scale") {
                place.scale = c_.number(n, at + ".scale", 0.05, 20);
            } else if (!read_place_field(c_, key, n, at + "." + key, place, has_size, fills)) {
                c_.fail(ScreenChecker::line_of(n), at + "." + key, "unknown field");
            }
        }
        // A portrait that fills or resizes starts from the landscape growth only when it says nothing.
        if (fills || has_size) apply_size(c_, node.line, at, place, has_size, fills);
        node.portrait = place;
    }

    const ScreenChecker& c_;
    const Palette& palette_;
    const ScreenVocabulary& v_;
    ScreenFile& file_;
    std::map<std::string, int, std::less<>> latest_;
    std::vector<std::string> paths_;
};

// How many nodes the file comes to once every copy is made; the limit keeps a build bounded.
std::size_t built_count(const ScreenFile& f, int index, std::size_t copies) {
    // `copies` is how many times the parent is made. A panel with repeat 3 holding a button with
    // repeat 4 gives 3 + 3 * 4 = 15.
    const ScreenNode& n = f.nodes[static_cast<std::size_t>(index)];
    const std::size_t here = copies * static_cast<std::size_t>(n.repeat);
    // Stopping here keeps the product from overflowing under nested repeats: `copies` is at most
    // 10000 and repeat at most 100, so it never passes 1000000. Beyond the limit the result only
    // means "too many" and is not an exact count.
    if (here > screen_limits::kMaxBuiltNodes) return here;
    std::size_t total = here;
    for (int child : n.children) {
        total += built_count(f, child, here);
        if (total > screen_limits::kMaxBuiltNodes) return total;
    }
    return total;
}

}  // namespace

const char* screen_kind_name(ScreenNodeKind kind) {
    for (const KindName& k : kKinds)
        if (k.kind == kind) return k.name;
    return "";
}

Palette read_palette(std::string_view id, std::string_view text) {
    const ScreenChecker c(id);
    const toml::table root = parse(c, id, text);
    Palette palette;
    for (const auto& [key_node, node] : root) {
        const std::string key(key_node.str());
        if (key != "colors") c.fail(ScreenChecker::line_of(node), key, "unknown field");
        const toml::table* colours = node.as_table();
        if (!colours) c.fail(ScreenChecker::line_of(node), key, "expected a table of colours");
        for (const auto& [name_node, value] : *colours) {
            const std::string where = "colors." + std::string(name_node.str());
            const toml::array* a = value.as_array();
            if (!a || a->size() < 3 || a->size() > 4)
                c.fail(ScreenChecker::line_of(value), where, "expected [r, g, b] or [r, g, b, a]");
            // Alpha starts at 1, so [1, 0.5, 0] becomes an opaque {1, 0.5, 0, 1}. The size test
            // above keeps the loop inside the four slots.
            float v[4] = {0, 0, 0, 1};
            for (std::size_t i = 0; i < a->size(); ++i)
                v[i] = c.number(*a->get(i), where + "[" + std::to_string(i) + "]", 0, 1);
            palette[std::string(name_node.str())] = {v[0], v[1], v[2], v[3]};
        }
    }
    return palette;
}

ScreenFile read_screen(std::string_view id, std::string_view text, const Palette& palette,
                       const ScreenVocabulary& vocabulary) {
    const ScreenChecker c(id);
    const toml::table root = parse(c, id, text);
    ScreenFile file;
    file.id = std::string(id);
    NodeReader reader(c, palette, vocabulary, file);
    for (const auto& [key_node, node] : root) {
        const std::string key(key_node.str());
        if (key != "node") c.fail(ScreenChecker::line_of(node), key, "unknown field");
        const toml::array* nodes = node.as_array();
        // A single [node] table is refused here too; the double brackets are what make it a list.
        if (!nodes) c.fail(ScreenChecker::line_of(node), key, "expected a list of nodes, [[node]]");
        // Checked before any node is read, so an overlong list is refused without building it.
        if (nodes->size() > screen_limits::kMaxNodes)
            c.fail(ScreenChecker::line_of(node), key,
                   std::to_string(nodes->size()) + " nodes, more than the " +
                       std::to_string(screen_limits::kMaxNodes) + " a screen file may hold");
        for (std::size_t i = 0; i < nodes->size(); ++i) reader.read(*nodes->get(i), static_cast<int>(i));
    }
    // Catches both a file without a `node` key, where the loop never runs, and an empty list.
    if (file.nodes.empty()) c.fail(0, "node", "the file has no nodes");
    std::size_t total = 0;
    // Done after all nodes are read, because children are attached to their parents as later
    // entries arrive. Each root starts from one copy.
    for (int r : file.roots) total += built_count(file, r, 1);
    if (total > screen_limits::kMaxBuiltNodes)
        c.fail(0, "repeat",
               "the copies come to more than " + std::to_string(screen_limits::kMaxBuiltNodes) +
                   " nodes, the most a screen may hold");
    return file;
}

std::filesystem::path screen_folder() {
    return game_screen_folder();
}

namespace {

// The texts the watch keeps as the last good versions (see keep_screen_text). Scenes are built on the
// game's thread and the watch polls there too; the lock keeps a loader-thread read safe all the same.
std::mutex kept_mutex;
// Read and written only under kept_mutex. The transparent comparison lets a string_view be looked
// up without making a string.
std::map<std::string, std::string, std::less<>> kept_texts;

}  // namespace

void keep_screen_text(std::string_view id, std::string text) {
    const std::lock_guard lock(kept_mutex);
    kept_texts[std::string(id)] = std::move(text);
}

void forget_kept_screen_texts() {
    const std::lock_guard lock(kept_mutex);
    kept_texts.clear();
}

std::string load_screen_text(const std::filesystem::path& folder, std::string_view id) {
    {
        const std::lock_guard lock(kept_mutex);
        // Returns a copy made under the lock, so a later keep_screen_text cannot change it in the
        // caller's hands. When a text is kept, `folder` is not consulted at all.
        if (const auto kept = kept_texts.find(id); kept != kept_texts.end()) return kept->second;
    }
    // The lock is released by now, so a slow disk read does not hold up other threads.
    return read_screen_text_file(folder, id);
}

std::string read_screen_text_file(const std::filesystem::path& folder, std::string_view id) {
    const std::filesystem::path path = folder / (std::string(id) + ".toml");
    // Binary mode keeps the bytes as they are on disk, so the size limit counts the same bytes on
    // every platform.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ScreenError(std::string(id) + ": cannot open " + path.string());
    // Read no more than one byte past the limit: the reader then says the file is too large.
    std::string text(screen_limits::kMaxFileBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Only bad() is tested: a file shorter than the buffer sets the end and fail bits, which is
    // the normal case here.
    if (in.bad()) throw ScreenError(std::string(id) + ": cannot read " + path.string());
    // Cuts the buffer to what was read: a 1200 byte file gives 1200 characters, an empty one an
    // empty string. An oversized file gives 262145, one past the limit, and parse refuses it.
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

Palette load_palette(const std::filesystem::path& folder) {
    // Goes through load_screen_text, so a palette kept by the watch is used before the one on
    // disk, just as for screens.
    return read_palette("palette", load_screen_text(folder, "palette"));
}

}  // namespace content
