// Reading the icon file with toml++, checking every field, and painting an icon from it.
#include "content/pictures/icon_file.hpp"

#include <toml++/toml.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>

#include "content/library/data_checks.hpp"
#include "content/library/game_data.hpp"
#include "content/pictures/icon_pictures.hpp"
#include "content/pictures/painter.hpp"

namespace content {

namespace {

using engine::Color;
using engine::Vec2;
using Kind = IconShape::Kind;

// Builds the path of one list element for messages: item("icons.coin.glyph", 1) gives
// "icons.coin.glyph[1]". Places count from zero.
std::string item(const std::string& list, std::size_t i) {
    return list + "[" + std::to_string(i) + "]";
}

// The fields of one table of the file, taken one by one; a key nobody took is an unknown key. Every
// error names the file, the line and the field.
class Fields {
public:
    // Keeps a view of the id and a reference to the table, so both must outlive this object.
    // `where` is the table's own path, empty for the file's root.
    Fields(std::string_view id, const toml::table& t, std::string where)
        : id_(id), table_(t), where_(std::move(where)) {}

    // Joins the parts that are given: a null node leaves out the line, an empty field leaves out
    // the field. It always throws, so the checks below can use a pointer right after testing it.
    [[noreturn]] void fail(const toml::node* n, const std::string& field, const std::string& what) const {
        std::ostringstream m;
        m << id_;
        if (n) m << ": line " << n->source().begin.line;
        if (!field.empty()) m << ": " << field;
        m << ": " << what;
        throw IconFileError(m.str());
    }
    // The root has an empty path, so its keys read "units" and not ".units".
    std::string path(std::string_view key) const {
        return where_.empty() ? std::string(key) : where_ + "." + std::string(key);
    }

    // Null means the key is absent, which is how optional fields are told apart. Taking a key
    // twice does no harm, as the names are kept in a set.
    const toml::node* take(std::string_view key) {
        const toml::node* n = table_.get(key);
        if (n) taken_.insert(std::string(key));
        return n;
    }
    // A missing key has no line of its own, so the error points at the table that should hold it.
    const toml::node& need(std::string_view key) {
        const toml::node* n = take(key);
        if (!n) fail(&table_, path(key), "missing");
        return *n;
    }
    // Ends the table: any key left is one the file should not hold.
    void done() const {
        // Call it only after every key has been taken, optional ones included; a key not yet taken
        // would be reported as unknown.
        for (const auto& [key, node] : table_)
            if (!taken_.count(std::string(key.str()))) fail(&node, path(key.str()), "unknown key");
    }

