// Building ribbons, cones and the diamond from triangles.
#include "content/library/mesh_shapes.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "platform/engine/render/mesh_builder.hpp"

namespace content::shapes {

namespace {

using engine::Vec2;
using engine::Vec3;

using Builder = engine::MeshBuilder;

// A band of quads between two rows of points, one row per section.
void band(Builder& b, const std::vector<Vec3>& from, const std::vector<Vec3>& to, const std::vector<float>& v,
          Vec3 normal_hint, float u0, float u1, bool per_section_normal, const std::vector<Vec3>& normals) {
    // Vertex numbers of the previous section. Neighbouring quads share them, so 5 sections make 10
    // vertices and 8 triangles, and a single section makes no triangle.
    std::uint32_t prev_a = 0, prev_b = 0;
    for (std::size_t i = 0; i < from.size(); ++i) {
        // The rows `to`, `v` and, when used, `normals` are indexed along with `from` and must be
        // at least as long.
        const Vec3 n = per_section_normal ? normals[i] : normal_hint;
        const std::uint32_t a = b.vertex(from[i], n, {u0, v[i]});
        const std::uint32_t c = b.vertex(to[i], n, {u1, v[i]});
        if (i > 0) {
            // This order makes the quad face up when `from` is the left row and `to` the right
            // one. Swapping the two rows turns the band over.
            b.tri(prev_a, c, prev_b);
            b.tri(prev_a, a, c);
        }
        prev_a = a;
        prev_b = c;
    }
}

}  // namespace

engine::MeshPtr gable_roof(float width, float depth, float height) {
    Builder b("gable_roof");
    const float x = width / 2, z = depth / 2;
    // Front and back corners at the eaves, y = 0, then the two ends of the ridge, which runs along
    // x above the middle.
    const Vec3 fl{-x, 0, z}, fr{x, 0, z}, bl{-x, 0, -z}, br{x, 0, -z}, rl{-x, height, 0}, rr{x, height, 0};
    // Slopes, seen from outside: front (+z) and back (-z).
    b.quad(fl, fr, rr, rl, {width / 2, 1});
    b.quad(br, bl, rl, rr, {width / 2, 1});
    // Gable ends, left (-x) and right (+x), and the underside.
    b.flat(bl, fl, rl);
    b.flat(fr, br, rr);
    b.quad(fl, bl, br, fr);
    return b.done();
}

engine::MeshPtr hoop(float radius, float tube, int segments, int sides) {
    Builder b("hoop");
    constexpr float kTau = 6.2831853f;
    // Rows of vertices around the tube, one row per step around the hoop (the last repeats the first).
    for (int i = 0; i <= segments; ++i) {
        // Both counts are divisors, so segments and sides must be at least 1. The repeated last
        // row and column let the picture's coordinates reach 1 where the hoop closes, instead of
        // jumping back to 0.
        const float a = kTau * static_cast<float>(i) / static_cast<float>(segments);
        const Vec3 out{std::cos(a), 0, std::sin(a)};
        for (int j = 0; j <= sides; ++j) {
            const float t = kTau * static_cast<float>(j) / static_cast<float>(sides);
            // Points straight out from the middle of the tube: away from the hoop's axis at t = 0,
            // up after a quarter turn.
            const Vec3 n = out * std::cos(t) + Vec3{0, std::sin(t), 0};
            // `radius` reaches the middle of the tube, so radius 1 with tube 0.1 spans 0.9 to 1.1
            // from the axis.
            b.vertex(out * radius + n * tube, n,
                     {static_cast<float>(i) / static_cast<float>(segments), static_cast<float>(j) / static_cast<float>(sides)});
        }
    }
    const auto row = static_cast<std::uint32_t>(sides + 1);
    for (int i = 0; i < segments; ++i)
        for (int j = 0; j < sides; ++j) {
            // Vertices were added ring by ring, so with 8 sides a row is 9 long: i = 2, j = 3 is
            // vertex 21, and c = 30 is the same spot on the next ring.
            const std::uint32_t a = static_cast<std::uint32_t>(i) * row + static_cast<std::uint32_t>(j);
            const std::uint32_t c = a + row;
            b.tri(a, a + 1, c + 1);
            b.tri(a, c + 1, c);
        }
    return b.done();
}

engine::MeshPtr ribbon(const char* name, const std::vector<Section>& path, float left, float right, float v_metres,
                       float depth) {
    Builder b(name);
    const std::size_t n = path.size();
    std::vector<Vec3> top_l(n), top_r(n), bot_l(n), bot_r(n), ups(n), downs(n), lefts(n), rights(n);
    std::vector<float> v(n), vside(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Section& s = path[i];
        // `left` and `right` are signed offsets along the section's right vector: -4 and 4 give a
        // strip 8 wide about the centre line.
        top_l[i] = s.centre + s.right * left;
        top_r[i] = s.centre + s.right * right;
        bot_l[i] = top_l[i] - s.up * depth;
        bot_r[i] = top_r[i] - s.up * depth;
        ups[i] = s.up;
        downs[i] = -s.up;
        rights[i] = s.right;
        lefts[i] = -s.right;
        // Taken from distance, not from the section's number, so unevenly spaced sections do not
        // stretch the picture. With v_metres 10, distance 30 gives v = 3.
        v[i] = s.distance / v_metres;
        // The floor of 0.5 avoids dividing by zero for a flat ribbon and keeps thin edges from
        // repeating too often: at distance 10, depth 0.2 gives 20 and depth 2 gives 5.
        vside[i] = s.distance / std::max(depth, 0.5f);
    }
    // Seen from above, left to right across and forward along, the top faces up.
    band(b, top_l, top_r, v, {}, 0, 1, true, ups);
    // Without depth the ribbon is a single sheet facing up. With it the path must hold at least
    // one section, as the caps use the first and the last.
    if (depth > 0) {
        // Right comes before left here so that the band faces down; u runs from 1 to 0 to keep
        // each side's coordinate the same as on top.
        band(b, bot_r, bot_l, v, {}, 1, 0, true, downs);
        band(b, bot_l, top_l, vside, {}, 0, 1, true, lefts);
        band(b, top_r, bot_r, vside, {}, 0, 1, true, rights);
        // End caps.
        for (std::size_t i : {std::size_t{0}, n - 1}) {
            // Right cross up points along the path. The start cap must look backwards, hence the
            // flip for the first section.
            Vec3 fwd = engine::cross(path[i].right, path[i].up);
            if (i == 0) fwd = -fwd;
            // The caps get vertices of their own because their normals differ from those of the
            // bands they meet; sharing would smooth the edge.
            const std::uint32_t a = b.vertex(top_l[i], fwd, {0, 1});
            const std::uint32_t c = b.vertex(top_r[i], fwd, {1, 1});
            const std::uint32_t d = b.vertex(bot_r[i], fwd, {1, 0});
            const std::uint32_t e = b.vertex(bot_l[i], fwd, {0, 0});
            // The two caps face opposite ways, so their triangles run in opposite orders to agree
            // with fwd.
            if (i == 0) {
                b.tri(a, c, d);
                b.tri(a, d, e);
            } else {
                b.tri(a, d, c);
                b.tri(a, e, d);
            }
        }
    }
    return b.done();
}

engine::MeshPtr cone(float radius, float height, int segments) {
    Builder b("cone");
    const Vec3 tip{0, height, 0};
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2 * engine::kPi * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = 2 * engine::kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
        const Vec3 p0{radius * std::sin(a0), 0, radius * std::cos(a0)};
        const Vec3 p1{radius * std::sin(a1), 0, radius * std::cos(a1)};
        // The side goes round p0, p1, tip to face outwards. The base, at y = 0, takes p1 before p0
        // so that it faces down.
        b.flat(p0, p1, tip);
        b.flat(p1, p0, {0, 0, 0});
    }
    return b.done();
}

