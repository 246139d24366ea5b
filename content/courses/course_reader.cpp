// Parsing course files with toml++ and checking them against the prefab library.
#include "content/courses/course_reader.hpp"

#include <toml++/toml.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "content/courses/road_path.hpp"
#include "content/library/course_library.hpp"
#include "content/library/game_data.hpp"
#include "content/library/toml_checker.hpp"
#include "content/prefabs/prefab_library.hpp"
#include "platform/vehicle/vehicle_settings.hpp"

namespace content {

namespace {

using engine::Vec3;

// Throws errors that name the course, the line and the field.
class Checker : public TomlChecker<CourseError> {
public:
    using TomlChecker::TomlChecker;

    // Returns the name once the library knows it, so later code can look the material up without
    // testing it again.
    std::string material(const toml::node& n, const std::string& where) const {
        std::string m = text(n, where);
        if (!CourseLibrary::is_material(m)) fail(line_of(n), where, "unknown material \"" + m + "\"");
        return m;
    }
    // Three numbers, or one number standing for all three when `single` is allowed.
    Vec3 vec3(const toml::node& n, const std::string& where, double min, double max) const {
        // A single number is refused here; rotation and scale, which allow one, test for it before
        // they call. The null test comes first because as_array gives null for a node that is not
        // an array.
        const toml::array* a = n.as_array();
        if (!a || a->size() != 3) fail(line_of(n), where, "expected three numbers [x, y, z]");
        float v[3];
        // The index goes into the error's path, so a bad second number reads like
        // "obstacles[2].position[1]".
        for (std::size_t i = 0; i < 3; ++i)
            v[i] = static_cast<float>(number(*a->get(i), where + "[" + std::to_string(i) + "]", min, max));
        return {v[0], v[1], v[2]};
    }
    engine::Color color(const toml::node& n, const std::string& where) const {
        // Each part runs from 0 to 1, not to 255, and alpha is fixed at 1.
        const Vec3 c = vec3(n, where, 0, 1);
        return {c.x, c.y, c.z, 1};
    }
    const toml::table& table(const toml::node& n, const std::string& where) const {
        const toml::table* t = n.as_table();
        // Since fail throws, the dereference after it is reached only with a real table. The
        // reference points into the parsed document and lives no longer than that.
        if (!t) fail(line_of(n), where, "expected a table");
        return *t;
    }
};

// The article is part of the text so that read_placement can join two of them: "is an obstacle,
// not a pickup". With no default label, a compiler can warn about a kind added later and forgotten
// here.
const char* kind_name(PrefabKind k) {
    switch (k) {
        case PrefabKind::Track:
            return "a track piece";
        case PrefabKind::Obstacle:
            return "an obstacle";
        case PrefabKind::Pickup:
            return "a pickup";
        case PrefabKind::Checkpoint:
            return "a checkpoint";
        case PrefabKind::Goal:
            return "a goal";
        case PrefabKind::Failure:
            return "a failure surface";
        case PrefabKind::Scenery:
            return "scenery";
        case PrefabKind::Bystander:
            return "a bystander";
    }
    return "";
}

struct Section {
    const char* name;
    PrefabKind kind;
};
// Ties each list in the file to the one kind of prefab it may hold. The goal is absent because it
// is a single table, which read_course handles by itself.
constexpr Section kSections[] = {
    {"road", PrefabKind::Track},       {"obstacles", PrefabKind::Obstacle},
    {"pickups", PrefabKind::Pickup},   {"checkpoints", PrefabKind::Checkpoint},
    {"scenery", PrefabKind::Scenery},  {"bystanders", PrefabKind::Bystander},
    {"failures", PrefabKind::Failure},
};

// The prefab's rule, not the look of the written value, decides which type is stored, so code that
// reads the field later finds the type the rule promises.
void read_field(const Checker& c, const FieldRule& rule, const toml::node& n, const std::string& where, Placement& p) {
    FieldValue v;
    // The line is kept with the value because check_layout may still have to report this field
    // after the file has been read.
    v.line = Checker::line_of(n);
    switch (rule.type) {
        case FieldRule::Type::Number:
            v.value = c.number(n, where, rule.min, rule.max);
            break;
        case FieldRule::Type::Flag:
            v.value = c.flag(n, where);
            break;
        case FieldRule::Type::Text:
            // A text rule without choices means a material name; with choices, the text must equal
            // one of them exactly.
            if (rule.choices.empty()) {
                v.value = c.material(n, where);
            } else {
                std::string t = c.text(n, where);
                if (std::find(rule.choices.begin(), rule.choices.end(), t) == rule.choices.end())
                    c.fail(v.line, where, "unknown choice \"" + t + "\"");
                v.value = t;
            }
            break;
        case FieldRule::Type::Names: {
            const toml::array* a = n.as_array();
            if (!a) c.fail(v.line, where, "expected a list of names");
            // Only the form of the list is checked here. Whether the named objects exist waits for
            // check_layout, since they may be read after this one.
            std::vector<std::string> names;
            for (std::size_t i = 0; i < a->size(); ++i)
                names.push_back(c.text(*a->get(i), where + "[" + std::to_string(i) + "]"));
            v.value = names;
            break;
        }
    }
    p.fields[rule.name] = std::move(v);
}

// Reads one entry of a section, or the goal when fixed_prefab is given. The prefab is settled
// first because its field rules decide which further keys are allowed.
Placement read_placement(const Checker& c, const toml::table& t, const std::string& section, int index, PrefabKind kind,
                         const char* fixed_prefab = nullptr) {
    Placement p;
    p.section = section;
    p.index = index;
    p.line = Checker::line_of(t);
    // The start of every error path for this entry: "obstacles[2]" in a list, plain "goal" for the
    // single table.
    const std::string at = fixed_prefab ? section : section + "[" + std::to_string(index) + "]";
    if (fixed_prefab) {
        p.prefab = fixed_prefab;
    } else {
        const toml::node* name = t.get("prefab");
        if (!name) c.fail(p.line, at, "missing prefab");
        p.prefab = c.text(*name, at + ".prefab");
    }
    const Prefab* prefab = PrefabLibrary::get().find(p.prefab);
    if (!prefab) c.fail(p.line, at + ".prefab", "unknown prefab \"" + p.prefab + "\"");
    // Keeps a prefab out of a section meant for another kind, such as a pickup listed under
    // obstacles.
    if (prefab->kind != kind)
        c.fail(p.line, at + ".prefab",
               "\"" + p.prefab + "\" is " + kind_name(prefab->kind) + ", not " + kind_name(kind));
    // A track piece gets its place from the chain of pieces before it, so the placement keys below
    // are not open to it. A key such as "height" on a track piece is looked up among the prefab's
    // own fields instead.
    const bool track = kind == PrefabKind::Track;
    for (const auto& [key_node, node] : t) {
        const std::string key(key_node.str());
        const std::string where = at + "." + key;
        if (key == "prefab") continue;
        if (!track && key == "name") {
            p.name = c.text(node, where);
        } else if (!track && key == "tag") {
            p.tag = c.text(node, where);
        } else if (!track && key == "at") {
            // The upper bound is only a coarse one; check_layout compares the station with the
            // real length once the road is laid out.
            p.station = static_cast<float>(c.number(node, where, 0, 100000));
        } else if (!track && key == "offset") {
            p.offset = static_cast<float>(c.number(node, where, -1000, 1000));
        } else if (!track && key == "height") {
            p.height = static_cast<float>(c.number(node, where, -200, 200));
        } else if (!track && key == "position") {
            // Writing a position is what makes the placement absolute. pose_of then leaves
            // station, offset and height unread.
            p.absolute = true;
            p.position = c.vec3(node, where, -100000, 100000);
        } else if (!track && key == "rotation") {
            // One number is a heading: 90 becomes {0, 90, 0}. Three numbers set all the angles.
            if (node.is_number())
                p.rotation = {0, static_cast<float>(c.number(node, where, -360, 360)), 0};
            else
                p.rotation = c.vec3(node, where, -360, 360);
        } else if (!track && key == "scale") {
            if (node.is_number()) {
                // One number scales all three axes alike. The lower bound of 0.01 rules out a zero
                // scale, which would flatten the object, and a negative one, which would mirror
                // it.
                const float s = static_cast<float>(c.number(node, where, 0.01, 100));
                p.scale = {s, s, s};
            } else {
                p.scale = c.vec3(node, where, 0.01, 100);
            }
        } else {
            // Any other key must be a field of this prefab, so a misspelt key stops the load
            // instead of being silently dropped.
            const FieldRule* rule = nullptr;
            for (const FieldRule& f : prefab->fields)
                if (f.name == key) rule = &f;
            if (!rule) c.fail(Checker::line_of(node), where, "\"" + p.prefab + "\" has no field \"" + key + "\"");
            read_field(c, *rule, node, where, p);
        }
    }
    // Without this an entry that gives no place would land at station 0. The goal is exempt
    // because read_course has already asked for its "at".
    if (!track && !p.absolute && !t.get("at") && !fixed_prefab) c.fail(p.line, at, "missing at (or position)");
    return p;
}

void read_look(const Checker& c, const toml::table& t, CourseLook& look) {
    // Only the keys that are written change the look; the others keep the defaults of CourseLook.
    for (const auto& [key_node, node] : t) {
        const std::string key(key_node.str());
        const std::string where = "look." + key;
        if (key == "ground") {
            look.ground = c.material(node, where);
            // The verges are driven on: a ground the tyres do not know would grip like asphalt.
            if (!vehicle::VehicleSettings().ground(look.ground))
                c.fail(Checker::line_of(node), where, "the tyres know no ground \"" + look.ground + "\"");
        } else if (key == "fog")
            look.fog_color = c.color(node, where);
        else if (key == "fog_density")
            look.fog_density = static_cast<float>(c.number(node, where, 0, 0.1));
        else if (key == "ambient")
            look.ambient = c.color(node, where);
        else if (key == "sun") {
            const toml::array* a = node.as_array();
            if (!a || a->size() != 2) c.fail(Checker::line_of(node), where, "expected [pitch, heading]");
            // A pitch of at least 5 degrees keeps the sun above the horizon; 90 is straight
            // overhead.
            look.sun = {static_cast<float>(c.number(*a->get(0), where + "[0]", 5, 90)),
                        static_cast<float>(c.number(*a->get(1), where + "[1]", -360, 360))};
        } else if (key == "hazard") {
            look.hazard = c.text(node, where);
            // build_hazard treats whatever is not "water" as the void, so a misspelt "watr" has to
            // be stopped here.
            if (look.hazard != "water" && look.hazard != "void")
                c.fail(Checker::line_of(node), where, "expected \"water\" or \"void\"");
        } else if (key == "hazard_height")
            look.hazard_height = static_cast<float>(c.number(node, where, -100, -0.5));
        else if (key == "road_width")
            look.road_width = static_cast<float>(c.number(node, where, 4, 30));
        else if (key == "verge")
            look.verge = static_cast<float>(c.number(node, where, 0, 80));
        else if (key == "palette") {
            // The course's own colours: a tint over each named library material it uses.
            for (const auto& [name_node, tint] : c.table(node, where)) {
                // The key is the material's name, so an error reads "look.palette.asphalt". A
                // material that is not listed gets no entry in the palette.
                const std::string name(name_node.str());
                const std::string at = where + "." + name;
                if (!CourseLibrary::is_material(name))
                    c.fail(Checker::line_of(tint), at, "unknown material \"" + name + "\"");
                // Up to twice as bright as the library's own, to lighten as well as darken.
                const Vec3 v = c.vec3(tint, at, 0, 2);
                // A tint of [1.5, 1, 1] raises red by half and leaves green and blue as they are;
                // alpha stays 1.
                look.palette[name] = {v.x, v.y, v.z, 1};
            }
        } else
            c.fail(Checker::line_of(node), where, "unknown key");
    }
}

// [play] time = seconds, coins = [least, most], sky = "day" or "dusk": all three.
void read_play(const Checker& c, const toml::table& t, int line, CoursePlay& play) {
    // Flags record what was written, because the values cannot show it: coins = [0, 0] is allowed
    // and equals the defaults.
    bool time = false, coins = false, sky = false;
    for (const auto& [key_node, node] : t) {
        const std::string key(key_node.str());
        const std::string where = "play." + key;
        if (key == "time") {
            play.time = static_cast<float>(c.number(node, where, 1, 3600));
            time = true;
        } else if (key == "coins") {
            const toml::array* a = node.as_array();
            if (!a || a->size() != 2) c.fail(Checker::line_of(node), where, "expected [least, most]");
            int v[2];
            for (std::size_t i = 0; i < 2; ++i) {
                const std::string at = where + "[" + std::to_string(i) + "]";
                // The cast would cut 2.5 to 2, but the check on the next line throws before the
                // cut value is used.
                v[i] = static_cast<int>(c.number(*a->get(i), at, 0, 1000000));
                if (!a->get(i)->is_integer()) c.fail(Checker::line_of(*a->get(i)), at, "expected a whole number");
            }
            // Equal ends are allowed and make the payout fixed: [50, 50] leaves only 50 to draw.
            if (v[0] > v[1]) c.fail(Checker::line_of(node), where, "the least must not be more than the most");
            play.coin_min = v[0];
            play.coin_max = v[1];
            coins = true;
        } else if (key == "sky") {
            play.sky = c.text(node, where);
            if (play.sky != "day" && play.sky != "dusk")
                c.fail(Checker::line_of(node), where, "expected \"day\" or \"dusk\"");
            sky = true;
        } else {
            c.fail(Checker::line_of(node), where, "unknown key");
        }
    }
    // A missing key has no line of its own, so the error points at the [play] table. The first one
    // missing, in this order, is reported.
    if (!time) c.fail(line, "play", "missing time");
    if (!coins) c.fail(line, "play", "missing coins");
    if (!sky) c.fail(line, "play", "missing sky");
}

// [stars] three = seconds, two = seconds: both, the three-star time the shorter.
void read_stars(const Checker& c, const toml::table& t, int line, Course& course) {
    // No flags are needed here: a written time is at least 1, so a 0 left after the loop means
    // that the key is missing.
    for (const auto& [key_node, node] : t) {
        const std::string key(key_node.str());
        if (key == "three")
            course.three_stars = static_cast<float>(c.number(node, "stars.three", 1, 3600));
        else if (key == "two")
            course.two_stars = static_cast<float>(c.number(node, "stars.two", 1, 3600));
        else
            c.fail(Checker::line_of(node), "stars." + key, "unknown key");
    }
    if (course.three_stars == 0 || course.two_stars == 0) c.fail(line, "stars", "needs both three and two");
    // Comes after the test for missing values, or a file with only "three" would be told that its
    // times are in the wrong order. Equal times, 60 and 60, are refused too.
    if (course.three_stars >= course.two_stars) c.fail(line, "stars.three", "three stars must take less time than two");
}

// Every entry is tested before the list is handed back, which lets read_course dereference
// as_table() on each without a check of its own.
const toml::array& array_of_tables(const Checker& c, const toml::node& n, const std::string& where) {
    const toml::array* a = n.as_array();
    if (!a) c.fail(Checker::line_of(n), where, "expected a list of tables ([[" + where + "]])");
    for (std::size_t i = 0; i < a->size(); ++i)
        if (!a->get(i)->is_table())
            c.fail(Checker::line_of(*a->get(i)), where + "[" + std::to_string(i) + "]", "expected a table");
    return *a;
}

// Checks what needs the laid-out road: stations in range, the route, names that fields refer to.
void check_layout(const Checker& c, Course& course, int start_line, int goal_line, int route_line) {
    // The path is laid out here just to measure and check; prepare_course lays out its own. It
    // takes the look as well, so the whole file must have been read by now.
    const RoadPath path(course.road, course.look);
    const float length = path.length();
    if (length > course_limits::kMaxRoadLength) {
        std::ostringstream m;
        m << "the road is " << length << " m long; a course's road is at most " << course_limits::kMaxRoadLength
          << " m";
        c.fail(0, "road", m.str());
    }
    // Tests the far end only, as the number checks have already refused stations below 0. A
    // station exactly at the end of the road passes.
    auto in_road = [&](float station, int line, const std::string& where) {
        if (station > length) {
            std::ostringstream m;
            m << "station " << station << " is past the end of the road (" << length << " m)";
            c.fail(line, where, m.str());
        }
    };
    in_road(course.start_station, start_line, "start.at");
    in_road(course.goal_station, goal_line, "goal.at");
    if (course.goal_station <= course.start_station) c.fail(goal_line, "goal.at", "the goal must come after the start");
    // Names are gathered in a pass of their own, so a field may refer to an object that comes
    // later in the list. Only names written in the file count, not the ones prefabs give by
    // default.
    std::set<std::string> names;
    for (const Placement& p : course.objects)
        if (!p.name.empty()) names.insert(p.name);
    for (const Placement& p : course.objects) {
        const std::string at = p.section + "[" + std::to_string(p.index) + "]";
        // An absolute placement has no station to test.
        if (!p.absolute) in_road(p.station, p.line, at + ".at");
        for (const auto& [field, value] : p.fields)
            if (const auto* list = std::get_if<std::vector<std::string>>(&value.value))
                for (const std::string& n : *list)
                    if (!names.count(n)) c.fail(value.line, at + "." + field, "no object is named \"" + n + "\"");
    }
    if (course.route.size() < 2) c.fail(route_line, "route", "needs at least two points");
    // Stations must rise strictly: 0, 50, 50 fails at route[2]. Points do not keep their own
    // lines, so errors give the route's line and the index tells which point is meant.
    for (std::size_t i = 0; i < course.route.size(); ++i) {
        const std::string where = "route[" + std::to_string(i) + "]";
        in_road(course.route[i].station, route_line, where);
        if (i > 0 && course.route[i].station <= course.route[i - 1].station)
            c.fail(route_line, where, "stations must rise along the route");
    }
}

}  // namespace

Course read_course(std::string_view id, std::string_view text) {
    const Checker c(id);
    // Checked before parsing, so an oversized text costs no parsing work.
    if (text.size() > course_limits::kMaxFileBytes)
        c.fail(0, "",
               "the file is larger than " + std::to_string(course_limits::kMaxFileBytes) +
                   " bytes, the most a course file may hold");
    toml::table root;
    try {
        root = toml::parse(text, std::string(id));
    } catch (const toml::parse_error& e) {
        // The parser's exception becomes a CourseError, so callers such as prepare_course have one
        // type to catch for a faulty file.
        c.fail(static_cast<int>(e.source().begin.line), "", std::string(e.description()));
    }
    Course course;
    course.id = std::string(id);
    // Lines are remembered for check_layout, which runs when the nodes are no longer at hand.
    int start_line = 0, goal_line = 0, route_line = 0;
    // start_station has a default of 5, so its value cannot tell whether [start] was written.
    bool has_start = false, has_goal = false;
    std::map<std::string, int> counts;
    // toml++ walks a table in order of its keys, not as written: "goal" comes before "start", and
    // "obstacles" before "pickups". So no branch may rely on another having run, and checks across
    // keys wait until after the loop.
    for (const auto& [key_node, node] : root) {
        const std::string key(key_node.str());
        const int line = Checker::line_of(node);
        if (key == "title") {
            course.title = c.text(node, key);
            if (course.title.empty()) c.fail(line, key, "must not be empty");
        } else if (key == "level") {
            course.level = static_cast<int>(c.number(node, key, 1, 10));
            // A level of 2.5 was cut to 2 by the cast above; this test refuses it.
            if (!node.is_integer()) c.fail(line, key, "expected a whole number");
        } else if (key == "play") {
            read_play(c, c.table(node, key), line, course.play);
        } else if (key == "stars") {
            read_stars(c, c.table(node, key), line, course);
        } else if (key == "look") {
            read_look(c, c.table(node, key), course.look);
        } else if (key == "start") {
            const toml::table& t = c.table(node, key);
            start_line = line;
            has_start = true;
            // The loop may find nothing: an empty [start] is accepted and leaves the start at its
            // default.
            for (const auto& [k, v] : t) {
                if (std::string(k.str()) != "at")
                    c.fail(Checker::line_of(v), "start." + std::string(k.str()), "unknown key");
                course.start_station = static_cast<float>(c.number(v, "start.at", 0, 100000));
            }
        } else if (key == "goal") {
            const toml::table& t = c.table(node, key);
            goal_line = line;
            has_goal = true;
            // Asked for here because read_placement does not demand a place when the prefab is
            // fixed.
            if (!t.get("at")) c.fail(line, "goal", "missing at");
            Placement goal = read_placement(c, t, "goal", 0, PrefabKind::Goal, "goal_pad");
            // Copied out before the goal is moved into the list. The goal is both a number that
            // check_layout compares and an object that gets built like the rest.
            course.goal_station = goal.station;
            course.objects.push_back(std::move(goal));
        } else if (key == "route") {
            route_line = line;
            const toml::array* a = node.as_array();
            if (!a) c.fail(line, key, "expected a list of [station, speed] points");
            if (a->size() > course_limits::kMaxRoutePoints)
                c.fail(line, key,
                       std::to_string(a->size()) + " points; a route has at most " +
                           std::to_string(course_limits::kMaxRoutePoints));
            for (std::size_t i = 0; i < a->size(); ++i) {
                const std::string where = "route[" + std::to_string(i) + "]";
                // as_array gives null for an entry that is not a list, so that is tested before
                // its size.
                const toml::array* pt = a->get(i)->as_array();
                if (!pt || pt->size() < 2 || pt->size() > 3)
                    c.fail(Checker::line_of(*a->get(i)), where,
                           "expected [station, speed] or [station, speed, offset]");
                RoutePoint r;
                r.station = static_cast<float>(c.number(*pt->get(0), where + ".station", 0, 100000));
                r.speed = static_cast<float>(c.number(*pt->get(1), where + ".speed", 1, 300));
                // The third number is optional; without it the point lies on the centre line.
                if (pt->size() == 3) r.offset = static_cast<float>(c.number(*pt->get(2), where + ".offset", -30, 30));
                course.route.push_back(r);
            }
        } else {
            // The remaining keys must be the name of a section, which also settles the kind of
            // prefab its entries may use.
            const Section* section = nullptr;
            for (const Section& s : kSections)
                if (key == s.name) section = &s;
            if (!section) c.fail(line, key, "unknown key");
            const toml::array& list = array_of_tables(c, node, key);
            const bool track = section->kind == PrefabKind::Track;
            const std::size_t limit = track ? course_limits::kMaxRoadPieces : course_limits::kMaxPlacements;
            // The road has a limit of its own, while the other sections share one: with 30
            // obstacles already read, 20 pickups are tested as 50. A goal that has been read
            // counts too, as it sits in the same list.
            const std::size_t count = (track ? course.road.size() : course.objects.size()) + list.size();
            // Tested before the entries are read, so an overlong list is refused without building
            // its placements.
            if (count > limit) {
                const std::string what =
                    track ? " pieces; a road has at most " : " entries; the sections beside the road hold at most ";
                c.fail(line, key, std::to_string(count) + what + std::to_string(limit) + (track ? "" : " together"));
            }
            for (std::size_t i = 0; i < list.size(); ++i) {
                // The index counts within this section, not within course.objects, so errors match
                // the place in the file's own list.
                Placement p = read_placement(c, *list.get(i)->as_table(), key, static_cast<int>(i), section->kind);
                (section->kind == PrefabKind::Track ? course.road : course.objects).push_back(std::move(p));
            }
            counts[key] += static_cast<int>(list.size());
        }
    }
    // What a course cannot do without is checked once the loop has seen every key. [play], [stars]
    // and [look] may be left out and keep their defaults. A level of 0 means missing, since a
    // written one is at least 1.
    if (course.title.empty()) c.fail(0, "title", "missing");
    if (course.level == 0) c.fail(0, "level", "missing");
    if (course.road.empty()) c.fail(0, "road", "missing: a course needs at least one [[road]] piece");
    if (!has_start) c.fail(0, "start", "missing");
    if (!has_goal) c.fail(0, "goal", "missing");
    if (course.route.empty()) c.fail(0, "route", "missing");
    // Comes last because it needs the road, objects and route complete, and the checks above make
    // sure that there is a road to lay out.
    check_layout(c, course, start_line, goal_line, route_line);
    return course;
}

Course load_course(const std::filesystem::path& folder, std::string_view id) {
    const std::filesystem::path path = folder / (std::string(id) + ".toml");
    // Binary mode keeps line ends as they are, so the number of characters read agrees with the
    // file's size in bytes.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw CourseError(std::string(id) + ": cannot open " + path.string());
    // Read no more than one byte past the limit: the reader then says the file is too large. Room
    // for the file as it stands (and a byte more, to see it end), not for the limit: the game
    // reads every course at its start.
    std::error_code ec;
    // With an error code the call does not throw. On failure it returns the largest value, and
    // adding 1 would wrap to 0, so ec is tested before the size is used.
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    const std::size_t room =
        ec ? course_limits::kMaxFileBytes + 1
           : static_cast<std::size_t>(std::min<std::uintmax_t>(size + 1, course_limits::kMaxFileBytes + 1));
    // A file of 2000 bytes gets room for 2001, and the read then stops at the end of the file with
    // one byte to spare.
    std::string text(room, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Reading short of the room sets eof and fail, which is the normal case here, so only bad()
    // counts as an error.
    if (in.bad()) throw CourseError(std::string(id) + ": cannot read " + path.string());
    // Cuts off the unused zero bytes, which would otherwise reach the parser as part of the text.
    text.resize(static_cast<std::size_t>(in.gcount()));
    return read_course(id, text);
}

std::filesystem::path course_folder() {
    return game_course_folder();
}

std::string course_id(int level) {
    char id[16];
    // Pads to two digits: 3 gives "level_03" and 10 gives "level_10". The result is also the
    // file's name without its extension.
    std::snprintf(id, sizeof id, "level_%02d", level);
    return id;
}

}  // namespace content
