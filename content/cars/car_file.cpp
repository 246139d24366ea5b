// Reading car and shop files with toml++, checking every figure's type and range.
#include "content/cars/car_file.hpp"

#include <toml++/toml.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>

#include "content/library/data_checks.hpp"
#include "content/library/game_data.hpp"

namespace content {

namespace {

using engine::Vec3;

// Looks values up by dotted path and throws errors that name the file, the line and the field.
class Fields {
public:
    // Copies the id but only refers to the table, so the parsed table must outlive this object.
    // The readers below declare `root` first for that reason.
    Fields(std::string_view id, const toml::table& root) : id_(id), root_(root) {}

    [[noreturn]] void fail(const toml::node* n, std::string_view where, std::string_view what) const {
        std::ostringstream m;
        m << id_;
        if (n) m << ": line " << n->source().begin.line;
        m << ": " << where << ": " << what;
        throw CarFileError(m.str());
    }
    const toml::node& node(std::string_view path) const {
        // A missing table and a missing key both give a null node here, so either is reported with
        // the full dotted path.
        const toml::node* n = root_.at_path(path).node();
        if (!n) fail(nullptr, path, "missing");
        return *n;
    }
    float number(const toml::node& n, std::string_view where, double min, double max) const {
        // Accepts whole and decimal figures alike, so a file may write 1200 or 1200.0.
        if (!n.is_number()) fail(&n, where, "expected a number");
        const double v = n.value<double>().value_or(0);
        // Both limits are allowed. The test is written as a negation because TOML permits nan, and
        // every comparison with nan is false: it fails here, where `v < min || v > max` would let
        // it through.
        if (!(v >= min && v <= max)) fail(&n, where, out_of_range(v, min, max));
        return static_cast<float>(v);
    }
    float number(std::string_view path, double min, double max) const { return number(node(path), path, min, max); }
    const toml::array& array(const toml::node& n, std::string_view where, std::size_t min_size,
                             std::size_t max_size) const {
        const toml::array* a = n.as_array();
        if (!a) fail(&n, where, "expected a list");
        // Equal limits demand an exact length, as vec3 does with 3 and 3.
        if (a->size() < min_size || a->size() > max_size) fail(&n, where, wrong_length(a->size(), min_size, max_size));
        return *a;
    }
    std::vector<float> numbers(const toml::node& n, std::string_view where, std::size_t min_size, std::size_t max_size,
                               double min, double max) const {
        // Each entry is checked under its own name, counted from zero, so a bad third gear is
        // reported as gearbox.forward_ratios[2].
        const toml::array& a = array(n, where, min_size, max_size);
        std::vector<float> out;
        for (std::size_t i = 0; i < a.size(); ++i)
            out.push_back(number(*a.get(i), std::string(where) + "[" + std::to_string(i) + "]", min, max));
        return out;
    }
    Vec3 vec3(const toml::node& n, std::string_view where, double min, double max) const {
        // The exact length of three guarantees the entries indexed on the next line.
        auto v = numbers(n, where, 3, 3, min, max);
        return {v[0], v[1], v[2]};
    }
    Vec3 vec3(std::string_view path, double min, double max) const { return vec3(node(path), path, min, max); }
    engine::Color color(const toml::node& n, std::string_view where) const {
        // Channels run from 0 to 1, not 0 to 255, and the file gives no alpha: the colour is
        // always opaque.
        Vec3 c = vec3(n, where, 0, 1);
        return {c.x, c.y, c.z, 1};
    }
    std::string text(std::string_view path) const {
        const toml::node& n = node(path);
        if (!n.is_string()) fail(&n, path, "expected a text in quotes");
        return n.value<std::string>().value_or("");
    }

private:
    std::string id_;
    const toml::table& root_;
};

// Turns the library's syntax errors into CarFileError, so a caller handles broken TOML and a bad
// field in the same way.
toml::table parse(std::string_view id, std::string_view text) {
    try {
        return toml::parse(text);
    } catch (const toml::parse_error& e) {
        std::ostringstream m;
        m << id << ": line " << e.source().begin.line << ": " << e.description();
        throw CarFileError(m.str());
    }
}

// Rows of numbers, each of `width` entries.
template <class Row>
std::vector<Row> rows(const Fields& f, std::string_view path, std::size_t width, std::size_t min_rows, double min,
                      double max, Row (*make)(const std::vector<float>&)) {
    // Caps a list at 64 rows. Each row must then have exactly `width` numbers, which lets `make`
    // index up to width - 1 without checks of its own.
    const toml::array& a = f.array(f.node(path), path, min_rows, 64);
    std::vector<Row> out;
    for (std::size_t i = 0; i < a.size(); ++i)
        out.push_back(
            make(f.numbers(*a.get(i), std::string(path) + "[" + std::to_string(i) + "]", width, width, min, max)));
    return out;
}

// A price or a sum of coins: a whole number from 0 to a million.
int whole(const Fields& f, const toml::node& n, const std::string& where) {
    // The range is checked first, so 2000000.5 is reported as out of range and 12.5 as not whole.
    // Even 12.0 is refused, because TOML types it as a decimal. A float holds whole numbers up to
    // a million exactly, so the cast loses nothing.
    const float v = f.number(n, where, 0, 1e6);
    if (!n.is_integer()) f.fail(&n, where, "expected a whole number of coins");
    return static_cast<int>(v);
}

std::string read_file(const std::filesystem::path& path) {
    // Binary mode hands the bytes to the parser as they are, without any change of line endings.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw CarFileError(path.string() + ": cannot be read");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

CarFile read_car(std::string_view id, std::string_view text) {
    const toml::table root = parse(id, text);
    const Fields f(id, root);
    CarFile c;
    // The id comes from the caller and heads the error messages; the name and number come from the
    // file itself.
    c.id = id;
    c.name = f.text("name");
    c.number = static_cast<int>(f.number("number", 1, 2));

    auto& p = c.physics;
    p.mass = f.number("physics.mass", 100, 10000);
    p.center_of_mass = f.vec3("physics.center_of_mass", -3, 3);
    p.max_speed = f.number("physics.max_speed", 10, 500);
    p.brake_torque = f.number("physics.brake_torque", 0, 20000);
    p.drag = f.number("physics.drag", 0, 10);
    p.downforce = f.number("physics.downforce", 0, 50);
    // At least one box is required, and build_car takes the first as the body when it sizes the
    // contact shadow.
    const toml::array& boxes = f.array(f.node("physics.colliders"), "physics.colliders", 1, 8);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const std::string where = "physics.colliders[" + std::to_string(i) + "]";
        const toml::table* t = boxes.get(i)->as_table();
        if (!t) f.fail(boxes.get(i), where, "expected a table with center and size");
        const toml::node* center = t->get("center");
        const toml::node* size = t->get("size");
        // An absent field has no line of its own, so the error points at the box's table instead.
        if (!center || !size) f.fail(boxes.get(i), where, "needs center and size");
        c.physics.colliders.push_back(
            {f.vec3(*center, where + ".center", -5, 5), f.vec3(*size, where + ".size", 0.01, 10)});
    }

    auto& w = c.wheels;
    w.radius = f.number("wheels.radius", 0.1, 1);
    w.width = f.number("wheels.width", 0.05, 1);
    w.mass = f.number("wheels.mass", 1, 200);
    w.half_track = f.number("wheels.half_track", 0.3, 2);
    w.front_axle = f.number("wheels.front_axle", 0.2, 4);
    // The signs fix the direction: the front axle must lie at positive z and the rear at negative
    // z, so the two cannot be swapped by mistake.
    w.rear_axle = f.number("wheels.rear_axle", -4, -0.2);
    w.mount_height = f.number("wheels.mount_height", 0, 2);

    auto& s = c.suspension;
    s.travel = f.number("suspension.travel", 0.01, 1);
    s.spring = f.number("suspension.spring", 100, 1e6);
    s.bump_damper = f.number("suspension.bump_damper", 0, 1e5);
    s.rebound_damper = f.number("suspension.rebound_damper", 0, 1e5);

    auto& e = c.engine;
    e.idle_rpm = f.number("engine.idle_rpm", 100, 5000);
    e.peak_torque_rpm = f.number("engine.peak_torque_rpm", 500, 20000);
    e.max_rpm = f.number("engine.max_rpm", 1000, 20000);
    e.max_torque = f.number("engine.max_torque", 10, 5000);
    e.launch_rpm = f.number("engine.launch_rpm", 100, 20000);
    // Each figure can pass its own range and still clash with the other: a peak of 9000 with a
    // maximum of 8000 is refused here, and so are equal values.
    if (e.peak_torque_rpm >= e.max_rpm)
        f.fail(&f.node("engine.peak_torque_rpm"), "engine.peak_torque_rpm", "must be below max_rpm");

    auto& g = c.gearbox;
    g.forward_ratios = f.numbers(f.node("gearbox.forward_ratios"), "gearbox.forward_ratios", 1, 10, 0.1, 10);
    // Only positive ratios pass, for reverse too, so the file gives its size and not a negative
    // sign.
    g.reverse_ratio = f.number("gearbox.reverse_ratio", 0.1, 10);
    g.final_drive = f.number("gearbox.final_drive", 0.5, 10);
    g.efficiency = f.number("gearbox.efficiency", 0.1, 1);
    g.shift_up_rpm = f.number("gearbox.shift_up_rpm", 500, 20000);
    g.shift_down_rpm = f.number("gearbox.shift_down_rpm", 100, 20000);
    g.shift_delay = f.number("gearbox.shift_delay", 0, 5);

    auto& sh = c.shape;
    sh.sill = f.number("shape.sill", 0.05, 1);
    sh.arch_clearance = f.number("shape.arch_clearance", 0, 0.5);
    // The function needs no captures, so it converts to the plain function pointer that `rows`
    // expects. Adding a capture would stop this compiling.
    sh.hull = rows<CarFile::Station>(f, "shape.hull", 3, 3, -5, 5, [](const std::vector<float>& v) {
        return CarFile::Station{v[0], v[1], v[2]};
    });
    // Positions must strictly increase: -2, -1, -1 fails at index 2. The line reported is that of
    // the whole list, so the index is what points to the row.
    for (std::size_t i = 1; i < sh.hull.size(); ++i)
        if (sh.hull[i].z <= sh.hull[i - 1].z)
            f.fail(&f.node("shape.hull"), "shape.hull[" + std::to_string(i) + "]", "stations must run rear to front");
    sh.cabin = rows<CarFile::Roof>(f, "shape.cabin", 2, 3, -5, 5, [](const std::vector<float>& v) {
        return CarFile::Roof{v[0], v[1]};
    });
    // The cabin runs the other way from the hull, so z must strictly fall from one station to the
    // next. Copying rows between the two lists needs their order reversed.
    for (std::size_t i = 1; i < sh.cabin.size(); ++i)
        if (sh.cabin[i].z >= sh.cabin[i - 1].z)
            f.fail(&f.node("shape.cabin"), "shape.cabin[" + std::to_string(i) + "]", "stations must run front to rear");
    sh.cabin_half_width = f.number("shape.cabin_half_width", 0.2, 2);
    sh.roof_half_width = f.number("shape.roof_half_width", 0.1, 2);
    sh.spoiler = f.vec3("shape.spoiler", -5, 5);
    sh.spoiler_span = f.number("shape.spoiler_span", 0.2, 3);
    sh.spoiler_lift = f.number("shape.spoiler_lift", 0, 1);
    // Exactly six, matching the six variants the garage's dressing picks from; the loop relies on
    // it.
    const toml::array& paints = f.array(f.node("shape.paints"), "shape.paints", 6, 6);
    for (std::size_t i = 0; i < 6; ++i)
        sh.paints[i] = f.color(*paints.get(i), "shape.paints[" + std::to_string(i) + "]");
    sh.rim_metal = f.color(f.node("shape.rim_metal"), "shape.rim_metal");

    auto& m = c.markers;
    m.hood_camera = f.vec3("markers.hood_camera", -20, 20);
    m.wheel_camera = f.vec3("markers.wheel_camera", -20, 20);
    m.top_camera = f.vec3("markers.top_camera", -20, 20);
    m.front_camera = f.vec3("markers.front_camera", -20, 20);
    m.driver = f.vec3("markers.driver", -5, 5);
    return c;
}

ShopPrices read_shop(std::string_view text) {
    const toml::table root = parse("shop", text);
    const Fields f("shop", root);
    ShopPrices s;
    // Reads one list of six into a fixed array, entry k - 1 for slot k. The exact length keeps the
    // loop within both.
    auto prices = [&](const char* key, std::array<int, 6>& out) {
        auto v = f.numbers(f.node(key), key, 6, 6, 0, 1e6);
        for (std::size_t i = 0; i < 6; ++i) out[i] = static_cast<int>(v[i]);
    };
    prices("paint", s.paint);
    prices("rims", s.rims);
    prices("stickers", s.stickers);
    s.engine_step = f.number("engine_step", 0, 1e6);
    s.speed_step = f.number("speed_step", 0, 1e6);
    s.brake_step = f.number("brake_step", 0, 1e6);
    // For single prices, which must be written as whole numbers; the key serves as both the path
    // and the name in errors.
    auto price = [&](const char* key) { return whole(f, f.node(key), key); };
    s.second_car = price("car_2");
    const toml::array& nitro = f.array(f.node("nitro"), "nitro", 2, 2);
    for (std::size_t i = 0; i < 2; ++i) s.nitro[i] = whole(f, *nitro.get(i), "nitro[" + std::to_string(i) + "]");
    s.awd = price("awd");
    s.rwd = price("rwd");
    s.tcs = price("tcs");
    s.esp = price("esp");
    return s;
}

std::filesystem::path car_folder() {
    return game_car_folder();
}

namespace {

// The files as last read. A reload (--watch) puts a new copy in place and keeps the old one, so a
// reference taken before stays good for as long as the game runs.
struct Shipped {
    // Guards every other member. The public functions below take it, and the helpers that read
    // files expect it to be held already, since std::mutex cannot be locked twice by one thread.
    std::mutex mutex;
    // Points into car_copies, car 1 at index 0. Null until the first read.
    std::array<const CarFile*, 2> cars{};
    const ShopPrices* shop = nullptr;
    // Holds pointers rather than the files themselves: when the vector grows it moves only the
    // pointers, so references already handed out stay valid. Nothing is ever removed.
    std::vector<std::unique_ptr<const CarFile>> car_copies;
    std::vector<std::unique_ptr<const ShopPrices>> shop_copies;
};
// A static inside a function is built on the first call, and C++ lets only one thread do it, so
// the mutex exists before anyone locks it.
Shipped& shipped() {
    static Shipped s;
    return s;
}

// Call with the mutex held. It only stores the new copy; the caller decides when `cars` points to
// it.
const CarFile* read_shipped_car(int number) {
    const std::string id = "car_" + std::to_string(number);
    // Reading and checking finish before anything is stored, so a file that throws leaves the list
    // of copies as it was.
    auto car = std::make_unique<const CarFile>(read_car(id, read_file(car_folder() / (id + ".toml"))));
    Shipped& s = shipped();
    s.car_copies.push_back(std::move(car));
    return s.car_copies.back().get();
}

const ShopPrices* read_shipped_shop() {
    auto shop = std::make_unique<const ShopPrices>(read_shop(read_file(car_folder() / "shop.toml")));
    Shipped& s = shipped();
    s.shop_copies.push_back(std::move(shop));
    return s.shop_copies.back().get();
}

// Both cars, read on first use from whichever thread builds first (the background loader, usually).
void read_both_cars(Shipped& s) {
    // The first slot answers for both, because the two are only ever filled together on first use.
    if (s.cars[0]) return;
    const CarFile* one = read_shipped_car(1);
    const CarFile* two = read_shipped_car(2);
    // Set only after both reads succeed. If the second throws, both slots stay null and the next
    // call tries again.
    s.cars = {one, two};
}

}  // namespace

// Any number other than 2 gives car 1. The reference outlives the lock because a reload adds a
// copy and never frees or changes the old one.
const CarFile& shipped_car(int number) {
    Shipped& s = shipped();
    const std::lock_guard lock(s.mutex);
    read_both_cars(s);
    return *s.cars[number == 2 ? 1 : 0];
}

const ShopPrices& shipped_shop() {
    Shipped& s = shipped();
    const std::lock_guard lock(s.mutex);
    // Read apart from the cars, so a fault in the shop file does not stop the cars from loading,
    // nor the other way round. A failed read leaves the pointer null and is tried again on the
    // next call.
    if (!s.shop) s.shop = read_shipped_shop();
    return *s.shop;
}

void reload_shipped_car(int number) {
    Shipped& s = shipped();
    const std::lock_guard lock(s.mutex);
    // Needed before one slot is replaced: filling slot 0 alone would make read_both_cars think its
    // work done and leave slot 1 null for shipped_car(2) to follow.
    read_both_cars(s);
    // A file that cannot be used throws here, before anything is replaced: the last good copy stays.
    s.cars[number == 2 ? 1 : 0] = read_shipped_car(number == 2 ? 2 : 1);
}

void reload_shipped_shop() {
    Shipped& s = shipped();
    const std::lock_guard lock(s.mutex);
    // The pointer changes only once the read has succeeded, so a bad file leaves the prices in use
    // as they were. No earlier read is needed, as there is just one file.
    s.shop = read_shipped_shop();
}

}  // namespace content