    // Takes whole numbers and fractions alike; both limits are allowed values.
    double number(const toml::node& n, const std::string& field, double min, double max) const {
        if (!n.is_number()) fail(&n, field, "expected a number");
        const double v = n.value<double>().value_or(0);
        // Written as "not inside" rather than "outside" because TOML can hold nan: every
        // comparison with it is false, so this form refuses it and the other would let it through.
        if (!(v >= min && v <= max)) fail(&n, field, out_of_range(v, min, max));
        return v;
    }
    float number(std::string_view key, double min, double max) {
        return static_cast<float>(number(need(key), path(key), min, max));
    }
    // Both lengths are inclusive, so equal ones ask for an exact length, as point() does with 2
    // and 2.
    const toml::array& list(const toml::node& n, const std::string& field, std::size_t least, std::size_t most) const {
        const toml::array* a = n.as_array();
        if (!a) fail(&n, field, "expected a list");
        if (a->size() < least || a->size() > most) fail(&n, field, wrong_length(a->size(), least, most));
        return *a;
    }
    // Both coordinates share one range. The length check comes first, so elements 0 and 1 exist
    // when they are read.
    Vec2 point(const toml::node& n, const std::string& field, double min, double max) const {
        const toml::array& a = list(n, field, 2, 2);
        return {static_cast<float>(number(*a.get(0), item(field, 0), min, max)),
                static_cast<float>(number(*a.get(1), item(field, 1), min, max))};
    }
    Vec2 point(std::string_view key, double min, double max) { return point(need(key), path(key), min, max); }
    std::string text(const toml::node& n, const std::string& field) const {
        if (!n.is_string()) fail(&n, field, "expected a text in quotes");
        return n.value<std::string>().value_or("");
    }
    // The result refers into the parsed tree and lasts only as long as it does.
    const toml::table& table(const toml::node& n, const std::string& field) const {
        const toml::table* t = n.as_table();
        if (!t) fail(&n, field, "expected a table");
        return *t;
    }
    const toml::table& table(std::string_view key) { return table(need(key), path(key)); }

private:
    std::string_view id_;
    const toml::table& table_;
    std::string where_;
    std::set<std::string> taken_;
};

struct ShapeName {
    const char* name;
    Kind kind;
};
// The words the file uses for each kind. A new kind needs a row here, a case in
// FileReader::shape() to read its fields and a case in paint_shape() to draw it.
constexpr ShapeName kShapes[] = {{"circle", Kind::Circle},   {"ring", Kind::Ring}, {"rect", Kind::Rect},
                                 {"stroke", Kind::Stroke},   {"arc", Kind::Arc},   {"spokes", Kind::Spokes},
                                 {"polygon", Kind::Polygon}, {"star", Kind::Star}};

// What the shapes of one file may take: places within the reach around the box, lengths up to the box's size
// and its reach.
struct Ranges {
    // With 128 units and a reach of 1, places run from -128 to 256 and lengths go up to 384, the
    // whole span between those two.
    double low, high, length;
    explicit Ranges(float units)
        : low(-icon_limits::kReach * units),
          high((1 + icon_limits::kReach) * units),
          length((1 + 2 * icon_limits::kReach) * units) {}
};

// Walks the parsed tree from the top. Each table gets its own Fields, has its keys taken and is
// then closed with done(), so a stray key is caught at the level where it stands. The first fault
// throws and no partly read IconFile gets out.
class FileReader {
public:
    FileReader(std::string_view id, const toml::table& root) : id_(id), root_(id, root, "") {}

    IconFile read(const std::vector<std::string>& required) {
        IconFile f;
        // Comes first because the ranges of all places and lengths follow from it. The minimum of
        // 1 also keeps paint_icon() from dividing by zero.
        f.units = root_.number("units", 1, 4096);
        const Ranges r(f.units);
        // The palette must be filled before anything that names a colour, since color_name() looks
        // the names up in it.
        read_colors(root_.table("colors"), f);
        {
            Fields g(id_, root_.table("glyph"), "glyph");
            f.glyph_fill = color_name(g, "fill", f);
            f.shadow_fill = color_name(g, "shadow", f);
            // The shadow may move by up to one whole box in either direction.
            f.shadow_offset = g.point("shadow_offset", -f.units, f.units);
            g.done();
        }
        {
            Fields p(id_, root_.table("plate"), "plate");
            f.plate = shapes(p, "shapes", f, r, 1);
            p.done();
        }
        // Two trackers are at work here: root_ notes that "icons" itself was taken, and `icons`
        // notes each icon. Its done() then refuses any icon that is not in `required`.
        const toml::node& icons_node = root_.need("icons");
        Fields icons(id_, root_.table(icons_node, "icons"), "icons");
        for (const std::string& key : required) {
            Fields art(id_, icons.table(key), "icons." + key);
            IconArt a;
            a.plate = color_name(art, "plate", f);
            a.glyph = shapes(art, "glyph", f, r, 1);
            // The only optional list. It may be left out or empty, while a glyph needs at least
            // one shape. take() just tests for the key; shapes() fetches it again.
            if (art.take("over")) a.over = shapes(art, "over", f, r, 0);
            art.done();
            f.icons[key] = std::move(a);
        }
        icons.done();
        // Last, once all the top-level keys have been taken.
        root_.done();
        return f;
    }

private:
    void read_colors(const toml::table& t, IconFile& f) {
        Fields c(id_, t, "colors");
        if (t.size() > icon_limits::kMaxColors)
            c.fail(
                &t, "colors",
                std::to_string(t.size()) + " colours; a file names at most " + std::to_string(icon_limits::kMaxColors));
        for (const auto& [key_node, node] : t) {
            const std::string key(key_node.str());
            const std::string field = c.path(key);
            // In a shape's fill these two words are matched before the palette, so a palette
            // colour with such a name could never be reached from a shape.
            if (key == "glyph" || key == "plate") c.fail(&node, field, "\"" + key + "\" names the icon's own colours");
            // Colour names are free, so each key is taken as it is met; otherwise done() would
            // refuse it.
            c.take(key);
            const toml::array& a = c.list(node, field, 3, 4);
            // Alpha starts at 1, so three numbers give an opaque colour: [1, 0.5, 0] becomes {1,
            // 0.5, 0, 1}.
            float v[4] = {0, 0, 0, 1};
            for (std::size_t i = 0; i < a.size(); ++i)
                v[i] = static_cast<float>(c.number(*a.get(i), item(field, i), 0, 1));
            f.colors[key] = {v[0], v[1], v[2], v[3]};
        }
        c.done();
    }