engine::MeshPtr diamond(float radius, float height) {
    Builder b("diamond");
    // Centred on the origin, with the widest ring at y = 0, unlike the cone, which stands on its
    // base.
    const Vec3 top{0, height / 2, 0}, bottom{0, -height / 2, 0};
    constexpr int kSides = 8;
    for (int i = 0; i < kSides; ++i) {
        const float a0 = 2 * engine::kPi * static_cast<float>(i) / kSides;
        const float a1 = 2 * engine::kPi * static_cast<float>(i + 1) / kSides;
        const Vec3 p0{radius * std::sin(a0), 0, radius * std::cos(a0)};
        const Vec3 p1{radius * std::sin(a1), 0, radius * std::cos(a1)};
        b.flat(p0, p1, top);
        b.flat(p1, p0, bottom);
    }
    return b.done();
}

engine::MeshPtr blocks(const char* name, const std::vector<Block>& parts) {
    Builder b(name);
    for (const Block& k : parts) {
        const engine::Quat q = engine::Quat::euler(k.turn);
        const Vec3 h = k.size * 0.5f;
        // Turns a corner given in signs about the block's own centre, then moves it into place.
        // Unturned, a block of size {2, 4, 6} has at(1, -1, 1) at centre + {1, -2, 3}.
        auto at = [&](float x, float y, float z) { return k.centre + q.rotate({x * h.x, y * h.y, z * h.z}); };
        // Each face counter-clockwise seen from outside, its picture one unit a metre.
        b.quad(at(-1, -1, 1), at(1, -1, 1), at(1, 1, 1), at(-1, 1, 1), {k.size.x, k.size.y});
        b.quad(at(1, -1, -1), at(-1, -1, -1), at(-1, 1, -1), at(1, 1, -1), {k.size.x, k.size.y});
        b.quad(at(1, -1, 1), at(1, -1, -1), at(1, 1, -1), at(1, 1, 1), {k.size.z, k.size.y});
        b.quad(at(-1, -1, -1), at(-1, -1, 1), at(-1, 1, 1), at(-1, 1, -1), {k.size.z, k.size.y});
        b.quad(at(-1, 1, 1), at(1, 1, 1), at(1, 1, -1), at(-1, 1, -1), {k.size.x, k.size.z});
        b.quad(at(-1, -1, -1), at(1, -1, -1), at(1, -1, 1), at(-1, -1, 1), {k.size.x, k.size.z});
    }
    return b.done();
}

