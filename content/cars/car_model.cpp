// Lofting the car's hull and cabin through the stations of its file, and the smaller parts.
#include "content/cars/car_model.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>

#include "content/pictures/swatch_pictures.hpp"
#include "platform/engine/render/mesh_factory.hpp"

namespace content {

namespace {

using engine::Vec2;
using engine::Vec3;
constexpr float kPi = engine::kPi;

// Gathers triangles; normals are worked out at the end, turned to face away from an axis.
class Builder {
public:
    explicit Builder(const char* name) { mesh_->name = name; }

    std::uint32_t vertex(Vec3 p, Vec2 uv) {
        mesh_->vertices.push_back({p, {}, uv});
        kept_.push_back(false);
        return static_cast<std::uint32_t>(mesh_->vertices.size() - 1);
    }
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        mesh_->indices.insert(mesh_->indices.end(), {a, b, c});
    }
    // A grid of rows x cols points, row by row, joined into quads.
    void grid(std::uint32_t first, int rows, int cols) {
        for (int r = 0; r + 1 < rows; ++r)
            for (int c = 0; c + 1 < cols; ++c) {
                auto at = [&](int rr, int cc) { return first + static_cast<std::uint32_t>(rr * cols + cc); };
                triangle(at(r, c), at(r + 1, c), at(r + 1, c + 1));
                triangle(at(r, c), at(r + 1, c + 1), at(r, c + 1));
            }
    }
    // A flat fan from a centre to a closed loop of vertices.
    void fan(Vec3 centre, const std::vector<std::uint32_t>& loop) {
        const std::uint32_t c = vertex(centre, {0.5f, 0.5f});
        for (std::size_t i = 0; i + 1 < loop.size(); ++i) triangle(c, loop[i], loop[i + 1]);
    }
    // Another mesh, scaled, then turned about x by `roll` degrees and moved.
    void append(const engine::Mesh& m, Vec3 at, Vec3 scale = {1, 1, 1}, float roll = 0) {
        const auto base = static_cast<std::uint32_t>(mesh_->vertices.size());
        const float c = std::cos(roll * kPi / 180), s = std::sin(roll * kPi / 180);
        for (const engine::Vertex& v : m.vertices) {
            Vec3 p{v.position.x * scale.x, v.position.y * scale.y, v.position.z * scale.z};
            p = {p.x, p.y * c - p.z * s, p.y * s + p.z * c};
            mesh_->vertices.push_back({p + at, {}, v.uv});
            kept_.push_back(true);
        }
        for (std::uint32_t i : m.indices) mesh_->indices.push_back(base + i);
        // Appended shapes keep their own outward normals, turned with them.
        for (std::size_t i = 0; i < m.vertices.size(); ++i) {
            Vec3 n = m.vertices[i].normal;
            n = {n.x * (scale.y * scale.z), n.y * (scale.x * scale.z), n.z * (scale.x * scale.y)};
            n = {n.x, n.y * c - n.z * s, n.y * s + n.z * c};
            mesh_->vertices[base + i].normal = n.normalized();
        }
    }
    // Smooth normals from the faces, pointing away from `axis(p)` (a point inside the shape).
    engine::MeshPtr finish(const std::function<Vec3(Vec3)>& axis) {
        auto& v = mesh_->vertices;
        kept_.resize(v.size(), false);
        std::vector<Vec3> acc(v.size());
        for (std::size_t i = 0; i + 2 < mesh_->indices.size(); i += 3) {
            const auto a = mesh_->indices[i], b = mesh_->indices[i + 1], c = mesh_->indices[i + 2];
            const Vec3 n = engine::cross(v[b].position - v[a].position, v[c].position - v[a].position);
            for (auto k : {a, b, c}) acc[k] = acc[k] + n;
        }
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (kept_[i]) continue;
            Vec3 n = acc[i].length() > 1e-9f ? acc[i].normalized() : Vec3{0, 1, 0};
            if (engine::dot(n, v[i].position - axis(v[i].position)) < 0) n = n * -1.0f;
            v[i].normal = n;
        }
        // Faces wind counter-clockwise seen from outside (the renderer culls the others).
        auto& idx = mesh_->indices;
        for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
            const Vec3 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
            const Vec3 n = v[idx[i]].normal + v[idx[i + 1]].normal + v[idx[i + 2]].normal;
            if (engine::dot(engine::cross(b - a, c - a), n) < 0) std::swap(idx[i + 1], idx[i + 2]);
        }
        Vec3 mn{1e9f, 1e9f, 1e9f}, mx{-1e9f, -1e9f, -1e9f};
        for (const auto& x : v) {
            mn = {std::min(mn.x, x.position.x), std::min(mn.y, x.position.y), std::min(mn.z, x.position.z)};
            mx = {std::max(mx.x, x.position.x), std::max(mx.y, x.position.y), std::max(mx.z, x.position.z)};
        }
        mesh_->bounds_min = mn;
        mesh_->bounds_max = mx;
        return mesh_;
    }
    // Lays the wheel's face picture flat across everything built so far, seen from outside (+x):
    // the picture's right is the wheel's forward (+z), its edge at `radius`.
    void face_uv(float radius) {
        for (auto& v : mesh_->vertices) v.uv = {0.5f + v.position.z / (2 * radius), 0.5f + v.position.y / (2 * radius)};
    }
    engine::MeshPtr finish_about(Vec3 centre) {
        return finish([centre](Vec3) { return centre; });
    }

