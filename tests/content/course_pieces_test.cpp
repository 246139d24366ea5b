// What spans a whole course is drawn in pieces the view can leave out: the barriers along every
// edge in pieces of about a hundred metres, the water in squares of 400 m that together cover the pool.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/courses/course_builder.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/physics/box_collider.hpp"
#include "platform/engine/render/mesh_renderer.hpp"
#include "support/test_world.hpp"

namespace {

// Across x and z: how far a mesh reaches.
float reach(const engine::Mesh& m) {
    return std::max(m.bounds_max.x - m.bounds_min.x, m.bounds_max.z - m.bounds_min.z);
}

class CoursePiecesTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        prepared = content::prepare_course(GetParam());
        ASSERT_TRUE(prepared->ok()) << prepared->error;
        root = &content::build_course(w.world(), *prepared);
    }
    testing_support::TestWorld w;
    std::unique_ptr<content::PreparedCourse> prepared;
    engine::Object* root = nullptr;
};

// Every course with a barrier draws it in several pieces, none longer than a stretch the camera
// takes in at once (a cell of 120 m and a drawn step of 30 m either side of it).
TEST_P(CoursePiecesTest, TheBarriersAreDrawnInPiecesOfAFewDozenMetres) {
    engine::Object* barriers = w->find("Barriers");
    ASSERT_NE(barriers, nullptr);
    EXPECT_EQ(barriers->get_component<engine::MeshRenderer>(), nullptr);
    std::vector<engine::MeshRenderer*> pieces;
    barriers->get_components_in_children(pieces);
    ASSERT_GE(pieces.size(), 2u);
    std::size_t triangles = 0;
    for (const engine::MeshRenderer* r : pieces) {
        ASSERT_NE(r->mesh(), nullptr);
        EXPECT_LE(reach(*r->mesh()), 180.0f) << r->object().name();
        EXPECT_FALSE(r->casts_shadows());
        triangles += r->mesh()->indices.size() / 3;
    }
    EXPECT_GT(triangles, pieces.size() * 8);
}

// Each pool's squares cover the pool its trigger spans, once: their areas add up to the pool's. The
// water around the course is cut into several.
TEST_P(CoursePiecesTest, TheWaterIsDrawnInSquaresThatCoverThePool) {
    std::size_t most = 0;
    int pools = 0;
    for (engine::Object* water : root->children()) {
        engine::Object* surface = water->find_child("Surface");
        const auto* pool = water->get_component<engine::BoxCollider>();
        if (!surface || !pool) continue;
        ++pools;
        std::vector<engine::MeshRenderer*> tiles;
        surface->get_components_in_children(tiles);
        ASSERT_FALSE(tiles.empty()) << water->name();
        most = std::max(most, tiles.size());
        double area = 0;
        for (const engine::MeshRenderer* r : tiles) {
            const engine::Mesh& m = *r->mesh();
            EXPECT_LE(reach(m), 400.0f + 1e-3f);
            EXPECT_FALSE(r->casts_shadows());
            area += static_cast<double>(m.bounds_max.x - m.bounds_min.x) * (m.bounds_max.z - m.bounds_min.z);
        }
        const double whole = static_cast<double>(pool->size().x) * pool->size().z;
        EXPECT_NEAR(area, whole, whole * 1e-4) << water->name();
    }
    if (pools == 0) GTEST_SKIP() << "a course over a drop";
    EXPECT_GE(most, 4u);
}

INSTANTIATE_TEST_SUITE_P(ShippedCourses, CoursePiecesTest, ::testing::Range(1, 11));

}  // namespace
