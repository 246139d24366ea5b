// Track pieces: straights, curves, banked turns, slopes, jump ramps, their gaps and landings, bridges and
// narrow planks. Each is a road surface with kerbs and grass (or sand) verges on either side, as
// solid slabs, and a low barrier where the verge meets the water or the drop; bridges and planks
// stand on posts over the water or the drop instead, with guard rails that funnel a wider approach
// into them.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <unordered_map>

#include "content/library/course_library.hpp"
#include "content/library/mesh_shapes.hpp"
#include "content/prefabs/prefab_library.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/physics/box_collider.hpp"
#include "platform/engine/physics/mesh_collider.hpp"
#include "platform/engine/render/mesh_renderer.hpp"

namespace content {

namespace {

using engine::Vec3;

constexpr float kKerbWidth = 0.8f;
constexpr float kRoadDepth = 0.6f;
constexpr float kBarrierHeight = 1.1f;
constexpr float kBarrierWidth = 0.5f;
// How close to another stretch of road a barrier may stand: a car's width past its kerb.
constexpr float kBarrierClearance = 2.5f;
// The side of the squares the course's barriers are cut into for drawing: a view along the road takes
// a handful of pieces, and leaves out the rest of the course's. (Each piece is a draw of its own, which
// costs a software renderer about what a few hundred triangles do: squares of 48 m made level 10's
// frames slower than the one mesh.)
constexpr float kBarrierCell = 120;

// Centre-line sections every few metres (every few degrees on curves), in the piece's own space.
std::vector<shapes::Section> sections(const RoadSegment& seg, bool flat_base) {
    float step = seg.shape == PieceShape::Straight ? seg.length : 4.0f;
    if (seg.shape == PieceShape::Curve) step = std::min(4.0f, seg.radius * 4 * engine::kDegToRad);
    if (seg.shape == PieceShape::Ramp && !flat_base) step = seg.length;
    // A landing's bends in short steps, so its surface follows them closely.
    if (seg.shape == PieceShape::Landing && !flat_base) step = 0.75f;
    const int n = std::max(1, static_cast<int>(std::ceil(seg.length / step)));
    std::vector<shapes::Section> out;
    for (int i = 0; i <= n; ++i) {
        const float s = seg.length * static_cast<float>(i) / static_cast<float>(n);
        const RoadSegment::Local l = seg.local_at(s);
        Vec3 c = l.position;
        if (flat_base && (seg.shape == PieceShape::Ramp || seg.shape == PieceShape::Landing)) c.y = 0;
        out.push_back({c, l.right, l.up, s});
    }
    return out;
}

// Everything the meshes of a piece depend on, as a cache key.
std::string key_of(const RoadSegment& seg, const CourseLook& look, const char* part) {
    std::ostringstream k;
    // A new field that changes a mesh must join this key, or two different pieces would share one
    // mesh. The height above the hazard is here because verge_depth follows from it; over a void
    // the depth is fixed, so one constant stands in.
    k << "track:" << part << ':' << static_cast<int>(seg.shape) << ':' << seg.length << ':' << seg.angle << ':'
      << seg.radius << ':' << seg.rise << ':' << seg.bank << ':' << seg.width << ':' << seg.verge << ':' << seg.kerbs
      << ':' << (look.hazard == "void" ? -1.0f : seg.start.position.y - look.hazard_height);
    return k.str();
}

// How deep the verges reach: into the water, or a cliff face above the drop.
float verge_depth(const RoadSegment& seg, const CourseLook& look) {
    if (look.hazard == "void") return 7;
    // The extra 0.8 m carries the verge below the hazard's surface: a start at 5 over a hazard at
    // 2 gives 3.8 m. Only the segment's start height counts, and a start at or below the hazard
    // still gets 1 m.
    return std::max(1.0f, seg.start.position.y - look.hazard_height + 0.8f);
}

// A null mesh means the piece has no such part, and surface skips it.
struct TrackMeshes {
    engine::MeshPtr road, kerb_left, kerb_right, verge_left, verge_right;
};

TrackMeshes track_meshes(CourseLibrary& lib, const RoadSegment& seg, const CourseLook& look) {
    TrackMeshes m;
    if (seg.shape == PieceShape::Gap) return m;
    const float half = seg.width / 2;
    const float v_metres = seg.width;
    m.road = lib.mesh(key_of(seg, look, "road"), [&] {
        return shapes::ribbon("road", sections(seg, false), -half, half, v_metres,
                              seg.shape == PieceShape::Ramp || seg.shape == PieceShape::Landing ? seg.rise + kRoadDepth
                                                                                                : kRoadDepth);
    });
    float edge = half;
    if (seg.kerbs) {
        m.kerb_left = lib.mesh(key_of(seg, look, "kerb_l"), [&] {
            return shapes::ribbon("kerb", sections(seg, true), -half - kKerbWidth, -half, 2, kRoadDepth);
        });
        m.kerb_right = lib.mesh(key_of(seg, look, "kerb_r"), [&] {
            return shapes::ribbon("kerb", sections(seg, true), half, half + kKerbWidth, 2, kRoadDepth);
        });
        edge += kKerbWidth;
    }
    if (seg.verge > 0) {
        const float depth = verge_depth(seg, look);
        m.verge_left = lib.mesh(key_of(seg, look, "verge_l"), [&] {
            return shapes::ribbon("verge", sections(seg, true), -edge - seg.verge, -edge, 8, depth);
        });
        m.verge_right = lib.mesh(key_of(seg, look, "verge_r"), [&] {
            return shapes::ribbon("verge", sections(seg, true), edge, edge + seg.verge, 8, depth);
        });
    }
    return m;
}

// Pieces whose edges a barrier lines: the ordinary road, not the jumps, the bridges and the planks.
bool lined(const RoadSegment& seg, const CourseLook& look) {
    if (look.hazard != "water" && look.hazard != "void") return false;
    if (seg.shape == PieceShape::Gap || seg.shape == PieceShape::Ramp || seg.shape == PieceShape::Landing) return false;
    return seg.piece->prefab != "bridge" && seg.piece->prefab != "plank";
}

float outer_edge(const RoadSegment& seg) { return seg.width / 2 + (seg.kerbs ? kKerbWidth : 0) + seg.verge; }

}  // namespace

// Centre points of the whole road every 2 m, with how far beside each a barrier may not stand,
// in cells of a grid so a look-up visits only the points near it; and every barrier of the course
// in one mesh, drawn in one call.
struct TrackShared {
    struct Sample {
        float station;
        Vec3 centre;
        float reach;
    };
    static constexpr float kCell = 16;
    std::unordered_map<std::int64_t, std::vector<Sample>> cells;
    engine::Mesh barriers;