namespace {
// The battens of a crate `size` on a side whose bottom's middle is `at`: one along each edge, and
// with `braces` one corner to corner across each side.
void add_crate_frame(std::vector<Block>& parts, Vec3 at, float size, bool braces) {
    // `out` puts a batten's outer face 0.01 beyond the crate's side. For size 1, t is 0.09 and out
    // is 0.465, so the face lies at 0.51; the extra 0.02 of length brings the ends to 0.51 as
    // well.
    const float s = size, h = size / 2, t = size * 0.09f, out = h - t / 2 + 0.01f;
    // The four upright edges, then the edges round the top and the bottom.
    for (float x : {-out, out})
        for (float z : {-out, out}) parts.push_back({at + Vec3{x, h, z}, {t, s + 0.02f, t}});
    for (float y : {t / 2, s - t / 2}) {
        for (float z : {-out, out}) parts.push_back({at + Vec3{0, y, z}, {s + 0.02f, t, t}});
        for (float x : {-out, out}) parts.push_back({at + Vec3{x, y, 0}, {t, t, s + 0.02f}});
    }
    if (!braces) return;
    // The diagonal of the square left between the battens: about 1.16 for size 1. Braces are also
    // thinner than battens, so their faces reach 0.4965 and stay behind the frame's 0.51.
    const float diagonal = std::sqrt(2.0f) * (s - 2 * t);
    // Opposite sides turn opposite ways, so each brace leans the same way when seen from outside
    // its own side.
    for (float z : {-out, out})
        parts.push_back({at + Vec3{0, h, z}, {diagonal, t * 0.8f, t * 0.7f}, {0, 0, z > 0 ? 45.0f : -45.0f}});
    for (float x : {-out, out})
        parts.push_back({at + Vec3{x, h, 0}, {t * 0.7f, t * 0.8f, diagonal}, {x > 0 ? 45.0f : -45.0f, 0, 0}});
}
}  // namespace

engine::MeshPtr crate_frame(float size) {
    std::vector<Block> parts;
    add_crate_frame(parts, {}, size, true);
    return blocks("crate_frame", parts);
}