private:
    std::shared_ptr<engine::Mesh> mesh_ = std::make_shared<engine::Mesh>();
    std::vector<bool> kept_;
};

// A smooth curve through (x, y) points: Catmull-Rom between them, flat beyond the ends.
float smooth(const std::vector<Vec2>& pts, float x) {
    if (pts.empty()) return 0;
    if (x <= pts.front().x) return pts.front().y;
    if (x >= pts.back().x) return pts.back().y;
    std::size_t i = 1;
    while (i + 1 < pts.size() && pts[i].x < x) ++i;
    const Vec2 p1 = pts[i - 1], p2 = pts[i];
    const Vec2 p0 = i >= 2 ? pts[i - 2] : p1, p3 = i + 1 < pts.size() ? pts[i + 1] : p2;
    const float t = (x - p1.x) / (p2.x - p1.x);
    const float m1 = (p2.y - p0.y) / std::max(p2.x - p0.x, 1e-4f) * (p2.x - p1.x);
    const float m2 = (p3.y - p1.y) / std::max(p3.x - p1.x, 1e-4f) * (p2.x - p1.x);
    const float t2 = t * t, t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * p1.y + (t3 - 2 * t2 + t) * m1 + (-2 * t3 + 3 * t2) * p2.y + (t3 - t2) * m2;
}

float signed_pow(float v, float e) {
    return v < 0 ? -std::pow(-v, e) : std::pow(v, e);
}

// The hull's cross-section at z: half width, bottom and top, with the ends rounded off.
struct Section {
    float half_width, bottom, top;
};

class Hull {
public:
    Hull(const CarFile& car, float wheel_centre) : car_(car), centre_(wheel_centre) {
        for (const auto& s : car.shape.hull) {
            width_.push_back({s.z, s.half_width});
            top_.push_back({s.z, s.top});
        }
    }
    float rear() const { return car_.rear_end(); }
    float front() const { return car_.front_end(); }
    float raw_top(float z) const { return smooth(top_, z); }
    float raw_width(float z) const { return smooth(width_, z); }