    // A colour of the palette; `own` lets the shape take the glyph's or the plate's colour too.
    std::string color_name(Fields& t, std::string_view key, const IconFile& f, bool own = false) const {
        const toml::node& n = t.need(key);
        std::string name = t.text(n, t.path(key));
        // The word is kept as it is, because its colour depends on the icon and the pass;
        // paint_icon() resolves it.
        if (own && (name == "glyph" || name == "plate")) return name;
        // Refusing unknown names here is what lets paint_icon() look colours up without a
        // fallback.
        if (!f.colors.count(name)) t.fail(&n, t.path(key), "no colour is named \"" + name + "\" in [colors]");
        return name;
    }

    // Keeps the file's order, which is also the order of painting: a later shape covers an earlier
    // one.
    std::vector<IconShape> shapes(Fields& t, std::string_view key, const IconFile& f, const Ranges& r,
                                  std::size_t least) const {
        const std::string field = t.path(key);
        const toml::array& a = t.list(t.need(key), field, least, icon_limits::kMaxShapes);
        std::vector<IconShape> out;
        for (std::size_t i = 0; i < a.size(); ++i) {
            Fields s(id_, t.table(*a.get(i), item(field, i)), item(field, i));
            out.push_back(shape(s, f, r));
        }
        return out;
    }

    // Takes only the fields that its kind uses and leaves the others at their defaults. A field of
    // another kind, such as "corner" on a circle, is therefore reported as an unknown key.
    IconShape shape(Fields& s, const IconFile& f, const Ranges& r) const {
        IconShape out;
        const toml::node& kind = s.need("shape");
        const std::string name = s.text(kind, s.path("shape"));
        const auto* found =
            std::find_if(std::begin(kShapes), std::end(kShapes), [&](const ShapeName& k) { return name == k.name; });
        if (found == std::end(kShapes)) s.fail(&kind, s.path("shape"), "unknown shape \"" + name + "\"");
        out.kind = found->kind;
        switch (out.kind) {
            case Kind::Circle:
                out.at = s.point("at", r.low, r.high);
                out.radius = s.number("radius", 0, r.length);
                break;
            case Kind::Ring:
            case Kind::Star:
                out.at = s.point("at", r.low, r.high);
                out.radius = s.number("radius", 0, r.length);
                out.inner = s.number("inner", 0, r.length);
                // Equal radii are refused too, and since `inner` is at least 0, a ring or star of
                // radius 0 cannot pass. take() is called again only to get the node for the line
                // number.
                if (out.inner >= out.radius) s.fail(s.take("inner"), s.path("inner"), "must be less than the radius");
                if (out.kind == Kind::Star) {
                    const toml::node& p = s.need("points");
                    // The range is checked first, then that the number is whole: 5.5 passes this
                    // line, cut to 5, and is refused by the next. 5.0 is refused as well, being
                    // written as a fraction.
                    out.points = static_cast<int>(s.number(p, s.path("points"), 2, icon_limits::kMaxStarPoints));
                    if (!p.is_integer()) s.fail(&p, s.path("points"), "expected a whole number");
                }
                break;
            case Kind::Rect:
                out.at = s.point("at", r.low, r.high);
                out.size = s.point("size", 0, r.length);
                out.corner = s.number("corner", 0, r.length);
                break;
            case Kind::Stroke:
                out.at = s.point("from", r.low, r.high);
                out.to = s.point("to", r.low, r.high);
                out.width = s.number("width", 0, r.length);
                break;
            case Kind::Arc:
                out.at = s.point("at", r.low, r.high);
                out.radius = s.number("radius", 0, r.length);
                // The ends may come in either order; paint_shape() steps from one to the other,
                // whichever is larger.
                out.from = s.number("from", -720, 720);
                out.to_angle = s.number("to", -720, 720);
                out.width = s.number("width", 0, r.length);
                break;
            case Kind::Spokes: {
                out.at = s.point("at", r.low, r.high);
                out.radius = s.number("radius", 0, r.length);
                out.outer = s.number("outer", 0, r.length);
                out.width = s.number("width", 0, r.length);
                const std::string field = s.path("angles");
                const toml::array& a = s.list(s.need("angles"), field, 1, icon_limits::kMaxCorners);
                for (std::size_t i = 0; i < a.size(); ++i)
                    out.angles.push_back(static_cast<float>(s.number(*a.get(i), item(field, i), -720, 720)));
                break;
            }
            case Kind::Polygon: {
                // The same key means a list of corners here and a number of tips for a star.
                const std::string field = s.path("points");
                const toml::array& a = s.list(s.need("points"), field, 3, icon_limits::kMaxCorners);
                for (std::size_t i = 0; i < a.size(); ++i)
                    out.corners.push_back(s.point(*a.get(i), item(field, i), r.low, r.high));
                break;
            }
        }
        // Both are optional: without them the shape keeps the glyph's colour and a shade of 1.
        if (s.take("fill")) out.fill = color_name(s, "fill", f, true);
        if (s.take("shade")) out.shade = s.number("shade", 0, 4);
        s.done();
        return out;
    }

