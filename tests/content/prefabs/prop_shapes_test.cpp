// Props with shapes: a crate is planks inside battens, a fence posts and rails cut into sections
// that cull on their own, a container a ribbed shell with crates by its doors, a house a fenced
// back garden; each is a few draws of a few hundred triangles, and each keeps a
// collider the car meets where the prop stands.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/courses/course_builder.hpp"
#include "content/courses/course_reader.hpp"
#include "content/library/mesh_shapes.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/physics/box_collider.hpp"
#include "platform/engine/render/mesh_renderer.hpp"
#include "support/test_world.hpp"

namespace {

// One straight road along +z from the origin, so a prop's distance from the centre line is simply
// its |x|. The tests find props by the names given here, and the sizes and lengths they expect
// follow from these entries.
const std::string kCourse = R"(title = "Yard"
level = 3
road = [ { prefab = "straight", length = 200 } ]
route = [[0, 30], [180, 30]]
scenery = [
  { prefab = "crate", at = 40, offset = 12, size = 1.4, name = "Crate A" },
  { prefab = "fence", at = 80, offset = -12, length = 50, name = "Long Fence" },
  { prefab = "fence", at = 120, offset = 12, length = 6, height = 1.5, color = "paint_white", name = "Short Fence" },
  { prefab = "container", at = 150, offset = 14, color = "paint_red", name = "Box A" },
  { prefab = "house", at = 100, offset = 20, rotation = -90, name = "House A" },
]
[look]
hazard = "void"
ground = "grass"
[start]
at = 5
[goal]
at = 190
)";

// The parts point at renderers owned by the world, so a Drawn must not outlive it.
struct Drawn {
    int draws = 0;
    std::size_t triangles = 0;
    std::vector<const engine::MeshRenderer*> parts;
};

// Gathers renderers over the whole object tree, since a prop may spread its meshes over child
// objects.
Drawn drawn(const engine::Object& o) {
    std::vector<engine::MeshRenderer*> renderers;
    o.get_components_in_children(renderers);
    Drawn d;
    for (const engine::MeshRenderer* r : renderers) {
        // A renderer without a mesh draws nothing and is left out, so draws always equals the
        // number of parts.
        if (!r->mesh()) continue;
        ++d.draws;
        // Meshes are indexed triangle lists: three indices to a triangle.
        d.triangles += r->mesh()->indices.size() / 3;
        d.parts.push_back(r);
    }
    return d;
}