    Section at(float z) const {
        const auto& w = car_.wheels;
        float bottom = car_.shape.sill;
        const float arch = w.radius + car_.shape.arch_clearance;
        for (float axle : {w.front_axle, w.rear_axle}) {
            const float d = std::fabs(z - axle);
            if (d < arch) bottom = std::max(bottom, centre_ + std::sqrt(arch * arch - d * d));
        }
        float top = raw_top(z), half = raw_width(z);
        bottom = std::min(bottom, top - 0.12f);
        // Round the nose and the tail in plan and in elevation.
        constexpr float kEnd = 0.2f;
        const float d = std::min(z - rear(), front() - z);
        if (d < kEnd) {
            const float u = 1 - std::max(d, 0.0f) / kEnd;
            const float k = std::sqrt(std::max(1 - u * u, 0.0f));
            half *= 0.35f + 0.65f * k;
            const float mid = (top + bottom) / 2, h = (top - bottom) / 2;
            top = mid + h * (0.55f + 0.45f * k);
            bottom = mid - h * (0.7f + 0.3f * k);
        }
        return {half, bottom, top};
    }
    // A point on the section at angle a (0 to the right, pi/2 on top), `grow` metres outside.
    Vec3 point(float z, float a, float grow = 0) const {
        const Section s = at(z);
        const float c = std::cos(a), sn = std::sin(a);
        // Boxy flanks and underside, a rounder shoulder.
        const float e = sn > 0 ? 2.0f / 3.4f : 2.0f / 7.0f;
        const float mid = (s.top + s.bottom) / 2, h = (s.top - s.bottom) / 2;
        return {(s.half_width + grow) * signed_pow(c, e), mid + (h + grow) * signed_pow(sn, e), z};
    }
    Vec3 axis(Vec3 p) const {
        const Section s = at(p.z);
        return {0, (s.top + s.bottom) / 2, p.z};
    }

private:
    const CarFile& car_;
    float centre_;
    std::vector<Vec2> width_, top_;
};

engine::MeshPtr hull_mesh(const Hull& hull) {
    Builder b("Car Hull");
    constexpr int kRing = 40;
    const int rows = static_cast<int>((hull.front() - hull.rear()) / 0.035f) + 1;
    const auto first = static_cast<std::uint32_t>(0);
    for (int r = 0; r < rows; ++r) {
        const float z =
            hull.rear() + (hull.front() - hull.rear()) * static_cast<float>(r) / static_cast<float>(rows - 1);
        for (int c = 0; c <= kRing; ++c) {
            // The seam runs along the underside, out of sight.
            const float a = -kPi / 2 + 2 * kPi * static_cast<float>(c) / kRing;
            b.vertex(hull.point(z, a),
                     {static_cast<float>(r) / static_cast<float>(rows - 1), static_cast<float>(c) / kRing});
        }
    }
    b.grid(first, rows, kRing + 1);
    for (float z : {hull.rear(), hull.front()}) {
        std::vector<std::uint32_t> loop;
        for (int c = 0; c <= kRing; ++c)
            loop.push_back(b.vertex(hull.point(z, -kPi / 2 + 2 * kPi * static_cast<float>(c) / kRing), {0, 0}));
        const Section s = hull.at(z);
        b.fan({0, (s.top + s.bottom) / 2, z}, loop);
    }
    return b.finish([&hull](Vec3 p) { return hull.axis(p); });
}

// The cabin: from the belt line up to the roof, narrowing towards the top.
class Cabin {
public:
    Cabin(const CarFile& car, const Hull& hull) : car_(car), hull_(hull) {
        for (auto it = car.shape.cabin.rbegin(); it != car.shape.cabin.rend(); ++it)
            roof_.push_back({it->z, it->height});
    }
    float front() const { return car_.shape.cabin.front().z; }
    float rear() const { return car_.shape.cabin.back().z; }
    float belt(float z) const { return hull_.raw_top(z) - 0.02f; }
    float roof(float z) const { return std::max(smooth(roof_, z), belt(z) + 0.01f); }
    // Angle a from 0 (right belt) over the roof to pi (left belt).
    Vec3 point(float z, float a, float grow = 0) const {
        const float bw = std::min(car_.shape.cabin_half_width, hull_.raw_width(z) - 0.05f) + grow;
        const float rw = car_.shape.roof_half_width + grow;
        const float h = roof(z) - belt(z) + grow;
        const float s = std::max(std::sin(a), 0.0f);
        return {std::cos(a) * (rw + (bw - rw) * (1 - s)), belt(z) + h * std::pow(s, 0.55f), z};
    }
    Vec3 axis(Vec3 p) const { return {0, belt(p.z), p.z}; }

private:
    const CarFile& car_;
    const Hull& hull_;
    std::vector<Vec2> roof_;
};

