// Meshes that span a course cut into cells: the pieces hold every triangle of the whole once, each
// piece keeps to its cell, and a sheet made of tiles draws the picture the one-quad plane draws.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "content/library/mesh_shapes.hpp"
#include "platform/engine/render/mesh_factory.hpp"

namespace {

using engine::Mesh;
using engine::Vec3;

// A triangle as its corners' positions and texture coordinates, first corner the smallest, so the
// same triangle compares equal however its vertices are numbered.
using Corner = std::tuple<float, float, float, float, float>;
using Triangle = std::array<Corner, 3>;

std::vector<Triangle> triangles(const Mesh& m) {
    std::vector<Triangle> out;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        Triangle t;
        for (std::size_t k = 0; k < 3; ++k) {
            const engine::Vertex& v = m.vertices[m.indices[i + k]];
            t[k] = {v.position.x, v.position.y, v.position.z, v.uv.x, v.uv.y};
        }
        // Turned, not reordered: the winding (which side faces out) is part of the triangle.
        std::rotate(t.begin(), std::min_element(t.begin(), t.end()), t.end());
        out.push_back(t);
    }
    std::sort(out.begin(), out.end());
    return out;
}

struct CutCase {
    float width, depth, tile, cell;
};

class CutIntoCells : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutIntoCells, ThePiecesHoldEveryTriangleOnceEachInItsCell) {
    const CutCase c = GetParam();
    const engine::MeshPtr whole = content::shapes::tiled_plane(c.width, c.depth, 7, c.tile);
    const std::vector<engine::MeshPtr> pieces = content::shapes::cut_into_cells(*whole, c.cell);
    const auto cells_x = static_cast<std::size_t>(std::ceil(c.width / c.cell)) + 1;
    const auto cells_z = static_cast<std::size_t>(std::ceil(c.depth / c.cell)) + 1;
    ASSERT_GE(pieces.size(), 2u);
    EXPECT_LE(pieces.size(), cells_x * cells_z);
    std::vector<Triangle> together;
    for (const engine::MeshPtr& p : pieces) {
        ASSERT_FALSE(p->indices.empty());
        EXPECT_NE(p->id.value(), whole->id.value());
        // No vertex the piece does not use, and bounds that fit its vertices.
        EXPECT_LE(p->vertices.size(), p->indices.size());
        for (std::uint32_t i : p->indices) ASSERT_LT(i, p->vertices.size());
        for (const engine::Vertex& v : p->vertices) {
            EXPECT_GE(v.position.x, p->bounds_min.x);
            EXPECT_LE(v.position.x, p->bounds_max.x);
            EXPECT_GE(v.position.z, p->bounds_min.z);
            EXPECT_LE(v.position.z, p->bounds_max.z);
        }
        // Its triangles' centres share one cell, and a triangle reaches less than a tile from its centre.
        EXPECT_LE(p->bounds_max.x - p->bounds_min.x, c.cell + 2 * c.tile + 1e-3f);
        EXPECT_LE(p->bounds_max.z - p->bounds_min.z, c.cell + 2 * c.tile + 1e-3f);
        const std::vector<Triangle> own = triangles(*p);
        together.insert(together.end(), own.begin(), own.end());
    }
    std::sort(together.begin(), together.end());
    EXPECT_EQ(together, triangles(*whole));
}

INSTANTIATE_TEST_SUITE_P(Sheets, CutIntoCells,
                         ::testing::Values(CutCase{400, 300, 50, 100}, CutCase{400, 300, 10, 48},
                                           CutCase{1000, 120, 100, 100}, CutCase{90, 90, 7, 20}));

TEST(CutIntoCells, AMeshWithinOneCellStaysOnePieceAndAnEmptyMeshGivesNone) {
    const engine::MeshPtr box = engine::mesh_factory::box({2, 2, 2});
    // The box's faces have their centres on either side of 0, so it lies across four cells of 8 m
    // about the origin; moved inside one cell it stays whole.
    Mesh moved = *box;
    for (engine::Vertex& v : moved.vertices) v.position = v.position + Vec3{4, 0, 4};
    const auto pieces = content::shapes::cut_into_cells(moved, 8);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(triangles(*pieces[0]), triangles(moved));
    EXPECT_TRUE(content::shapes::cut_into_cells(Mesh{}, 8).empty());
}

// The tiled sheet faces up and lays its picture as the engine's one-quad plane does: the same
// corners carry the same texture coordinates, and the same point of the sheet has the same
// coordinates whichever tile holds it.
TEST(TiledPlane, LaysThePictureAsTheOneQuadPlaneDoes) {
    const engine::MeshPtr plane = engine::mesh_factory::plane(300, 200, 25);
    const engine::MeshPtr tiled = content::shapes::tiled_plane(300, 200, 25, 40);
    // Lines every 40 m from the middle and the edges: 8 columns, 6 rows.
    EXPECT_EQ(tiled->indices.size(), 8u * 6u * 6u);
    EXPECT_EQ(tiled->bounds_min.x, plane->bounds_min.x);
    EXPECT_EQ(tiled->bounds_max.z, plane->bounds_max.z);
    std::map<std::pair<float, float>, engine::Vec2> uv_at;
    for (const engine::Vertex& v : tiled->vertices) {
        EXPECT_EQ(v.normal.y, 1.0f);
        const auto [it, fresh] = uv_at.emplace(std::pair{v.position.x, v.position.z}, v.uv);
        EXPECT_FLOAT_EQ(it->second.x, v.uv.x);
        EXPECT_FLOAT_EQ(it->second.y, v.uv.y);
    }
    for (const engine::Vertex& corner : plane->vertices) {
        const auto it = uv_at.find({corner.position.x, corner.position.z});
        ASSERT_NE(it, uv_at.end());
        EXPECT_NEAR(it->second.x, corner.uv.x, 1e-4f);
        EXPECT_NEAR(it->second.y, corner.uv.y, 1e-4f);
    }
    // Every triangle winds so that its face looks up, as the plane's do.
    for (const Mesh* m : {plane.get(), tiled.get()})
        for (std::size_t i = 0; i < m->indices.size(); i += 3) {
            const Vec3 a = m->vertices[m->indices[i]].position, b = m->vertices[m->indices[i + 1]].position,
                       c = m->vertices[m->indices[i + 2]].position;
            EXPECT_GT(engine::cross(b - a, c - a).y, 0) << m->name << " triangle " << i / 3;
        }
}

}  // namespace