engine::MeshPtr crate_pile(const std::vector<Vec3>& at, float size) {
    std::vector<Block> parts;
    for (const Vec3& a : at) {
        // Each position is the middle of a crate's bottom, so the body is raised by half the size.
        // At 0.96 of the size it ends at 0.48 for a crate of 1, leaving the battens 0.03 proud.
        parts.push_back({a + Vec3{0, size / 2, 0}, {size * 0.96f, size * 0.96f, size * 0.96f}});
        add_crate_frame(parts, a, size, false);
    }
    return blocks("crate_pile", parts);
}

std::vector<Block> fence_run(Vec3 from, Vec3 to, float height) {
    std::vector<Block> parts;
    const Vec3 along = to - from;
    const float length = along.length();
    // Both ends at one point give an empty list.
    if (length <= 0) return parts;
    // Turned about y so its rails run from `from` to `to`.
    const float yaw = std::atan2(along.x, along.z) * 57.29578f;
    // Gaps come out near 2.5 long: a run of 6 gets 2 gaps of 3 and so 3 posts. A run of 1 would
    // round to 0, and the lower limit keeps the division below valid.
    const int gaps = std::max(1, static_cast<int>(std::lround(length / 2.5f)));
    const float post = 0.14f, rail = 0.07f;
    for (int i = 0; i <= gaps; ++i) {
        const Vec3 p = from + along * (static_cast<float>(i) / static_cast<float>(gaps));
        parts.push_back({p + Vec3{0, height / 2, 0}, {post, height, post}, {0, yaw, 0}});
    }
    // Half a post plus half a rail, 0.105, sets the rails against the posts' faces instead of
    // through their middles; it is turned with the run.
    const Vec3 side = engine::Quat::euler(0, yaw, 0).rotate({post / 2 + rail / 2, 0, 0});
    for (float k : {0.45f, 0.85f})
        parts.push_back({from + along * 0.5f + side + Vec3{0, height * k, 0}, {rail, 0.14f, length}, {0, yaw, 0}});
    return parts;
}

engine::MeshPtr fence(float length, float height) {
    return blocks("fence", fence_run({0, 0, 0}, {0, 0, length}, height));
}

engine::MeshPtr container() {
    constexpr float kW = 2.5f, kH = 2.6f, kL = 6.0f;
    std::vector<Block> parts;
    // The body is 0.05 short of the outer size on every side, so the posts and rails, whose outer
    // faces lie exactly on that size, stand out from it.
    parts.push_back({{0, kH / 2, 0}, {kW - 0.1f, kH - 0.1f, kL - 0.1f}});
    // Corner posts, and the rails along the top and bottom of each long side.
    for (float x : {-kW / 2 + 0.08f, kW / 2 - 0.08f}) {
        for (float z : {-kL / 2 + 0.08f, kL / 2 - 0.08f}) parts.push_back({{x, kH / 2, z}, {0.16f, kH, 0.16f}});
        for (float y : {0.08f, kH - 0.08f}) parts.push_back({{x, y, 0}, {0.16f, 0.16f, kL}});
    }
    // Ribs pressed into the long sides.
    constexpr int kRibs = 7;
    // Centred on the body's side at 1.2, the ribs reach 1.23: 0.03 out of the wall, yet behind the
    // frame at 1.25.
    for (float x : {-kW / 2 + 0.05f, kW / 2 - 0.05f})
        for (int i = 0; i < kRibs; ++i) {
            // Spreads the ribs evenly from z = -2.55 to 2.55, a step of 0.85 for seven ribs.
            const float z = -kL / 2 + 0.45f + (kL - 0.9f) * static_cast<float>(i) / (kRibs - 1);
            parts.push_back({{x, kH / 2, z}, {0.06f, kH - 0.3f, 0.12f}});
        }
    // The door end: four locking bars and the seam between the two doors.
    for (float x : {-0.85f, -0.3f, 0.3f, 0.85f})
        parts.push_back({{x, kH / 2, kL / 2 - 0.02f}, {0.05f, kH - 0.35f, 0.06f}});
    // Reaches z = 2.99, out of the body's end at 2.95 but lower than the locking bars at 3.01.
    parts.push_back({{0, kH / 2, kL / 2 - 0.03f}, {0.03f, kH - 0.2f, 0.04f}});
    return blocks("container", parts);
}