// A patch of a lofted surface (the hull or the cabin): z from z0 to z1, angle from a0 to a1, raised
// by `grow`. u runs 0 at the patch's z1 end to 1 at its z0 end; v from a0 to a1.
template <class Surface>
void patch(Builder& b, const Surface& surface, float z0, float z1, float a0, float a1, float grow, int rows = 30,
           int cols = 16) {
    const auto first = b.vertex(surface.point(z1, a0, grow), {0, 0});
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            if (r == 0 && c == 0) continue;
            const float u = static_cast<float>(r) / static_cast<float>(rows - 1);
            const float v = static_cast<float>(c) / static_cast<float>(cols - 1);
            b.vertex(surface.point(z1 + (z0 - z1) * u, a0 + (a1 - a0) * v, grow), {u, v});
        }
    b.grid(first, rows, cols);
}

engine::MeshPtr glass_mesh(const Cabin& cab) {
    Builder b("Car Glass");
    patch(b, cab, cab.rear(), cab.front(), 0, kPi, 0, 60, 24);
    for (float z : {cab.rear(), cab.front()}) {
        std::vector<std::uint32_t> loop;
        for (int c = 0; c <= 24; ++c) loop.push_back(b.vertex(cab.point(z, kPi * static_cast<float>(c) / 24), {0, 0}));
        b.fan({0, cab.belt(z), z}, loop);
    }
    return b.finish([&cab](Vec3 p) { return cab.axis(p); });
}

// A lathed ring about x: the profile's points are (radius, x).
void lathe(Builder& b, const std::vector<Vec2>& profile, int segments) {
    const auto first = b.vertex({profile[0].y, 0, profile[0].x}, {0, 0});
    for (std::size_t p = 0; p < profile.size(); ++p)
        for (int s = 0; s <= segments; ++s) {
            if (p == 0 && s == 0) continue;
            const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            b.vertex({profile[p].y, std::sin(a) * profile[p].x, std::cos(a) * profile[p].x},
                     {static_cast<float>(s) / static_cast<float>(segments),
                      static_cast<float>(p) / static_cast<float>(profile.size() - 1)});
        }
    b.grid(first, static_cast<int>(profile.size()), segments + 1);
}

// A bar across the wheel's face at depth `x`, from `from` to `to` in the (y, z) plane, `width` wide
// in that plane and `depth` deep along the axle.
void bar(Builder& b, const engine::Mesh& box, float x, Vec2 from, Vec2 to, float width, float depth) {
    const Vec2 d{to.x - from.x, to.y - from.y};
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    // The box's y runs along the bar once it is turned by the bar's angle from +y towards +z.
    const float roll = std::atan2(d.y, d.x) * 180 / kPi;
    b.append(box, {x, (from.x + to.x) / 2, (from.y + to.y) / 2}, {depth, len, width}, roll);
}

// An annulus facing +x at `x` between radii `inner` and `outer`, in `cells` sectors; sectors for
// which `open(sector)` holds are left out, as windows through the face.
void pierced_ring(Builder& b, float x, float inner, float outer, int cells, const std::function<bool(int)>& open) {
    for (int c = 0; c < cells; ++c) {
        if (open(c)) continue;
        const float a0 = 2 * kPi * static_cast<float>(c) / static_cast<float>(cells);
        const float a1 = 2 * kPi * static_cast<float>(c + 1) / static_cast<float>(cells);
        const auto first = b.vertex({x, std::cos(a0) * inner, std::sin(a0) * inner}, {0, 0});
        b.vertex({x, std::cos(a1) * inner, std::sin(a1) * inner}, {0, 0});
        b.vertex({x, std::cos(a0) * outer, std::sin(a0) * outer}, {0, 0});
        b.vertex({x, std::cos(a1) * outer, std::sin(a1) * outer}, {0, 0});
        b.grid(first, 2, 2);
    }
}

