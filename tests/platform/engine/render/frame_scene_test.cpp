// Gathering a frame: which camera draws, the sun, and the meshes with their first material.

#include "platform/engine/render/frame_scene.hpp"

#include <gtest/gtest.h>

#include "platform/engine/render/camera.hpp"
#include "platform/engine/render/light.hpp"
#include "platform/engine/render/mesh_factory.hpp"
#include "platform/engine/render/mesh_renderer.hpp"
#include "support/test_world.hpp"

namespace {

using testing_support::TestWorld;

TEST(FrameScene, TheActiveCameraWithTheHighestDepthDrawsWithItsNearPlane) {
    TestWorld w;
    auto& a = w->create_object("A").add_component<engine::Camera>();
    auto& b = w->create_object("B").add_component<engine::Camera>();
    auto& c = w->create_object("C").add_component<engine::Camera>();
    a.depth = 1;
    b.depth = 5;
    b.near_clip_plane = 0.05f;
    c.depth = 9;
    c.object().set_active(false);
    w.frames(1);
    engine::FrameScene f = engine::collect_frame_scene(w.world(), 16.0f / 9.0f);
    EXPECT_EQ(f.camera, &b);
    EXPECT_FLOAT_EQ(f.near_plane, 0.05f);
    b.set_enabled(false);
    EXPECT_EQ(engine::collect_frame_scene(w.world(), 1).camera, &a);
}

TEST(FrameScene, MeshesComeWithTheirWorldMatrixFirstMaterialAndShadowFlag) {
    TestWorld w;
    engine::Object& parent = w->create_object("Car");
    parent.transform().set_position({10, 0, 0});
    engine::Object& wheel = w->create_object("Wheel", &parent);
    wheel.transform().set_local_position({1, 0.5f, 2});
    auto red = std::make_shared<engine::Material>();
    red->color = {1, 0, 0, 1};
    auto blue = std::make_shared<engine::Material>();
    auto& r = wheel.add_component<engine::MeshRenderer>(engine::mesh_factory::wheel(0.4f, 0.3f),
                                                        std::vector<engine::MaterialPtr>{red, blue});
    r.set_casts_shadows(false);
    auto& sun = w->create_object("Sun");
    sun.transform().set_euler_angles({90, 0, 0});
    sun.add_component<engine::DirectionalLight>();
    w->create_object("Hidden")
        .add_component<engine::MeshRenderer>(engine::mesh_factory::box({1, 1, 1}), std::vector<engine::MaterialPtr>{})
        .object()
        .set_active(false);
    w.frames(1);
    engine::FrameScene f = engine::collect_frame_scene(w.world(), 1);
    ASSERT_EQ(f.items.size(), 1u);
    EXPECT_EQ(f.items[0].material, red);
    EXPECT_FALSE(f.items[0].casts_shadows);
    {
        engine::Vec3 p = f.items[0].model.transform_point({0, 0, 0});
        EXPECT_NEAR(p.x, 11, 1e-5f);
        EXPECT_NEAR(p.z, 2, 1e-5f);
    }
    EXPECT_TRUE(f.has_light);
    EXPECT_NEAR(f.light_direction.y, -1, 1e-5f);

    // Swapping a slot through the copy changes what is drawn.
    auto mats = r.materials();
    mats[0] = blue;
    r.set_materials(mats);
    EXPECT_EQ(engine::collect_frame_scene(w.world(), 1).items[0].material, blue);
}

}  // namespace
