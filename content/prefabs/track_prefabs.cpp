// Track pieces: straights, curves, banked turns, slopes, jump ramps and their gaps, bridges and
// narrow planks. Each is a road surface with kerbs and grass (or sand) verges on either side, as
// solid slabs; bridges and planks stand on posts over the water or the drop instead.
#include <algorithm>
#include <cmath>
#include <sstream>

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

// Turns a road segment into a world object made of road, kerb and verge slabs, each both drawn and
// driven on. build_track puts the piece at the segment's start, gets the meshes from track_meshes
// and hangs each one under it through surface; bridges and planks also go through bridge_frame.
// Meshes come from the library under a key from key_of, so prepare_track can have them made
// beforehand and build_track then asks for the same keys. add_track_prefabs ties these functions
// to prefab names, each with its own shape fields plus a shared set.
constexpr float kKerbWidth = 0.8f;
constexpr float kRoadDepth = 0.6f;

// Centre-line sections every few metres (every few degrees on curves), in the piece's own space.
std::vector<shapes::Section> sections(const RoadSegment& seg, bool flat_base) {
    float step = seg.shape == PieceShape::Straight ? seg.length : 4.0f;
    // Four degrees of arc, as radius times angle: 0.56 m at radius 8. From a radius of about 57 m
    // the 4 m cap takes over.
    if (seg.shape == PieceShape::Curve) step = std::min(4.0f, seg.radius * 4 * engine::kDegToRad);
    // One span gives the ramp's road a straight top from end to end. Its kerbs and verges pass
    // flat_base and keep the 4 m steps.
    if (seg.shape == PieceShape::Ramp && !flat_base) step = seg.length;
    // Rounding up keeps sections no further apart than the step: 10 m at a step of 4 gives 3
    // spans, so 4 sections 3.33 m apart.
    const int n = std::max(1, static_cast<int>(std::ceil(seg.length / step)));
    std::vector<shapes::Section> out;
    for (int i = 0; i <= n; ++i) {
        const float s = seg.length * static_cast<float>(i) / static_cast<float>(n);
        const RoadSegment::Local l = seg.local_at(s);
        Vec3 c = l.position;
        // Beside a ramp the kerbs and verges stay at ground level while the road climbs between
        // them.
        if (flat_base && seg.shape == PieceShape::Ramp) c.y = 0;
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

// The mesh builders capture locals by reference, so the library must run them before this returns,
// not keep them for later.
TrackMeshes track_meshes(CourseLibrary& lib, const RoadSegment& seg, const CourseLook& look) {
    TrackMeshes m;
    if (seg.shape == PieceShape::Gap) return m;
    const float half = seg.width / 2;
    const float v_metres = seg.width;
    m.road = lib.mesh(key_of(seg, look, "road"), [&] {
        // A ramp's slab is thicker by its rise, so the high end still reaches the ground: a rise
        // of 3 gives 3.6 m, from 3 m up to 0.6 m below.
        return shapes::ribbon("road", sections(seg, false), -half, half, v_metres,
                              seg.shape == PieceShape::Ramp ? seg.rise + kRoadDepth : kRoadDepth);
    });
    // The outer edge of what is built so far, where the verges begin. A width of 8 gives 4, or 4.8
    // with kerbs, so a 10 m verge then runs from 4.8 to 14.8.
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

// One material name picks both the drawn material and the physics surface, so a new name has to
// exist in both lookups.
void surface(BuildContext& ctx, engine::Object& piece, const char* name, const engine::MeshPtr& mesh,
             const std::string& material) {
    if (!mesh) return;
    engine::Object& o = ctx.world.create_object(name, &piece);
    // Flat ground casts no shadow worth drawing.
    o.add_component<engine::MeshRenderer>(mesh, std::vector<engine::MaterialPtr>{ctx.library.material(material)})
        .set_casts_shadows(false);
    o.add_component<engine::MeshCollider>(mesh).set_material(ctx.library.surface(material));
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
    // Only the heading goes on the transform; slope and bank must come from the sections, which
    // are in the piece's own space.
    piece.transform().set_local_euler_angles({0, seg.start.heading, 0});
    const TrackMeshes m = track_meshes(ctx.library, seg, ctx.data.look);
    surface(ctx, piece, "Road", m.road, seg.surface);
    surface(ctx, piece, "Kerb", m.kerb_left, "kerb");
    surface(ctx, piece, "Kerb", m.kerb_right, "kerb");
    surface(ctx, piece, "Verge", m.verge_left, ctx.data.look.ground);
    surface(ctx, piece, "Verge", m.verge_right, ctx.data.look.ground);
    if (p.prefab == "bridge" || p.prefab == "plank") bridge_frame(ctx, piece, seg);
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

// build_track compares the names "bridge" and "plank" as text, so renaming either here takes away
// its posts and rails.
void add_track_prefabs(PrefabLibrary& lib) {
    const FieldRule length = prefab::number("length", 1, 600);
    lib.add(track("straight", {length}));
    lib.add(track("curve", {prefab::number("angle", -180, 180), prefab::number("radius", 8, 600)}));
    lib.add(track("banked_curve", {prefab::number("angle", -180, 180), prefab::number("radius", 8, 600),
                                   prefab::number("bank", 0, 35)}));
    lib.add(track("slope", {length, prefab::number("rise", -40, 40)}));
    lib.add(track("ramp", {prefab::number("length", 3, 40), prefab::number("rise", 0.2, 6)}));
    lib.add(track("gap", {prefab::number("length", 1, 40), prefab::number("drop", -10, 10)}));
    lib.add(track("bridge", {length}));
    lib.add(track("plank", {length}));
}

}  // namespace content