// A flat disc facing +x at `x`, its texture laid across it; `dish` pushes the centre out.
void disc(Builder& b, float x, float radius, float dish, int segments) {
    const auto centre = b.vertex({x + dish, 0, 0}, {0.5f, 0.5f});
    std::vector<std::uint32_t> loop;
    for (int ring = 1; ring <= 3; ++ring) {
        const float k = static_cast<float>(ring) / 3;
        for (int s = 0; s <= segments; ++s) {
            const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const float y = std::sin(a) * radius * k, z = std::cos(a) * radius * k;
            // The picture is seen from outside (+x): its right is the wheel's forward (+z).
            b.vertex({x + dish * (1 - k * k), y, z}, {0.5f + z / (2 * radius), 0.5f + y / (2 * radius)});
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s)
        b.triangle(centre, centre + 1 + s, centre + 2 + s);
    for (std::uint32_t ring = 0; ring < 2; ++ring)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            const std::uint32_t a = centre + 1 + ring * row + s;
            b.triangle(a, a + row, a + row + 1);
            b.triangle(a, a + row + 1, a + 1);
        }
}

// One of the six rim designs, outer face towards +x, for a wheel `hw` half wide whose tyre sits on
// `ri`; design d matches the shop's rim picture d + 1. Each has its barrel, the lip at the tyre and
// a hub; between them the designs differ: five broad spokes, six split spokes set deep behind a wide
// lip, a lace of crossing spokes, ten thin spokes, a solid dish with eight windows, three curved
// blades.
engine::MeshPtr rim_design(int d, const engine::Mesh& box, float hw, float ri) {
    Builder b("Car Rim");
    const float face = hw - 0.03f, edge = ri + 0.005f, hub = 0.27f * edge;
    // Angles as the picture draws them: angle 0 along the wheel's forward (+z).
    auto at = [](float radius, float a) { return Vec2{std::sin(a) * radius, std::cos(a) * radius}; };
    auto spoke = [&](float x, float a0, float r0, float a1, float r1, float width) {
        bar(b, box, x, at(r0, a0), at(r1, a1), width, 0.03f);
    };
    auto star = [&](int n, float offset, float width, float x) {
        for (int i = 0; i < n; ++i) {
            const float a = offset + 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
            spoke(x, a, hub * 0.8f, a, 0.9f * edge, width);
        }
    };
    lathe(b, {{ri + 0.006f, hw - 0.01f}, {ri + 0.006f, hw - 0.05f}}, 32);
    float hub_x = face;
    switch (d) {
        case 0:
            pierced_ring(b, face + 0.01f, 0.88f * edge, edge, 32, [](int) { return false; });
            star(5, 0, 0.055f, face);
            break;
        case 1: {
            // The deep lip: a wide flat ring, the spokes set well in behind it.
            pierced_ring(b, face + 0.012f, 0.72f * edge, edge, 32, [](int) { return false; });
            hub_x = face - 0.02f;
            for (int i = 0; i < 6; ++i) {
                const float a = 2 * kPi * static_cast<float>(i) / 6;
                for (float split : {-0.12f, 0.12f})
                    spoke(face - 0.022f, a + split, hub * 0.8f, a + split, 0.72f * edge, 0.022f);
            }
            break;
        }
        case 2:
            pierced_ring(b, face + 0.01f, 0.88f * edge, edge, 32, [](int) { return false; });
            pierced_ring(b, face + 0.004f, 0.56f * edge, 0.63f * edge, 32, [](int) { return false; });
            star(12, 0, 0.014f, face - 0.004f);
            for (int i = 0; i < 12; ++i) {
                const float a = 2 * kPi * (static_cast<float>(i) + 0.5f) / 12;
                spoke(face - 0.012f, a, 0.35f * edge, a + 0.5f, 0.9f * edge, 0.013f);
                spoke(face - 0.02f, a, 0.35f * edge, a - 0.5f, 0.9f * edge, 0.013f);
            }
            break;
        case 3:
            pierced_ring(b, face + 0.01f, 0.88f * edge, edge, 40, [](int) { return false; });
            star(10, 0, 0.02f, face);
            break;
        case 4:
            // The dish, pierced by eight windows between the hub and the lip.
            pierced_ring(b, face + 0.012f, 0.84f * edge, edge, 48, [](int) { return false; });
            pierced_ring(b, face + 0.012f, 0.52f * edge, 0.84f * edge, 48,
                         [](int c) { return c % 6 == 2 || c % 6 == 3; });
            pierced_ring(b, face + 0.016f, hub, 0.52f * edge, 48, [](int) { return false; });
            hub_x = face + 0.002f;
            break;
        default:
            pierced_ring(b, face + 0.01f, 0.88f * edge, edge, 32, [](int) { return false; });
            for (int i = 0; i < 3; ++i) {
                const float a = 2 * kPi * static_cast<float>(i) / 3;
                for (int j = 0; j < 6; ++j) {
                    const float f0 = static_cast<float>(j) / 6, f1 = static_cast<float>(j + 1) / 6;
                    spoke(face, a + 0.7f * f0, hub * 0.8f + (0.9f * edge - hub * 0.8f) * f0, a + 0.7f * f1,
                          hub * 0.8f + (0.9f * edge - hub * 0.8f) * f1, 0.075f - 0.04f * f0);
                }
            }
            break;
    }
    disc(b, hub_x + 0.005f, hub, 0.02f, 24);
    b.face_uv(edge);
    return b.finish_about({hw - 0.2f, 0, 0});
}

}  // namespace

