// Each course's palette: read from its [look] table as tints over named library materials, built
// into the course's materials (a tinted copy, the library's own left as it was), and given by every
// shipped course, each its own.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/courses/course_builder.hpp"
#include "content/courses/course_reader.hpp"
#include "content/library/course_library.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/render/mesh_renderer.hpp"
#include "support/test_world.hpp"

namespace {

std::string course_with(const std::string& palette) {
    return R"(title = "Tints"
level = 3
road = [ { prefab = "straight", length = 100 } ]
route = [[0, 30], [80, 30]]
[look]
hazard = "void"
ground = "grass"
)" + palette +
           R"(
[start]
at = 5
[goal]
at = 90
)";
}

std::string error_for(const std::string& palette) {
    // A course that reads without complaint gives an empty string. No expected message can be
    // found in that, so a fault the reader lets through fails the test as well.
    try {
        content::read_course("level_03", course_with(palette));
    } catch (const content::CourseError& e) {
        return e.what();
    }
    return "";
}

TEST(CoursePalette, ReadsATintForEachNamedMaterial) {
    const content::Course c =
        content::read_course("level_03", course_with("palette = { grass = [0.8, 1.1, 0.7], kerb = [1, 0.9, 0.5] }"));
    ASSERT_EQ(c.look.palette.size(), 2u);
    EXPECT_FLOAT_EQ(c.look.palette.at("grass").g, 1.1f);
    EXPECT_FLOAT_EQ(c.look.palette.at("kerb").b, 0.5f);
    EXPECT_TRUE(content::read_course("level_03", course_with("")).look.palette.empty()) << "a palette is optional";
}

TEST(CoursePalette, AFaultNamesItsLineAndMaterial) {
    struct Case {
        const char* palette;
        const char* message;
    };
    // Only the first case pins the course and line; the others check the field path. In sand[1]
    // the index counts from 0, so it points at the 3, the second number of the tint.
    for (const Case& c : {Case{"palette = { grasss = [1, 1, 1] }",
                               "level_03: line 8: look.palette.grasss: unknown material \"grasss\""},
                          Case{"palette = { grass = [1, 1] }", "look.palette.grass: expected three numbers"},
                          Case{"palette = { sand = [1, 3, 1] }", "look.palette.sand[1]"},
                          Case{"palette = [1, 1, 1]", "look.palette: expected a table"}}) {
        SCOPED_TRACE(c.palette);
        EXPECT_NE(error_for(c.palette).find(c.message), std::string::npos) << error_for(c.palette);
    }
}

// Every renderer under `root` drawn with a material of this name.
std::vector<const engine::MeshRenderer*> drawn_in(const engine::Object& root, const std::string& material) {
    std::vector<engine::MeshRenderer*> all;
    root.get_components_in_children(all);
    std::vector<const engine::MeshRenderer*> out;
    // Matched by name, not by pointer, because a tinted copy is a different object that keeps the
    // library material's name. Renderers with no material are passed over.
    for (const engine::MeshRenderer* r : all)
        if (r->material() && r->material()->name == material) out.push_back(r);
    return out;
}

class ShippedPalette : public ::testing::TestWithParam<int> {};

TEST_P(ShippedPalette, TheCourseIsDrawnInItsOwnTints) {
    // The palette reference below points into this object, so it has to stay alive for the whole
    // test.
    auto prepared = content::prepare_course(GetParam());
    ASSERT_TRUE(prepared->ok()) << prepared->error;
    const auto& palette = prepared->course.look.palette;
    ASSERT_GE(palette.size(), 3u) << "ground, road and more";
    EXPECT_TRUE(palette.contains(prepared->course.look.ground)) << "the verges have the course's colour";
    testing_support::TestWorld w;
    engine::Object& root = content::build_course(w.world(), *prepared);
    const engine::MaterialPtr library = content::CourseLibrary::get().material(prepared->course.look.ground);
    const engine::Color tint = palette.at(prepared->course.look.ground);
    const auto verges = drawn_in(root, prepared->course.look.ground);
    // Without a renderer to look at, the loop below would pass having checked nothing.
    ASSERT_FALSE(verges.empty());
    for (const engine::MeshRenderer* r : verges) {
        EXPECT_NE(r->material().get(), library.get()) << "a tinted copy, not the library's own";
        // A tint multiplies the library colour channel by channel: 1 leaves a channel as it was,
        // 0.5 halves it and 1.1 lifts it by a tenth.
        EXPECT_FLOAT_EQ(r->material()->color.r, library->color.r * tint.r);
        EXPECT_FLOAT_EQ(r->material()->color.g, library->color.g * tint.g);
        EXPECT_FLOAT_EQ(r->material()->color.b, library->color.b * tint.b);
        EXPECT_EQ(r->material()->texture, library->texture) << "the same picture, tinted";
    }
}

// Range leaves out its end, so this runs levels 1 to 10.
INSTANTIATE_TEST_SUITE_P(Levels, ShippedPalette, testing::Range(1, 11));

TEST(ShippedPalettes, NoTwoCoursesShareAPalette) {
    std::set<std::string> seen;
    for (int level = 1; level <= 10; ++level) {
        auto prepared = content::prepare_course(level);
        ASSERT_TRUE(prepared->ok()) << prepared->error;
        // The whole palette becomes one text, with entries such as
        // "grass:0.800000,1.100000,0.700000;". Two courses clash only when names and tints all
        // agree to six decimals; sharing some of the entries is allowed.
        std::string key;
        for (const auto& [name, c] : prepared->course.look.palette)
            key += name + ":" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ";";
        // The second part of what insert returns is false when the same text is already in the
        // set.
        EXPECT_TRUE(seen.insert(key).second) << "level " << level << " has another course's palette";
    }
}

}  // namespace