    std::string_view id_;
    Fields root_;
};

// Reads at most one byte more than an icon file may hold, so a huge file is never loaded whole;
// read_icon_file() then refuses it by its size.
std::string read_file(const std::filesystem::path& path, const std::string& id) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw IconFileError(id + ": cannot open " + path.string());
    // One byte past the limit is enough for the reader to say the file is too large.
    std::string text(icon_limits::kMaxFileBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer ends the read with the stream's fail bit set, which is the
    // normal case, so only bad() counts as an error. gcount() then gives the true length.
    if (in.bad()) throw IconFileError(id + ": cannot read " + path.string());
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

// Turns file units into the picture's pixels. The shift is in file units and is added before
// scaling: at scale 2 with a shift of 4, a place at 64 lands on pixel 136. Lengths are scaled but
// not shifted.
void paint_shape(engine::Texture& t, const IconShape& s, float scale, Vec2 shift, Color c) {
    auto x = [&](Vec2 p) { return (p.x + shift.x) * scale; };
    auto y = [&](Vec2 p) { return (p.y + shift.y) * scale; };
    // The point `radius` from the centre at `degrees`.
    auto around = [&](float degrees, float radius) {
        // Since y grows downwards, positive angles turn clockwise: 0 degrees lies to the right of
        // the centre and 90 degrees below it.
        const float a = degrees * engine::kPi / 180;
        return Vec2{s.at.x + std::cos(a) * radius, s.at.y + std::sin(a) * radius};
    };
    // The file gives the width from side to side, while the capsule is passed half of it.
    const float half = s.width / 2 * scale;
    switch (s.kind) {
        case Kind::Circle:
            paint::disc(t, x(s.at), y(s.at), s.radius * scale, c);
            break;
        case Kind::Ring:
            paint::ring(t, x(s.at), y(s.at), s.radius * scale, s.inner * scale, c);
            break;
        case Kind::Rect:
            paint::rounded_box(t, x(s.at), y(s.at), s.size.x * scale, s.size.y * scale, s.corner * scale, c);
            break;
        case Kind::Stroke:
            paint::capsule(t, x(s.at), y(s.at), x(s.to), y(s.to), half, c);
            break;
        case Kind::Arc: {
            // Short straight strokes along the circle, enough that none shows as a corner.
            constexpr int kSteps = 24;
            // Each stroke ends where the next begins, so the arc has no gaps. An arc from 0 to 240
            // degrees is cut into strokes of 10 degrees each.
            for (int i = 0; i < kSteps; ++i) {
                const Vec2 p0 = around(s.from + (s.to_angle - s.from) * static_cast<float>(i) / kSteps, s.radius);
                const Vec2 p1 = around(s.from + (s.to_angle - s.from) * static_cast<float>(i + 1) / kSteps, s.radius);
                paint::capsule(t, x(p0), y(p0), x(p1), y(p1), half, c);
            }
            break;
        }
        case Kind::Spokes:
            for (float a : s.angles) {
                const Vec2 p0 = around(a, s.radius), p1 = around(a, s.outer);
                paint::capsule(t, x(p0), y(p0), x(p1), y(p1), half, c);
            }
            break;
        case Kind::Polygon: {
            std::vector<Vec2> corners;
            for (Vec2 p : s.corners) corners.push_back({x(p), y(p)});
            paint::polygon(t, corners, c);
            break;
        }
        case Kind::Star:
            paint::star(t, x(s.at), y(s.at), s.radius * scale, s.inner * scale, s.points, c);
            break;
    }
}

}  // namespace

// Checks the size before parsing, so an oversized text costs nothing more. Each fault in the text
// leaves as an IconFileError.
IconFile read_icon_file(std::string_view id, std::string_view text, const std::vector<std::string>& required) {
    if (text.size() > icon_limits::kMaxFileBytes)
        throw IconFileError(std::string(id) + ": the file is larger than " +
                            std::to_string(icon_limits::kMaxFileBytes) + " bytes, the most an icon file may hold");
    // Declared outside the try block because the reader holds references into it until read()
    // returns. The IconFile has its own copies of the names and numbers.
    toml::table root;
    try {
        root = toml::parse(text, std::string(id));
    } catch (const toml::parse_error& e) {
        // Puts the parser's error into the same form as Fields::fail(), so callers have one type
        // to catch and one style of message.
        std::ostringstream m;
        m << id << ": line " << e.source().begin.line << ": " << e.description();
        throw IconFileError(m.str());
    }
    return FileReader(id, root).read(required);
}

IconFile load_icon_file(const std::filesystem::path& folder) {
    return read_icon_file("icons", read_file(folder / "icons.toml", "icons"), icon_keys());
}

const IconFile& shipped_icons() {
    // Read on first use, by whichever painter runs first.
    static std::once_flag once;
    static IconFile file;
    // If loading throws, the flag stays unset: this caller gets the exception and the next call
    // tries to load again.
    std::call_once(once, [] { file = load_icon_file(game_picture_folder()); });
    return file;
}

// An unknown key paints nothing at all, not even the plate.
void paint_icon(engine::Texture& t, const IconFile& file, std::string_view key) {
    const auto art = file.icons.find(key);
    if (art == file.icons.end()) return;
    // Only the width sets the scale, for both directions, so shapes keep their proportions: 128
    // units on a 256-pixel picture give 2.
    const float scale = static_cast<float>(t.width) / file.units;
    auto color = [&](const IconShape& s, bool shadow) {
        // Only "glyph" changes with the pass. A glyph shape filled with "plate" or a palette
        // colour keeps that colour in the shadow pass too.
        const std::string& name = s.fill == "plate"   ? art->second.plate
                                  : s.fill == "glyph" ? (shadow ? file.shadow_fill : file.glyph_fill)
                                                      : s.fill;
        // at() throws on a name the palette lacks; read_icon_file() has already checked every name
        // it let into the file.
        const Color c = file.colors.at(name);
        return s.shade == 1 ? c : paint::shade(c, s.shade);
    };
    for (const IconShape& s : file.plate) paint_shape(t, s, scale, {}, color(s, false));
    // The passes are the outer loop so that the whole shadow lies beneath the whole glyph. With
    // the loops swapped, a later shape's shadow would fall on the shapes painted before it.
    for (bool shadow : {true, false})
        for (const IconShape& s : art->second.glyph)
            paint_shape(t, s, scale, shadow ? file.shadow_offset : Vec2{}, color(s, shadow));
    for (const IconShape& s : art->second.over) paint_shape(t, s, scale, {}, color(s, false));
}

}  // namespace content