float hull_top(const CarFile& car, float z) {
    std::vector<Vec2> pts;
    for (const auto& s : car.shape.hull) pts.push_back({s.z, s.top});
    return smooth(pts, z);
}

float hull_half_width(const CarFile& car, float z) {
    std::vector<Vec2> pts;
    for (const auto& s : car.shape.hull) pts.push_back({s.z, s.half_width});
    return smooth(pts, z);
}

namespace {

float rest_drop(const CarFile& car) {
    const float load = car.physics.mass * 9.81f / 4;
    return std::clamp(car.suspension.travel - load / car.suspension.spring, 0.0f, car.suspension.travel);
}

}  // namespace

SideView side_view(const CarFile& car) {
    SideView v;
    v.wheel_centre = car.wheels.mount_height - rest_drop(car);
    const Hull hull(car, v.wheel_centre);
    const Cabin cab(car, hull);
    constexpr int kSteps = 80;
    for (int i = 0; i <= kSteps; ++i) {
        const float z = hull.rear() + (hull.front() - hull.rear()) * static_cast<float>(i) / kSteps;
        v.hull.push_back({z, hull.at(z).top});
    }
    for (int i = kSteps; i >= 0; --i) {
        const float z = hull.rear() + (hull.front() - hull.rear()) * static_cast<float>(i) / kSteps;
        v.hull.push_back({z, hull.at(z).bottom});
    }
    for (int i = 0; i <= kSteps; ++i) {
        const float z = cab.front() + (cab.rear() - cab.front()) * static_cast<float>(i) / kSteps;
        v.cabin.push_back({z, cab.roof(z)});
    }
    v.cabin.push_back({cab.rear(), cab.belt(cab.rear())});
    v.cabin.push_back({cab.front(), cab.belt(cab.front())});
    return v;
}