class PropShapes : public ::testing::Test {
protected:
    void SetUp() override {
        prepared = content::prepare_course(content::read_course("level_03", kCourse));
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with root
        // still null.
        ASSERT_TRUE(prepared->ok()) << prepared->error;
        root = &content::build_course(w.world(), *prepared);
    }
    // The name must be one that kCourse gives to a prop.
    engine::Object& prop(const char* name) {
        engine::Object* o = root->find_child(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    testing_support::TestWorld w;
    std::unique_ptr<content::PreparedCourse> prepared;
    engine::Object* root = nullptr;
};

TEST_F(PropShapes, EachPropIsAFewDrawsOfAModestMesh) {
    struct Case {
        const char* name;
        int draws;
        std::size_t least, most;  // triangles
    };
    // A plain box is 12 triangles, so even the lowest floor, 36 for the short fence, fails if a
    // prop falls back to one. The ceilings bound the cost of drawing it.
    for (const Case& c : {Case{"Crate A", 2, 150, 260}, Case{"Long Fence", 3, 200, 600},
                          Case{"Short Fence", 1, 36, 120}, Case{"Box A", 2, 600, 700}}) {
        SCOPED_TRACE(c.name);
        const Drawn d = drawn(prop(c.name));
        EXPECT_EQ(d.draws, c.draws);
        EXPECT_GE(d.triangles, c.least) << "more than a plain box";
        EXPECT_LE(d.triangles, c.most);
    }
}

TEST_F(PropShapes, ALongFenceIsCutIntoSectionsThatCullAlone) {
    const Drawn d = drawn(prop("Long Fence"));
    // Fatal, because parts[0] is read at the end. With at most 20 m to a section, 50 m needs
    // three, each about 16.7 m long.
    ASSERT_EQ(d.parts.size(), 3u);
    float covered = 0;
    for (const engine::MeshRenderer* r : d.parts) {
        // Mesh bounds are in the section's own space, where z runs along the fence and y is up.
        const engine::Vec3 extent = r->mesh()->bounds_max - r->mesh()->bounds_min;
        EXPECT_LE(extent.z, 20.01f) << "each section at most 20 m long";
        EXPECT_NEAR(extent.y, 1.1f, 0.01f) << "posts 1.1 m tall by default";
        covered += extent.z;
        // The collider is looked for on the object that draws the section, so one box on the
        // fence's root would not pass.
        EXPECT_NE(r->object().get_component<engine::BoxCollider>(), nullptr) << "each section is solid";
    }
    EXPECT_NEAR(covered, 50, 0.5f) << "the sections run the whole length";
    // Posts about every 2.5 m: a 16.7 m section has 7 gaps, 8 posts and 2 rails.
    EXPECT_EQ(d.parts[0]->mesh()->indices.size() / 3, 12u * 10);
}

TEST_F(PropShapes, PropsKeepTheirPaintAndASolidBodyWhereTheyStand) {
    struct Case {
        const char* name;
        const char* material;
        engine::Vec3 size;
    };
    // The crate's edge is the size set in kCourse. The container's entry gives only a colour, so
    // 2.5 by 2.6 by 6 m are the prefab's own measures.
    for (const Case& c : {Case{"Crate A", "wood", {1.4f, 1.4f, 1.4f}}, Case{"Box A", "paint_red", {2.5f, 2.6f, 6}}}) {
        SCOPED_TRACE(c.name);
        engine::Object& o = prop(c.name);
        const Drawn d = drawn(o);
        ASSERT_FALSE(d.parts.empty());
        // Only the first part found is checked, so the part wearing the prop's main paint has to
        // come first in the object tree.
        EXPECT_EQ(d.parts[0]->material()->name, c.material);
        const auto* box = o.get_component<engine::BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_NEAR(box->size().x, c.size.x, 1e-4f);
        EXPECT_NEAR(box->size().y, c.size.y, 1e-4f);
        EXPECT_NEAR(box->size().z, c.size.z, 1e-4f);
        // A centre at half the height puts the box's bottom at the prop's origin: 0.7 m up for the
        // 1.4 m crate.
        EXPECT_NEAR(box->center().y, c.size.y / 2, 1e-4f) << "standing on the ground";
    }
}

TEST_F(PropShapes, AHouseFencesItsBackGardenAwayFromTheRoad) {
    engine::Object& house = prop("House A");
    engine::Object* fence = house.find_child("Garden Fence");
    ASSERT_NE(fence, nullptr);
    std::vector<engine::BoxCollider*> sides;
    fence->get_components_in_children(sides);
    EXPECT_EQ(sides.size(), 3u) << "two sides and the back";
    // The garden lies behind the house: farther from the road's centre than the house itself.
    const float house_off = std::fabs(house.transform().position().x);
    for (const engine::BoxCollider* side : sides) {
        // Collider centres are local, so each is turned and moved by the fence's transform to
        // reach world space. The house stands rotated by -90 degrees, and without the turn the
        // sides would be measured along the wrong axis.
        const engine::Vec3 at = fence->transform().position() + fence->transform().rotation().rotate(side->center());
        EXPECT_GT(std::fabs(at.x), house_off) << "a garden fence toward the road";
    }
}

TEST(PropMeshes, BlocksAreTwelveTrianglesEachWithOutwardFaces) {
    // The second block is longer along z and turned 45 degrees about y, so normals that were not
    // turned with their corners would show up.
    const std::vector<content::shapes::Block> two = {{{0, 0.5f, 0}, {1, 1, 1}}, {{3, 0.5f, 0}, {1, 1, 2}, {0, 45, 0}}};
    const engine::MeshPtr m = content::shapes::blocks("two", two);
    EXPECT_EQ(m->indices.size() / 3, 24u);
    // Every face's normal points away from its block's centre.
    for (std::size_t i = 0; i < m->vertices.size(); ++i) {
        // Each block has 24 vertices, four for each of six faces, so that faces do not share
        // normals. The first 24 therefore belong to the first block.
        const engine::Vec3 centre = i < 24 ? two[0].centre : two[1].centre;
        const engine::Vertex& v = m->vertices[i];
        EXPECT_GT(dot(v.normal, v.position - centre), 0.0f) << i;
    }
    // Exact counts, in steps of the 12 triangles of a block: 192 is 16 blocks' worth, 336 is 28,
    // and each crate in a pile is 13. Adding or dropping a piece of a shape means changing its
    // number here.
    EXPECT_EQ(content::shapes::crate_frame(1.2f)->indices.size() / 3, 192u);
    EXPECT_EQ(content::shapes::container()->indices.size() / 3, 336u);
    EXPECT_EQ(content::shapes::crate_pile({{0, 0, 0}, {2, 0, 0}}, 1.1f)->indices.size() / 3, 2u * 156);
}

}  // namespace
