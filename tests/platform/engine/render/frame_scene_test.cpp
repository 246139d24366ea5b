// Gathering a frame: which camera draws, the sun, the meshes with their first material, and
// simulated bodies drawn between their last two physics states.

#include "platform/engine/render/frame_scene.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "platform/engine/physics/box_collider.hpp"
#include "platform/engine/physics/rigidbody.hpp"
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

// A camera that keeps its width: as wide across on a portrait screen as on a 16:9 one, taller
// instead; wider screens and cameras without the setting keep the vertical field of view.
TEST(FrameScene, ACameraKeepingItsWidthSeesAsFarAcrossOnANarrowScreen) {
    TestWorld w;
    auto& camera = w->create_object("Camera").add_component<engine::Camera>();
    camera.field_of_view = 50;
    w.frames(1);
    // The projection's horizontal scale: 1 / tan(half the horizontal field of view).
    auto across = [&](float aspect) { return engine::collect_frame_scene(w.world(), aspect).projection.at(0, 0); };
    auto up = [&](float aspect) { return engine::collect_frame_scene(w.world(), aspect).projection.at(1, 1); };
    const float wide = across(16.0f / 9.0f), tall = up(16.0f / 9.0f);
    EXPECT_NEAR(across(9.0f / 16.0f), wide * (16.0f / 9.0f) / (9.0f / 16.0f), 1e-4f);
    camera.keep_width_below_aspect = 16.0f / 9.0f;
    EXPECT_NEAR(across(9.0f / 16.0f), wide, 1e-4f);
    EXPECT_NEAR(across(4.0f / 3.0f), wide, 1e-4f);
    EXPECT_LT(up(9.0f / 16.0f), tall);
    EXPECT_FLOAT_EQ(up(16.0f / 9.0f), tall);
    EXPECT_FLOAT_EQ(up(21.0f / 9.0f), tall);
    EXPECT_FLOAT_EQ(camera.field_of_view_for(0), 50);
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

// Notes the body's pose as each physics step begins: the state the step before left.
struct StepPoses : engine::Component {
    engine::Vec3 position;
    engine::Quat rotation;
    int steps = 0;
    void fixed_update() override {
        position = object().transform().position();
        rotation = object().transform().rotation();
        ++steps;
    }
};

// The yaw of a rotation, degrees, from where it turns the x axis.
float yaw_of(engine::Vec3 x_axis) {
    return std::atan2(-x_axis.z, x_axis.x) * engine::kRadToDeg;
}

// A crate falling, sliding and spinning in the air, drawn with a lid riding on it a metre up.
struct SpinningCrate {
    engine::Object& crate;
    engine::Object& lid;
    engine::Rigidbody& body;
    StepPoses& poses;

    explicit SpinningCrate(TestWorld& w)
        : crate(w->create_object("Crate")),
          lid(w->create_object("Lid", &crate)),
          body(crate.add_component<engine::Rigidbody>(10.0f)),
          poses(crate.add_component<StepPoses>()) {
        crate.transform().set_position({0, 50, 0});
        crate.add_component<engine::BoxCollider>(engine::Vec3{1, 1, 1});
        auto box = engine::mesh_factory::box({1, 1, 1});
        crate.add_component<engine::MeshRenderer>(box, std::vector<engine::MaterialPtr>{});
        lid.transform().set_local_position({0, 1, 0});
        lid.add_component<engine::MeshRenderer>(box, std::vector<engine::MaterialPtr>{});
        body.set_velocity({4, 0, 0});
        body.set_angular_velocity({0, 3, 0});
    }
};

const engine::DrawItem& item_of(const engine::FrameScene& f, const engine::Object& o) {
    for (const auto& d : f.items)
        if (&d.renderer->object() == &o) return d;
    throw std::runtime_error("not drawn");
}

// Frame lengths that end part of the way between two 120 Hz steps.
class DrawnBetweenSteps : public testing::TestWithParam<float> {};

TEST_P(DrawnBetweenSteps, ABodyAndWhatRidesOnItAreDrawnAtTheFrameShareOfAStepBetweenItsLastTwoStates) {
    TestWorld w(GetParam());
    SpinningCrate c(w);
    int fractional_frames = 0;
    for (int frame = 0; frame < 30; ++frame) {
        w.frames(1);
        const float fraction = w->time().fixed_step_fraction();
        ASSERT_GE(fraction, 0.0f);
        ASSERT_LT(fraction, 1.0f);
        // The physics pose the game reads, and the one before it.
        const engine::Vec3 now = c.crate.transform().position(), before = c.poses.position;
        const float yaw_now = yaw_of(c.crate.transform().rotation().rotate({1, 0, 0}));
        const float yaw_before = yaw_of(c.poses.rotation.rotate({1, 0, 0}));
        const engine::FrameScene f = engine::collect_frame_scene(w.world(), 1);
        // Gathering the frame moves nothing.
        EXPECT_EQ(c.crate.transform().position(), now);
        // Frames that end well between two steps (a frame may also end a hair before a step).
        if (c.poses.steps < 2 || fraction < 0.05f || fraction > 0.95f) continue;
        ++fractional_frames;
        const engine::Mat4& crate_model = item_of(f, c.crate).model;
        const engine::Vec3 drawn = crate_model.transform_point({0, 0, 0});
        const engine::Vec3 expected = engine::lerp(before, now, fraction);
        ASSERT_GT((now - before).length(), 0.01f);
        EXPECT_NEAR((drawn - expected).length(), 0.0f, 1e-4f) << "frame " << frame << " fraction " << fraction;
        EXPECT_LT((drawn - before).length(), (now - before).length());
        EXPECT_LT((drawn - now).length(), (now - before).length());
        const engine::Vec3 drawn_x = crate_model.transform_point({1, 0, 0}) - drawn;
        float turned = yaw_now - yaw_before;
        if (turned > 180) turned -= 360;
        if (turned < -180) turned += 360;
        ASSERT_GT(std::fabs(turned), 0.5f);
        float drawn_turn = yaw_of(drawn_x) - yaw_before;
        if (drawn_turn > 180) drawn_turn -= 360;
        if (drawn_turn < -180) drawn_turn += 360;
        EXPECT_NEAR(drawn_turn, turned * fraction, 0.01f) << "frame " << frame;
        // The lid is drawn riding on the drawn crate, a metre up its own axis.
        const engine::Vec3 lid = item_of(f, c.lid).model.transform_point({0, 0, 0});
        EXPECT_NEAR((lid - crate_model.transform_point({0, 1, 0})).length(), 0.0f, 1e-4f);
    }
    EXPECT_GE(fractional_frames, 10);
}

INSTANTIATE_TEST_SUITE_P(FrameLengths, DrawnBetweenSteps, testing::Values(1.0f / 80, 1.0f / 100, 1.0f / 50));

TEST(FrameScene, AFrameEndingOnAStepDrawsTheBodyAtItsPhysicsPose) {
    TestWorld w(1.0f / 60.0f);
    SpinningCrate c(w);
    for (int frame = 0; frame < 20; ++frame) {
        w.frames(1);
        EXPECT_EQ(w->time().fixed_step_fraction(), 0.0f);
        const engine::FrameScene f = engine::collect_frame_scene(w.world(), 1);
        const engine::Transform& t = c.crate.transform();
        const engine::Mat4 physics = engine::Mat4::trs(t.position(), t.rotation(), t.lossy_scale());
        for (std::size_t i = 0; i < 16; ++i) EXPECT_EQ(item_of(f, c.crate).model.m[i], physics.m[i]);
    }
    EXPECT_GE(c.poses.steps, 38);
}

TEST(FrameScene, ABodyPlacedByHandIsDrawnAtItsNewPlaceNotSweptThere) {
    TestWorld w(1.0f / 80.0f);
    SpinningCrate c(w);
    w.frames(10);
    const engine::Vec3 old_place = c.crate.transform().position();
    c.crate.transform().set_position(old_place + engine::Vec3{100, 0, 0});
    // Frames until one ends between steps, the placing among its steps.
    do w.frames(1);
    while (w->time().fixed_step_fraction() < 0.05f);
    const engine::FrameScene f = engine::collect_frame_scene(w.world(), 1);
    const engine::Vec3 drawn = item_of(f, c.crate).model.transform_point({0, 0, 0});
    EXPECT_LT((drawn - c.crate.transform().position()).length(), 0.2f);
    EXPECT_GT((drawn - old_place).length(), 99.0f);
}

TEST(FrameScene, ACameraDrawnWithABodyKeepsItsPlaceAgainstTheDrawnBody) {
    TestWorld w(1.0f / 80.0f);
    SpinningCrate c(w);
    auto& cam = w->create_object("Camera").add_component<engine::Camera>();
    int checked = 0;
    for (int frame = 0; frame < 20; ++frame) {
        w.frames(1);
        // Placed from the crate's physics pose after the steps, as a following camera is.
        cam.object().transform().set_position(c.crate.transform().transform_point({0, 2, -6}));
        cam.object().set_drawn_with(frame % 2 ? &c.crate : nullptr);
        if (w->time().fixed_step_fraction() < 0.05f || c.poses.steps < 2) continue;
        const engine::FrameScene f = engine::collect_frame_scene(w.world(), 1);
        const engine::Vec3 behind = item_of(f, c.crate).model.transform_point({0, 2, -6});
        const float off = (f.camera_position - behind).length();
        // Drawn with the crate it sits exactly behind the drawn crate; drawn by itself it does not.
        if (frame % 2)
            EXPECT_NEAR(off, 0.0f, 1e-4f);
        else
            EXPECT_GT(off, 0.01f);
        ++checked;
    }
    EXPECT_GE(checked, 8);
}

}  // namespace