    static std::int64_t key(int cx, int cz) { return (static_cast<std::int64_t>(cx) << 32) ^ static_cast<std::uint32_t>(cz); }
    static int cell_of(float v) { return static_cast<int>(std::floor(v / kCell)); }

    explicit TrackShared(const RoadPath& road) {
        for (const RoadSegment& seg : road.segments())
            for (float s = 0; s <= seg.length; s += 2) {
                const Vec3 c = road.point(seg.start_station + s);
                cells[key(cell_of(c.x), cell_of(c.z))].push_back(
                    {seg.start_station + s, c, seg.width / 2 + kKerbWidth + kBarrierClearance});
            }
    }

    // True where a point of the course lies on or beside the road of another stretch than the
    // stations lo to hi, so a barrier there would stand in the way (a course that passes close to itself).
    bool beside_road(Vec3 q, float lo, float hi) const {
        const int cx = cell_of(q.x), cz = cell_of(q.z);
        for (int dx = -1; dx <= 1; ++dx)
            for (int dz = -1; dz <= 1; ++dz) {
                auto it = cells.find(key(cx + dx, cz + dz));
                if (it == cells.end()) continue;
                for (const Sample& r : it->second) {
                    if (r.station > lo && r.station < hi) continue;
                    const float ex = q.x - r.centre.x, ez = q.z - r.centre.z;
                    if (ex * ex + ez * ez < r.reach * r.reach && std::fabs(q.y - r.centre.y) < 4) return true;
                }
            }
        return false;
    }
};

namespace {

// One run of barrier: sections of the piece raised to the barrier's top, and its inner and outer
// offsets from the centre line.
struct BarrierRun {
    std::vector<shapes::Section> sections;
    float inner = 0, outer = 0;
};

// The barrier along one side's outer edge, as runs of sections; a run breaks where the barrier
// would stand beside another stretch of road.
std::vector<BarrierRun> barrier_runs(const TrackShared& grid, const RoadSegment& seg, float side) {
    const float outer = outer_edge(seg);
    const float a = side < 0 ? -outer : outer - kBarrierWidth, b = side < 0 ? -outer + kBarrierWidth : outer;
    const float lo = seg.start_station - 20, hi = seg.start_station + seg.length + 20;
    std::vector<BarrierRun> out;
    BarrierRun run{{}, a, b};
    auto flush = [&] {
        if (run.sections.size() >= 2) out.push_back(run);
        run.sections.clear();
    };
    for (shapes::Section s : sections(seg, true)) {
        const Vec3 at = to_course(seg.start, s.centre + s.right * ((a + b) / 2));
        if (grid.beside_road(at, lo, hi)) {
            flush();
            continue;
        }
        s.centre = s.centre + s.up * kBarrierHeight;
        run.sections.push_back(s);
    }
    flush();
    return out;
}

// A barrier run drawn as part of the course's one barrier mesh and held by a chain of boxes
// (solid blocks, which a car pressed against them cannot slip through as it can a sheet of
// triangles). The boxes are wider than the drawn barrier, on the water's side. `frame` is where
// `parent` stands in the course.
void build_barrier(BuildContext& ctx, engine::Object& parent, const RoadFrame& frame, const BarrierRun& run,
                   float side) {
    engine::Object& o = ctx.world.create_object("Barrier", &parent);
    if (!ctx.track_shared) ctx.track_shared = std::make_shared<TrackShared>(ctx.road);
    engine::Mesh& all = ctx.track_shared->barriers;
    if (all.vertices.empty()) {
        // Drawn once every piece has added its runs.
        ctx.links.push_back([&ctx, shared = ctx.track_shared] {
            engine::Mesh& m = shared->barriers;
            m.name = "barriers";
            m.bounds_min = m.bounds_max = m.vertices.front().position;
            for (const engine::Vertex& v : m.vertices) {
                m.bounds_min = {std::min(m.bounds_min.x, v.position.x), std::min(m.bounds_min.y, v.position.y),
                                std::min(m.bounds_min.z, v.position.z)};
                m.bounds_max = {std::max(m.bounds_max.x, v.position.x), std::max(m.bounds_max.y, v.position.y),
                                std::max(m.bounds_max.z, v.position.z)};
            }
            // In pieces of a few dozen metres, so the view draws only the barriers near it.
            engine::Object& drawn = ctx.world.create_object("Barriers", &ctx.course);
            const std::vector<engine::MaterialPtr> concrete{prefab::material(ctx, "concrete")};
            for (const engine::MeshPtr& piece : shapes::cut_into_cells(m, kBarrierCell))
                ctx.world.create_object("Barrier Piece", &drawn)
                    .add_component<engine::MeshRenderer>(piece, concrete)
                    .set_casts_shadows(false);
            m = {};
        });
    }
    // Drawn in steps of at most a quarter of a piece's cell, so a long straight's barrier can be cut up
    // too (the sections of a straight lie on one line: what lies between them is their blend).
    std::vector<shapes::Section> drawn;
    for (std::size_t i = 0; i < run.sections.size(); ++i) {
        const shapes::Section& s1 = run.sections[i];
        if (i > 0) {
            const shapes::Section& s0 = run.sections[i - 1];
            const int steps = static_cast<int>(std::ceil((s1.distance - s0.distance) / (kBarrierCell / 4)));
            for (int k = 1; k < steps; ++k) {
                const float t = static_cast<float>(k) / static_cast<float>(steps);
                drawn.push_back({s0.centre + (s1.centre - s0.centre) * t, s0.right, s0.up,
                                 s0.distance + (s1.distance - s0.distance) * t});
            }
        }
        drawn.push_back(s1);
    }
    const engine::MeshPtr ribbon = shapes::ribbon("barrier", drawn, run.inner, run.outer, 3, kBarrierHeight);
    const auto first = static_cast<std::uint32_t>(all.vertices.size());
    const Vec3 origin = to_course(frame, {});
    for (engine::Vertex v : ribbon->vertices) {
        v.position = to_course(frame, v.position);
        v.normal = to_course(frame, v.normal) - origin;
        all.vertices.push_back(v);
    }
    for (std::uint32_t i : ribbon->indices) all.indices.push_back(first + i);
    constexpr float kSolidWidth = kBarrierWidth + 0.6f;
    const float across = (run.inner + run.outer) / 2 + side * (kSolidWidth - kBarrierWidth) / 2;
    for (std::size_t i = 1; i < run.sections.size(); ++i) {
        const shapes::Section& s0 = run.sections[i - 1];
        const shapes::Section& s1 = run.sections[i];
        const Vec3 p0 = s0.centre + s0.right * across - s0.up * (kBarrierHeight / 2);
        const Vec3 p1 = s1.centre + s1.right * across - s1.up * (kBarrierHeight / 2);
        const Vec3 d = p1 - p0;
        const float len = d.length();
        if (len < 0.01f) continue;
        engine::Object& block = ctx.world.create_object("Barrier Block", &o);
        block.transform().set_local_position((p0 + p1) * 0.5f);
        const float yaw = std::atan2(d.x, d.z) / engine::kDegToRad;
        const float pitch = -std::asin(std::clamp(d.y / len, -1.0f, 1.0f)) / engine::kDegToRad;
        block.transform().set_local_euler_angles({pitch, yaw, 0});
        // A little longer than the step, so neighbouring blocks overlap at the joints of a bend.
        block.add_component<engine::BoxCollider>(Vec3{kSolidWidth, kBarrierHeight, len + 0.6f})
            .set_material(ctx.library.surface("concrete"));
    }
}

void surface(BuildContext& ctx, engine::Object& piece, const char* name, const engine::MeshPtr& mesh,
             const std::string& material) {
    if (!mesh) return;
    engine::Object& o = ctx.world.create_object(name, &piece);
    // Flat ground casts no shadow worth drawing.
    o.add_component<engine::MeshRenderer>(mesh, std::vector<engine::MaterialPtr>{prefab::material(ctx, material)})
        .set_casts_shadows(false);
    o.add_component<engine::MeshCollider>(mesh).set_material(ctx.library.surface(material));
}

// Guard rails from the bridge's edges out to the approaching road's barriers, so a car on the
// approach's kerb or verge is steered onto the bridge instead of into the water beside it. They
// follow the approaching piece (straight or bend), widening from the bridge's edge to its barrier.
void approach_rails(BuildContext& ctx, const RoadSegment& seg) {
    const auto& all = ctx.road.segments();
    const auto index = static_cast<std::size_t>(&seg - all.data());
    if (index == 0 || index >= all.size()) return;
    const RoadSegment& before = all[index - 1];
    if (!lined(before, ctx.data.look)) return;
    const float half = seg.width / 2, outer = outer_edge(before);
    const float spread = outer - half;
    if (spread < 0.3f) return;
    // Long enough that a car meets it at a glancing angle.
    const float reach = std::min(std::clamp(spread * 2.5f, 6.0f, 45.0f), before.length);
    engine::Object& o = ctx.world.create_object("Approach Rails", &ctx.course);
    o.transform().set_local_position(before.start.position);
    o.transform().set_local_euler_angles({0, before.start.heading, 0});
    for (float side : {-1.0f, 1.0f}) {
        std::vector<shapes::Section> run;
        constexpr int kSteps = 12;
        for (int i = 0; i <= kSteps; ++i) {
            const float back = reach * static_cast<float>(kSteps - i) / kSteps;
            const RoadSegment::Local l = before.local_at(before.length - back);
            // The rail's inner face: from the barrier's line out on the verge in to the bridge's edge.
            const float inner = half + spread * back / reach;
            const float centre = side * (inner + kBarrierWidth / 2);
            run.push_back({l.position + l.right * centre + l.up * kBarrierHeight, l.right, l.up, reach - back});
        }
        build_barrier(ctx, o, before.start, BarrierRun{run, -kBarrierWidth / 2, kBarrierWidth / 2}, side);
    }
}

// Rails along both edges and posts down to the water or into the drop.
void bridge_frame(BuildContext& ctx, engine::Object& piece, const RoadSegment& seg) {
    const float half = seg.width / 2;
    if (seg.rails) {
        auto rail = prefab::box(ctx.library, {0.2f, 0.2f, seg.length});
        auto post = prefab::box(ctx.library, {0.2f, 1.0f, 0.2f});
        for (float side : {-1.0f, 1.0f}) {
            engine::Object& r =
                prefab::part(ctx, piece, "Rail", {side * (half - 0.1f), 0.9f, seg.length / 2}, rail, "wood");
            // One box stands in for the rail and the space under it: centred 0.4 below the rail's
            // 0.9, it spans from the road at 0 to the rail's top at 1.
            r.add_component<engine::BoxCollider>(Vec3{0.2f, 1.0f, seg.length}, Vec3{0, -0.4f, 0});
            for (float z = 1; z < seg.length; z += 3)
                prefab::part(ctx, piece, "Post", {side * (half - 0.1f), 0.5f, z}, post, "wood");
        }
    }
    // Over a hazard the pillars end under its surface: a deck at 5 over a hazard at 2 gives 4 m,
    // which hangs from 4.4 down to 0.4.
    const float low = ctx.data.look.hazard == "void" ? 12.0f : seg.start.position.y - ctx.data.look.hazard_height + 1;
    auto pillar = prefab::cylinder(ctx.library, 0.35f, low);
    // Pairs stand at 4, 16, 28 m and so on; a bridge of 4 m or less gets none.
    for (float z = 4; z < seg.length; z += 12)
        for (float side : {-1.0f, 1.0f})
            prefab::part(ctx, piece, "Pillar", {side * (half - 0.4f), -low / 2 - kRoadDepth, z}, pillar, "wood");
}

engine::Object& build_track(BuildContext& ctx, const RoadSegment& seg) {
    const Placement& p = *seg.piece;
    engine::Object& piece = ctx.world.create_object(
        p.name.empty() ? "Track " + std::to_string(p.index + 1) + " " + p.prefab : p.name, &ctx.course);
    piece.transform().set_local_position(seg.start.position);
    piece.transform().set_local_euler_angles({0, seg.start.heading, 0});
    const TrackMeshes m = track_meshes(ctx.library, seg, ctx.data.look);
    surface(ctx, piece, "Road", m.road, seg.surface);
    surface(ctx, piece, "Kerb", m.kerb_left, "kerb");
    surface(ctx, piece, "Kerb", m.kerb_right, "kerb");
    surface(ctx, piece, "Verge", m.verge_left, ctx.data.look.ground);
    surface(ctx, piece, "Verge", m.verge_right, ctx.data.look.ground);
    if (p.prefab == "bridge" || p.prefab == "plank") bridge_frame(ctx, piece, seg);
    if (p.prefab == "bridge") approach_rails(ctx, seg);
    if (lined(seg, ctx.data.look)) {
        if (!ctx.track_shared) ctx.track_shared = std::make_shared<TrackShared>(ctx.road);
        for (float side : {-1.0f, 1.0f})
            for (const BarrierRun& run : barrier_runs(*ctx.track_shared, seg, side)) build_barrier(ctx, piece, seg.start, run, side);
    }
    return piece;
}

Prefab track(const char* name, std::vector<FieldRule> shape_rules) {
    Prefab p;
    p.name = name;
    p.kind = PrefabKind::Track;
    p.fields = std::move(shape_rules);
    for (FieldRule f : {prefab::number("width", 2.5, 30), prefab::number("verge", 0, 80), prefab::flag("kerbs"),
                        prefab::flag("rails"), prefab::text("surface")})
        p.fields.push_back(std::move(f));
    p.build_track = build_track;
    // The meshes are dropped here because the call is made for what it leaves in the library. It
    // must get the same segment and look as build_track, or the keys differ.
    p.prepare_track = [](CourseLibrary& lib, const RoadSegment& seg, const CourseLook& look) {
        track_meshes(lib, seg, look);
    };
    return p;
}

}  // namespace

void add_track_prefabs(PrefabLibrary& lib) {
    const FieldRule length = prefab::number("length", 1, 600);
    lib.add(track("straight", {length}));
    lib.add(track("curve", {prefab::number("angle", -180, 180), prefab::number("radius", 8, 600)}));
    lib.add(track("banked_curve", {prefab::number("angle", -180, 180), prefab::number("radius", 8, 600),
                                   prefab::number("bank", 0, 35)}));
    lib.add(track("slope", {length, prefab::number("rise", -40, 40)}));
    lib.add(track("ramp", {prefab::number("length", 3, 40), prefab::number("rise", 0.2, 6)}));
    lib.add(track("gap", {prefab::number("length", 1, 40), prefab::number("drop", -10, 10)}));
    // The far side of a gap: a deck at the ramp's lip height (rise), then a slope down to the road.
    lib.add(track("landing", {prefab::number("rise", 0.2, 6), prefab::number("deck", 0, 40),
                              prefab::number("slope", 2, 30)}));
    lib.add(track("bridge", {length}));
    lib.add(track("plank", {length}));
}

}  // namespace content
