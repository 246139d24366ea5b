// The shared course library: the names course files may use are exactly its materials, surfaces
// the wheels tell apart go with them, and meshes are made once and shared.

#include "content/library/course_library.hpp"

#include <gtest/gtest.h>

#include "content/courses/level_scene.hpp"
#include "platform/engine/scene/scene_manager.hpp"

namespace {

using content::CourseLibrary;

// Checks the two sides against each other: each listed name must be accepted by is_material and
// lead to a material that carries the same name.
TEST(CourseLibrary, TheNamesCourseFilesMayUseAreExactlyItsMaterials) {
    CourseLibrary& lib = CourseLibrary::get();
    const auto names = lib.material_names();
    EXPECT_GE(names.size(), 20u);
    for (const std::string& n : names) {
        EXPECT_TRUE(CourseLibrary::is_material(n)) << n;
        EXPECT_EQ(lib.material(n)->name, n);
    }
    for (const char* surface : {"asphalt", "kerb", "grass", "sand", "water", "wood", "metal", "concrete"}) {
        // Fatal, because the next line dereferences the material.
        ASSERT_NE(lib.material(surface), nullptr) << surface;
        EXPECT_NE(lib.material(surface)->texture, nullptr) << surface << " is a picture, not a flat colour";
        ASSERT_NE(lib.surface(surface), nullptr) << surface;
        EXPECT_EQ(lib.surface(surface)->name, surface);
    }
    EXPECT_FALSE(CourseLibrary::is_material("cheese"));
    // An unknown name gives null, not an exception or a default material, so callers can test for
    // it.
    EXPECT_EQ(lib.material("cheese"), nullptr);
    EXPECT_NE(lib.sky(0)->texture, lib.sky(1)->texture) << "odd and even levels have their own skies";
}

TEST(CourseLibrary, MeshesAreMadeOnceAndSharedAcrossPreparations) {
    CourseLibrary& lib = CourseLibrary::get();
    // Counts the calls of the maker: the second request under the same key must return the first
    // mesh without calling it again.
    int made = 0;
    auto make = [&made] {
        ++made;
        return std::make_shared<engine::Mesh>();
    };
    const engine::MeshPtr a = lib.mesh("test:shared", make);
    EXPECT_EQ(lib.mesh("test:shared", make), a);
    EXPECT_EQ(made, 1);

    engine::LoadProgress progress;
    content::prepare_courses(progress);
    // The library is shared by the whole process and already holds the mesh made above, so the
    // test compares two counts and expects no fixed number.
    const std::size_t after_first = lib.mesh_count();
    content::prepare_courses(progress);
    EXPECT_EQ(lib.mesh_count(), after_first) << "a second preparation finds every mesh made";
    EXPECT_FLOAT_EQ(progress.fraction(), 1.0f);
}

}  // namespace
