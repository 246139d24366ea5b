// Simple meshes made in code: boxes, cylinders, spheres, planes and ramps.
#include "platform/engine/render/mesh_factory.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/render/mesh_builder.hpp"

namespace engine::mesh_factory {

namespace {

using Builder = MeshBuilder;

}  // namespace

// Generates closed solids and a flat plane through the mesh builder, with triangles wound
// counter-clockwise as seen from outside. Flat faces get corners of their own, so their normals
// stay sharp at the edges; a box therefore has 24 vertices, not 8. Cylinder and wheel share one
// routine that differs by axis, while the sphere lays out a grid of vertices first and joins them
// by index afterwards. Sizes are full extents, halved here where a shape is centred.
MeshPtr box(Vec3 s) {
    Builder b("box");
    float x = s.x / 2, y = s.y / 2, z = s.z / 2;
    b.quad({-x, -y, z}, {x, -y, z}, {x, y, z}, {-x, y, z});      // front (+z)
    b.quad({x, -y, -z}, {-x, -y, -z}, {-x, y, -z}, {x, y, -z});  // back
    b.quad({x, -y, z}, {x, -y, -z}, {x, y, -z}, {x, y, z});      // right (+x)
    b.quad({-x, -y, -z}, {-x, -y, z}, {-x, y, z}, {-x, y, -z});  // left
    b.quad({-x, y, z}, {x, y, z}, {x, y, -z}, {-x, y, -z});      // top
    b.quad({-x, -y, -z}, {x, -y, -z}, {x, -y, z}, {-x, -y, z});  // bottom
    return b.done();
}

namespace {

// A closed cylinder around `axis` (0 = x, 1 = y).
MeshPtr round_solid(const char* name, float radius, float length, int segments, int axis) {
    Builder b(name);
    // Fewer than three sides would enclose no volume.
    segments = std::max(segments, 3);
    // Lays the circle in x and z for a y axis, or in y and z for an x axis. These two planes have
    // opposite handedness, which is why the winding below depends on the axis.
    auto place = [axis](float along, float c, float s) { return axis == 1 ? Vec3{c, along, s} : Vec3{along, c, s}; };
    auto axis_dir = [axis](float sign) { return axis == 1 ? Vec3{0, sign, 0} : Vec3{sign, 0, 0}; };
    float h = length / 2;
    for (int i = 0; i < segments; ++i) {
        float a0 = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        float a1 = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
        float c0 = std::cos(a0), s0 = std::sin(a0), c1 = std::cos(a1), s1 = std::sin(a1);
        float u0 = static_cast<float>(i) / static_cast<float>(segments),
              u1 = static_cast<float>(i + 1) / static_cast<float>(segments);
        // At distance 0 along the axis, a point of the unit circle is the outward side normal.
        // Neighbouring segments repeat it on their shared edge, so the side shades smoothly.
        Vec3 n0 = place(0, c0, s0), n1 = place(0, c1, s1);
        auto p0 = b.vertex(place(-h, c0 * radius, s0 * radius), n0, {u0, 0});
        auto p1 = b.vertex(place(-h, c1 * radius, s1 * radius), n1, {u1, 0});
        auto p2 = b.vertex(place(h, c1 * radius, s1 * radius), n1, {u1, 1});
        auto p3 = b.vertex(place(h, c0 * radius, s0 * radius), n0, {u0, 1});
        if (axis == 1) {
            b.tri(p0, p2, p1);
            b.tri(p0, p3, p2);
        } else {
            b.tri(p0, p1, p2);
            b.tri(p0, p2, p3);
        }
        // Each cap gets a wedge per segment with its own vertices, because its normal runs along
        // the axis instead of outward. A segment adds 10 vertices and 4 triangles in all, so 24
        // segments make 240 and 96.
        for (float sign : {-1.0f, 1.0f}) {
            Vec3 n = axis_dir(sign);
            auto c = b.vertex(place(sign * h, 0, 0), n, {0.5f, 0.5f});
            auto e0 = b.vertex(place(sign * h, c0 * radius, s0 * radius), n, {0.5f + c0 / 2, 0.5f + s0 / 2});
            auto e1 = b.vertex(place(sign * h, c1 * radius, s1 * radius), n, {0.5f + c1 / 2, 0.5f + s1 / 2});
            // The two caps face opposite ways and the two axes are mirrored, so each of these
            // reverses the order once. The top of a y cylinder is reversed, the +x end of a wheel
            // is not.
            bool flip = (sign > 0) == (axis == 1);
            if (flip)
                b.tri(c, e1, e0);
            else
                b.tri(c, e0, e1);
        }
    }
    return b.done();
}

}  // namespace

MeshPtr cylinder(float radius, float height, int segments) {
    return round_solid("cylinder", radius, height, segments, 1);
}

MeshPtr wheel(float radius, float width, int segments) {
    return round_solid("wheel", radius, width, segments, 0);
}

MeshPtr sphere(float radius, int rings, int segments) {
    Builder b("sphere");
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    for (int r = 0; r <= rings; ++r) {
        float v = static_cast<float>(r) / static_cast<float>(rings);
        float phi = kPi * v;
        // Runs one past the last segment: the closing column repeats the first position with u 1
        // instead of 0, so the texture does not run backwards across the seam. 12 rings and 24
        // segments give 13 * 25 = 325 vertices.
        for (int s = 0; s <= segments; ++s) {
            float u = static_cast<float>(s) / static_cast<float>(segments);
            float th = 2 * kPi * u;
            Vec3 n{std::sin(phi) * std::cos(th), std::cos(phi), std::sin(phi) * std::sin(th)};
            b.vertex(n * radius, n, {u, v});
        }
    }
    // A row holds segments + 1 vertices, and this stride must match the loop above.
    auto idx = [segments](int r, int s) { return static_cast<std::uint32_t>(r * (segments + 1) + s); };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // At the poles a whole row falls on one point, so one triangle of each pair there has
            // no area.
            b.tri(idx(r, s), idx(r, s + 1), idx(r + 1, s + 1));
            b.tri(idx(r, s), idx(r + 1, s + 1), idx(r + 1, s));
        }
    return b.done();
}

MeshPtr ramp(Vec3 s) {
    Builder b("ramp");
    // The height is not halved, since the wedge stands on y = 0.
    float x = s.x / 2, z = s.z / 2, h = s.y;
    b.quad({x, 0, -z}, {-x, 0, -z}, {-x, h, z}, {x, h, z});  // slope, facing up and back
    b.quad({-x, 0, z}, {x, 0, z}, {x, h, z}, {-x, h, z});    // tall end (+z)
    b.quad({-x, 0, -z}, {x, 0, -z}, {x, 0, z}, {-x, 0, z});  // bottom
    Vec3 nl{-1, 0, 0}, nr{1, 0, 0};
    b.tri(b.vertex({-x, 0, -z}, nl, {0, 0}), b.vertex({-x, 0, z}, nl, {1, 0}), b.vertex({-x, h, z}, nl, {1, 1}));
    b.tri(b.vertex({x, 0, -z}, nr, {0, 0}), b.vertex({x, h, z}, nr, {1, 1}), b.vertex({x, 0, z}, nr, {1, 0}));
    return b.done();
}

MeshPtr plane(float width, float depth, float uv_repeat) {
    Builder b("plane");
    float x = width / 2, z = depth / 2;
    // Texture coordinates run from 0 to uv_repeat over the whole plane, whatever its size.
    b.quad({-x, 0, z}, {x, 0, z}, {x, 0, -z}, {-x, 0, -z}, {uv_repeat, uv_repeat});
    return b.done();
}

}  // namespace engine::mesh_factory