CarMeshes make_car_meshes(const CarFile& car) {
    CarMeshes m;
    const auto& w = car.wheels;
    m.rest_drop = rest_drop(car);
    const float wheel_centre = w.mount_height - m.rest_drop;
    const Hull hull(car, wheel_centre);
    const Cabin cab(car, hull);
    const float front = hull.front(), rear = hull.rear();

    m.hull = hull_mesh(hull);
    m.glass = glass_mesh(cab);
    const auto& roofs = car.shape.cabin;
    {
        Builder b("Car Roof");
        patch(b, cab, roofs[roofs.size() - 2].z - 0.04f, roofs[1].z + 0.04f, 0.42f, kPi - 0.42f, 0.012f);
        m.roof = b.finish([&cab](Vec3 p) { return cab.axis(p); });
    }
    {
        Builder b("Car Pillars");
        const float mid = (roofs[1].z + roofs[roofs.size() - 2].z) / 2;
        patch(b, cab, mid - 0.07f, mid + 0.07f, 0, kPi, 0.008f, 4, 24);
        // Windscreen and rear pillars along the slopes, and a frame along the belt.
        for (float side : {0.0f, kPi - 0.3f}) {
            patch(b, cab, roofs[1].z - 0.02f, roofs[0].z, side, side + 0.3f, 0.008f, 16, 4);
            patch(b, cab, roofs.back().z, roofs[roofs.size() - 2].z + 0.02f, side, side + 0.3f, 0.008f, 16, 4);
            patch(b, cab, roofs.back().z, roofs[0].z, side, side + 0.08f, 0.006f, 40, 2);
        }
        m.pillars = b.finish([&cab](Vec3 p) { return cab.axis(p); });
    }
    {
        // The sticker bands along both flanks, between the arches' tops and the shoulder.
        Builder b("Car Sticker");
        const float z0 = rear + 0.3f, z1 = front - 0.3f;
        patch(b, hull, z0, z1, -0.32f, 0.62f, 0.006f, 60, 12);
        patch(b, hull, z0, z1, kPi + 0.32f, kPi - 0.62f, 0.006f, 60, 12);
        m.sticker = b.finish([&hull](Vec3 p) { return hull.axis(p); });
    }
    const auto box = engine::mesh_factory::box({1, 1, 1});
    const auto ball = engine::mesh_factory::sphere(0.5f, 8, 16);
    const auto tube = engine::mesh_factory::cylinder(0.5f, 1, 16);
    const float sill = car.shape.sill;
    {
        Builder b("Car Bumpers");
        // Lips along the bottom of the nose and the tail, tucked inside the rounded ends.
        const float fw = hull.at(front - 0.22f).half_width, rw = hull.at(rear + 0.22f).half_width;
        b.append(*box, {0, sill + 0.05f, front - 0.14f}, {fw * 1.8f, 0.1f, 0.2f});
        b.append(*box, {0, sill + 0.05f, rear + 0.14f}, {rw * 1.8f, 0.1f, 0.2f});
        m.bumpers = b.finish_about({0, sill, 0});
    }
    {
        Builder b("Car Sills");
        const float len = (w.front_axle - w.rear_axle) - 2 * (w.radius + car.shape.arch_clearance) - 0.04f;
        const float mid = (w.front_axle + w.rear_axle) / 2;
        for (float side : {-1.0f, 1.0f})
            b.append(*box, {side * (hull.at(mid).half_width - 0.03f), sill + 0.03f, mid}, {0.08f, 0.1f, len});
        m.sills = b.finish_about({0, sill, 0});
    }
    {
        // The grille on the flat of the nose, just proud of it.
        Builder b("Car Grille");
        const Section s = hull.at(front);
        b.append(*box, {0, s.bottom + 0.4f * (s.top - s.bottom), front + 0.004f},
                 {s.half_width * 1.5f, 0.3f * (s.top - s.bottom), 0.008f});
        m.grille = b.finish_about({0, sill, 0});
    }
    {
        Builder head("Car Headlights"), tail("Car Taillights");
        const Section f = hull.at(front - 0.1f), r = hull.at(rear + 0.08f);
        for (float side : {-1.0f, 1.0f}) {
            head.append(*ball, {side * (f.half_width - 0.2f), f.top - 0.06f, front - 0.1f}, {0.24f, 0.07f, 0.14f});
            tail.append(*box, {side * (r.half_width - 0.2f), r.top - 0.08f, rear + 0.05f}, {0.3f, 0.08f, 0.08f});
        }
        m.headlights = head.finish_about({0, sill, 0});
        m.taillights = tail.finish_about({0, sill, 0});
    }
    {
        Builder b("Car Mirrors");
        const float z = roofs[0].z - 0.12f;
        for (float side : {-1.0f, 1.0f})
            b.append(*box, {side * (hull.raw_width(z) + 0.03f), hull.raw_top(z) + 0.1f, z}, {0.12f, 0.08f, 0.1f});
        m.mirrors = b.finish_about({0, sill, 0});
    }
    {
        // The wing sits on the spoiler object's origin; its struts reach down into the body so the
        // raised wing still stands on them.
        const float span = car.shape.spoiler_span;
        Builder wing("Car Wing"), struts("Car Struts");
        wing.append(*box, {0, 0, 0}, {span, 0.035f, 0.28f}, -6);
        for (float side : {-1.0f, 1.0f}) wing.append(*box, {side * span / 2, -0.04f, 0}, {0.02f, 0.12f, 0.3f});
        const float drop = car.shape.spoiler.y - hull_top(car, car.shape.spoiler.z) + car.shape.spoiler_lift + 0.04f;
        for (float side : {-1.0f, 1.0f})
            struts.append(*box, {side * span * 0.32f, -drop / 2, 0.02f}, {0.04f, drop, 0.07f});
        m.wing = wing.finish_about({0, -1, 0});
        m.struts = struts.finish_about({0, -1, 0});
    }
    {
        // The wheel, outer face towards +x: tyre, rim face and the drive ring on the sidewall.
        const float r = w.radius, hw = w.width / 2, ri = r * 0.66f;
        Builder tyre("Car Tyre");
        lathe(tyre,
              {{ri, hw - 0.02f},
               {r - 0.05f, hw},
               {r - 0.015f, hw - 0.015f},
               {r, hw - 0.05f},
               {r, -hw + 0.05f},
               {r - 0.015f, -hw + 0.015f},
               {r - 0.05f, -hw},
               {ri, -hw + 0.02f},
               {ri * 0.5f, -hw + 0.03f}},
              28);
        // The dark hub behind the rim, seen through its spokes and windows.
        disc(tyre, hw - 0.07f, ri + 0.004f, 0, 28);
        m.tyre = tyre.finish_about({0, 0, 0});
        for (int d = 0; d < kRimDesigns; ++d) m.rims.push_back(rim_design(d, *box, hw, ri));
        Builder ring("Car Drive Ring");
        lathe(ring, {{r - 0.085f, hw + 0.004f}, {r - 0.052f, hw + 0.004f}}, 32);
        m.drive_ring = ring.finish([](Vec3 p) { return Vec3{p.x - 1, p.y, p.z}; });
    }
    {
        Builder torso("Driver Torso"), headb("Driver Head");
        // Seated: the marker is the seat; shoulders at 0.45, the helmet's top at 0.72.
        torso.append(*box, {0, 0.22f, 0}, {0.42f, 0.45f, 0.26f});
        torso.append(*tube, {0, 0.48f, 0}, {0.12f, 0.08f, 0.12f});
        headb.append(*ball, {0, 0.6f, 0}, {0.22f, 0.25f, 0.24f});
        m.driver_torso = torso.finish_about({0, 0.22f, 0});
        m.driver_head = headb.finish_about({0, 0.6f, 0});
    }
    return m;
}

}  // namespace content