engine::MeshPtr tiled_plane(float width, float depth, float uv_repeat, float tile) {
    Builder b("plane");
    // Keeps a zero or negative tile from breaking the division and the loop below.
    const float step = std::max(tile, 0.01f);
    // Lines every `tile` metres from the middle out, and the edges: cut into cells of the same size,
    // each quad lies in one cell.
    auto lines = [step](float half) {
        std::vector<float> at{-half};
        // Starts at the first multiple inside the edge. For half 5 and step 2, k begins at -2 and
        // the lines are -5, -4, -2, 0, 2, 4, 5. Multiplying k, rather than adding up steps, keeps
        // the lines on the multiples where cut_into_cells divides.
        for (float k = std::floor(-half / step) + 1; k * step < half; ++k)
            if (k * step > -half) at.push_back(k * step);
        at.push_back(half);
        return at;
    };
    const std::vector<float> xs = lines(width / 2), zs = lines(depth / 2);
    // Rows run from +z to -z and the picture with them, as the engine's plane lays it.
    auto at = [&](float x, float z) {
        return b.vertex({x, 0, z}, {0, 1, 0},
                        {(x + width / 2) / width * uv_repeat, (depth / 2 - z) / depth * uv_repeat});
    };
    // zs rises, so counting down starts at +z. j is unsigned and stops at 1, since zs[j - 1] is
    // the other edge of the row.
    for (std::size_t j = zs.size() - 1; j > 0; --j)
        for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
            const float z0 = zs[j], z1 = zs[j - 1];
            // Every quad gets four vertices of its own; a, c, d and a, d, e both face up.
            const std::uint32_t a = at(xs[i], z0), c = at(xs[i + 1], z0), d = at(xs[i + 1], z1), e = at(xs[i], z1);
            b.tri(a, c, d);
            b.tri(a, d, e);
        }
    return b.done();
}

std::vector<engine::MeshPtr> cut_into_cells(const engine::Mesh& mesh, float cell) {
    const float size = std::max(cell, 0.01f);
    struct Piece {
        Builder builder;
        std::map<std::uint32_t, std::uint32_t> index;  // the whole's vertex to the piece's
    };
    // Ordered by cell, so the pieces come out in the same order however the triangles are
    // arranged.
    std::map<std::pair<int, int>, Piece> pieces;
    const auto& v = mesh.vertices;
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const std::uint32_t tri[3] = {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]};
        // The triangle's middle picks its cell. Triangles are moved whole, so one that crosses a
        // border sticks out of its piece.
        const Vec3 c = (v[tri[0]].position + v[tri[1]].position + v[tri[2]].position) * (1.0f / 3);
        // floor, not a plain cast, keeps the cells on both sides of zero apart: with size 10, x =
        // -0.5 falls in cell -1, where a cast would give 0. Height is ignored, so a cell is a full
        // column.
        const std::pair<int, int> key{static_cast<int>(std::floor(c.x / size)), static_cast<int>(std::floor(c.z / size))};
        auto it = pieces.find(key);
        if (it == pieces.end()) it = pieces.emplace(key, Piece{Builder(mesh.name.c_str()), {}}).first;
        Piece& p = it->second;
        std::uint32_t local[3];
        for (int k = 0; k < 3; ++k) {
            // The 0 is a placeholder. Only the first use of a vertex in this piece copies it and
            // stores its new number; later triangles reuse that, so sharing survives within a
            // piece while vertices on a border are copied into each piece.
            auto [slot, fresh] = p.index.emplace(tri[k], 0);
            if (fresh) {
                const engine::Vertex& w = v[tri[k]];
                slot->second = p.builder.vertex(w.position, w.normal, w.uv);
            }
            local[k] = slot->second;
        }
        p.builder.tri(local[0], local[1], local[2]);
    }
    std::vector<engine::MeshPtr> out;
    out.reserve(pieces.size());
    // A piece exists only once a triangle has landed in it, so none is empty, and a mesh without
    // triangles gives an empty list.
    for (auto& [key, p] : pieces) out.push_back(p.builder.done());
    return out;
}

}  // namespace content::shapes
