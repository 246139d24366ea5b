/*
 * Collects vertices and indices in one mesh that the builder owns until it is handed over. Shapes
 * either add shared corners with vertex and join them by index with tri, or use quad and flat,
 * which add fresh corners with a face normal. A final call to done measures the bounds and moves
 * the mesh out, so a builder serves for one mesh.
 */
#pragma once
// Gathers vertices and triangles into a mesh, and works out its bounds when done.

#include <algorithm>
#include <cstdint>
#include <memory>

#include "platform/engine/render/mesh.hpp"

namespace engine {

class MeshBuilder {
public:
    explicit MeshBuilder(const char* name) { m_.name = name; }

    std::uint32_t vertex(Vec3 p, Vec3 n, Vec2 uv) {
        m_.vertices.push_back({p, n, uv});
        return static_cast<std::uint32_t>(m_.vertices.size() - 1);
    }
    void tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) { m_.indices.insert(m_.indices.end(), {a, b, c}); }
    // A flat four-cornered face, corners counter-clockwise seen from the front.
    void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec2 uv_scale = {1, 1}) {
        // Taken from the first three corners, so d must lie in their plane; reversing the corner
        // order turns the normal round.
        const Vec3 n = cross(b - a, c - a).normalized();
        const auto i0 = vertex(a, n, {0, 0});
        const auto i1 = vertex(b, n, {uv_scale.x, 0});
        const auto i2 = vertex(c, n, {uv_scale.x, uv_scale.y});
        const auto i3 = vertex(d, n, {0, uv_scale.y});
        tri(i0, i1, i2);
        tri(i0, i2, i3);
    }
    // A flat-shaded triangle, corners counter-clockwise seen from outside.
    void flat(Vec3 a, Vec3 b, Vec3 c) {
        const Vec3 n = cross(b - a, c - a).normalized();
        // The three calls may run in any order, but each index still belongs to its own corner.
        tri(vertex(a, n, {0, 0}), vertex(b, n, {1, 0}), vertex(c, n, {0.5f, 1}));
    }
    MeshPtr done() {
        if (!m_.vertices.empty()) {
            // Starting from a real vertex keeps the origin out of the bounds of a mesh that does
            // not reach it.
            m_.bounds_min = m_.bounds_max = m_.vertices.front().position;
            for (const Vertex& v : m_.vertices) {
                const Vec3 p = v.position;
                m_.bounds_min = {std::min(m_.bounds_min.x, p.x), std::min(m_.bounds_min.y, p.y),
                                 std::min(m_.bounds_min.z, p.z)};
                m_.bounds_max = {std::max(m_.bounds_max.x, p.x), std::max(m_.bounds_max.y, p.y),
                                 std::max(m_.bounds_max.z, p.z)};
            }
        }
        return std::make_shared<Mesh>(std::move(m_));
    }

private:
    Mesh m_;
};

}  // namespace engine
